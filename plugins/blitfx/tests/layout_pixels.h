// Pixels of the current OpenGL frame addressed in layout units (the window's pixels with y running down
// from the top), as the blitfx draw tests paint and read them.
#pragma once

#include <string>
#include <vector>

struct PixelRgbaC {
    int r, g, b, a;
};

constexpr PixelRgbaC kBlack{0, 0, 0, 255};
constexpr PixelRgbaC kRed{255, 0, 0, 255};
constexpr PixelRgbaC kGreen{0, 255, 0, 255};
constexpr PixelRgbaC kBlue{0, 0, 255, 255};
constexpr PixelRgbaC kWhite{255, 255, 255, 255};
constexpr PixelRgbaC kYellow{255, 255, 0, 255};

// A rectangle of layout pixels from (x0, y0), its top-left corner, to (x1, y1), and its colour.
struct LayoutRectC {
    int x0, y0, x1, y1;
    PixelRgbaC color;
};

// The frame's size in pixels; set once per context.
void set_frame_size(int width, int height);

// Fills the rectangle of one buffer (GL_COLOR_BUFFER_BIT with its colour, or depth, or stencil with the
// clear value set before) through a scissored clear.
void clear_rect(const LayoutRectC& rect, unsigned buffer);
// Fills the colour buffer's rectangle with its colour.
void paint(const LayoutRectC& rect);

// Empty when every pixel of the frame has the colour of the last rectangle holding it (black outside all),
// within `tolerance` per channel; else the first pixel that does not. `alpha`: compare alpha too.
std::string colour_mismatch(const std::vector<LayoutRectC>& rects, int tolerance = 0, bool alpha = true);

float depth_at(int x, int y);
int stencil_at(int x, int y);
