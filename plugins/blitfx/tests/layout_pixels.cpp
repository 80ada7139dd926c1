// Painting and reading the frame in layout pixels for the blitfx draw tests.
#include "plugins/blitfx/tests/layout_pixels.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The size stays 1 x 1 until set_frame_size is called, and every layout-to-window conversion below
// uses it.
int g_width = 1;
int g_height = 1;

// Layout row 0 is the top and OpenGL's window row 0 is the bottom; at height 240, layout row 0
// becomes 239 and row 239 becomes 0.
int window_y(int layout_y) { return g_height - 1 - layout_y; }

}  // namespace

void set_frame_size(int width, int height)
{
    g_width = width;
    g_height = height;
}

void clear_rect(const LayoutRectC& rect, unsigned buffer)
{
    glEnable(GL_SCISSOR_TEST);
    // The scissor's origin is its bottom-left corner, and the rectangle's exclusive bottom edge y1
    // maps there; rows 76 to 84 at height 240 give window rows 156 to 163.
    glScissor(rect.x0, g_height - rect.y1, rect.x1 - rect.x0, rect.y1 - rect.y0);
    glClear(buffer);
    glDisable(GL_SCISSOR_TEST);
}

void paint(const LayoutRectC& rect)
{
    // The clear colour stays set after the call.
    glClearColor(rect.color.r / 255.0f, rect.color.g / 255.0f, rect.color.b / 255.0f, rect.color.a / 255.0f);
    clear_rect(rect, GL_COLOR_BUFFER_BIT);
}

std::string colour_mismatch(const std::vector<LayoutRectC>& rects, int tolerance, bool alpha)
{
    std::vector<unsigned char> rgba(size_t(g_width) * size_t(g_height) * 4);
    // Rows are read with no padding, so the index below holds for any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g_width, g_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int y = 0; y < g_height; ++y)
        for (int x = 0; x < g_width; ++x) {
            PixelRgbaC want = kBlack;
            // When rectangles overlap, the one later in the list decides the colour.
            for (const LayoutRectC& r : rects)
                if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) want = r.color;
            const size_t i = (size_t(window_y(y)) * size_t(g_width) + size_t(x)) * 4;
            const PixelRgbaC got{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
            if (std::abs(got.r - want.r) > tolerance || std::abs(got.g - want.g) > tolerance ||
                std::abs(got.b - want.b) > tolerance || (alpha && std::abs(got.a - want.a) > tolerance)) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "layout pixel (%d,%d) is (%d,%d,%d,%d), expected (%d,%d,%d,%d)", x, y, got.r,
                              got.g, got.b, got.a, want.r, want.g, want.b, want.a);
                return text;
            }
        }
    return std::string();
}

float depth_at(int x, int y)
{
    // The sentinel is returned as it is if the read writes nothing.
    float depth = -1;
    glReadPixels(x, window_y(y), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

int stencil_at(int x, int y)
{
    GLubyte stencil = 0xEE;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, window_y(y), 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    return stencil;
}
