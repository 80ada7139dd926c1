// The pixel copy cases shared by the native and the Wine draw tests.
#include "plugins/blitfx/tests/copy_cases.h"

#include "plugins/blitfx/tests/blitfx_test_support.h"

using namespace blitfx_test;

const std::vector<CopyCaseC> kCopyCases = {
    // Box (16,92)-(32,108): the copy reads layout (16,76)-(32,92), four 8 x 8 quarters, and lands at
    // (64,100) growing right by 2 and up by 3: layout (64,52)-(96,100), each quarter 16 x 24.
    {"colour copy with zoom (2, 3)",
     {64, 100},
     {-40, 0},
     {16, 16},
     {2, 3},
     {},
     false,
     {0, 0, 0, 0},
     {{16, 76, 24, 84, kRed}, {24, 76, 32, 84, kGreen}, {16, 84, 24, 92, kBlue}, {24, 84, 32, 92, kWhite}},
     {{16, 76, 24, 84, kRed},
      {24, 76, 32, 84, kGreen},
      {16, 84, 24, 92, kBlue},
      {24, 84, 32, 92, kWhite},
      {64, 52, 80, 76, kRed},
      {80, 52, 96, 76, kGreen},
      {64, 76, 80, 100, kBlue},
      {80, 76, 96, 100, kWhite}},
     0},
    // Box (20,65)-(40,75): the copy reads layout (20,55)-(40,65) and lands at (80,40): (80,30)-(100,40).
    // Red 64 x 2 = 128; green 128 + 0.25 x 255 = 191.75; blue 200 x 0.5 = 100; alpha 255 x 0 + 0.2 x 255 = 51.
    {"colour copy with scale and bias",
     {80, 40},
     {-50, 30},
     {20, 10},
     {1, 1},
     {{3, 2.0f}, {9, 0.25f}, {5, 0.5f}, {6, 0.0f}, {11, 0.2f}},
     false,
     {0, 0, 0, 0},
     {{20, 55, 40, 65, PixelRgbaC{64, 128, 200, 255}}},
     {{20, 55, 40, 65, PixelRgbaC{64, 128, 200, 255}}, {80, 30, 100, 40, PixelRgbaC{128, 192, 100, 51}}},
     1},
    // The frame cases: box (12,82)-(28,98), so the copy reads (12,66)-(28,82), landing at (60,90). The
    // frame (border size 2) is drawn first and surrounds the landed block: two frame pixels show on each
    // of its four sides.
    // Zoom 1: the block is (60,74)-(76,90), the frame (58,72)-(78,92).
    {"frame around the copy",
     {60, 90},
     {-40, 0},
     {16, 16},
     {1, 1},
     {},
     true,
     {1, 0, 0, 1},
     {{12, 66, 28, 82, kGreen}},
     {{12, 66, 28, 82, kGreen}, {58, 72, 78, 92, kRed}, {60, 74, 76, 90, kGreen}},
     0},
    // Zoom 2: 32 x 32 pixels right and up from (60,90), the block (60,58)-(92,90), the frame (58,56)-(94,92).
    {"frame around the copy zoomed by 2",
     {60, 90},
     {-40, 0},
     {16, 16},
     {2, 2},
     {},
     true,
     {1, 0, 0, 1},
     {{12, 66, 28, 82, kGreen}},
     {{12, 66, 28, 82, kGreen}, {58, 56, 94, 92, kRed}, {60, 58, 92, 90, kGreen}},
     0},
    // Zoom -1: the block goes left and down the window from (60,90), mirrored on both axes, to (44,90)-(60,106);
    // the frame is (42,88)-(62,108). Source row r lands on row 171 - r and column x on column 71 - x, so the
    // quarters swap corners: red (12,66)-(20,74) lands at (52,98)-(60,106), green (20,66)-(28,74) at
    // (44,98)-(52,106), blue (12,74)-(20,82) at (52,90)-(60,98), yellow (20,74)-(28,82) at (44,90)-(52,98).
    {"frame around the copy zoomed by -1",
     {60, 90},
     {-40, 0},
     {16, 16},
     {-1, -1},
     {},
     true,
     {1, 1, 1, 1},
     {{12, 66, 20, 74, kRed}, {20, 66, 28, 74, kGreen}, {12, 74, 20, 82, kBlue}, {20, 74, 28, 82, kYellow}},
     {{12, 66, 20, 74, kRed},
      {20, 66, 28, 74, kGreen},
      {12, 74, 20, 82, kBlue},
      {20, 74, 28, 82, kYellow},
      {42, 88, 62, 108, kWhite},
      {52, 98, 60, 106, kRed},
      {44, 98, 52, 106, kGreen},
      {52, 90, 60, 98, kBlue},
      {44, 90, 52, 98, kYellow}},
     0},
};

void apply_case(EffectI* effect, const CopyCaseC& c)
{
    set(effect, kTransform, 0, {c.position[0], c.position[1]});
    set(effect, kTransform, 1, {c.pivot[0], c.pivot[1]});
    set(effect, kAttributes, 0, {c.size[0], c.size[1]});
    set(effect, kAttributes, 1, {c.zoom[0], c.zoom[1]});
    for (const auto& value : c.attributes) set(effect, kAttributes, value.first, {value.second});
    if (!c.border) return;
    set(effect, kBorder, 0, {1});
    set(effect, kBorder, 1, {c.border_color[0], c.border_color[1], c.border_color[2], c.border_color[3]});
}
