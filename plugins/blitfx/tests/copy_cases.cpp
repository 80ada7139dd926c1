// The pixel copy cases shared by the native and the Wine draw tests.
#include "plugins/blitfx/tests/copy_cases.h"

#include "plugins/blitfx/tests/blitfx_test_support.h"

using namespace blitfx_test;

const std::vector<CopyCaseS> kCopyCases = {
    // Box (16,92)-(32,108): the copy reads layout (16,76)-(32,92), four 8 x 8 quarters, and lands at
    // (64,100) growing right by 2 and up by 3: layout (64,52)-(96,100), each quarter 16 x 24.
    {"colour copy with zoom (2, 3)",
     {64, 100}, {-40, 0}, {16, 16}, {2, 3},
     {},
     false, {0, 0, 0, 0},
     {{16, 76, 24, 84, kRed}, {24, 76, 32, 84, kGreen}, {16, 84, 24, 92, kBlue}, {24, 84, 32, 92, kWhite}},
     {{16, 76, 24, 84, kRed}, {24, 76, 32, 84, kGreen}, {16, 84, 24, 92, kBlue}, {24, 84, 32, 92, kWhite},
      {64, 52, 80, 76, kRed}, {80, 52, 96, 76, kGreen}, {64, 76, 80, 100, kBlue}, {80, 76, 96, 100, kWhite}},
     0},
    // Box (20,65)-(40,75): the copy reads layout (20,55)-(40,65) and lands at (80,40): (80,30)-(100,40).
    // Red 64 x 2 = 128; green 128 + 0.25 x 255 = 191.75; blue 200 x 0.5 = 100; alpha 255 x 0 + 0.2 x 255 = 51.
    {"colour copy with scale and bias",
     {80, 40}, {-50, 30}, {20, 10}, {1, 1},
     {{3, 2.0f}, {9, 0.25f}, {5, 0.5f}, {6, 0.0f}, {11, 0.2f}},
     false, {0, 0, 0, 0},
     {{20, 55, 40, 65, RgbaS{64, 128, 200, 255}}},
     {{20, 55, 40, 65, RgbaS{64, 128, 200, 255}}, {80, 30, 100, 40, RgbaS{128, 192, 100, 51}}},
     1},
    // Box (12,82)-(28,98): the copy reads (12,66)-(28,82) and lands at (60,90): (60,74)-(76,90). The frame
    // surrounds (60,90)-(76,106) by 2: (58,88)-(78,108), drawn first, so the copy covers its top rows.
    {"frame quad then copy",
     {60, 90}, {-40, 0}, {16, 16}, {1, 1},
     {},
     true, {1, 0, 0, 1},
     {{12, 66, 28, 82, kGreen}},
     {{12, 66, 28, 82, kGreen}, {58, 88, 78, 108, kRed}, {60, 74, 76, 90, kGreen}},
     0},
};

void apply_case(EffectI* effect, const CopyCaseS& c)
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
