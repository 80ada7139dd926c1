// The native draw tests' device and viewport, and the pixel-transfer state query.
#include "plugins/blitfx/tests/test_device.h"

#include <GL/gl.h>

#include <cstdio>

TransferStateC TransferStateC::defaults()
{
    TransferStateC s;
    // Zoom and the five scales start at 1 in OpenGL's initial state; biases, shift, offset and
    // maps keep the values a fresh TransferStateC holds.
    s.zoom_x = s.zoom_y = 1;
    s.red_scale = s.green_scale = s.blue_scale = s.alpha_scale = s.depth_scale = 1;
    return s;
}

bool TransferStateC::operator==(const TransferStateC& o) const
{
    // Floats are compared exactly, so a NaN in any field makes two states unequal.
    return zoom_x == o.zoom_x && zoom_y == o.zoom_y && red_scale == o.red_scale &&
           green_scale == o.green_scale && blue_scale == o.blue_scale && alpha_scale == o.alpha_scale &&
           depth_scale == o.depth_scale && red_bias == o.red_bias && green_bias == o.green_bias &&
           blue_bias == o.blue_bias && alpha_bias == o.alpha_bias && depth_bias == o.depth_bias &&
           index_shift == o.index_shift && index_offset == o.index_offset && map_color == o.map_color &&
           map_stencil == o.map_stencil;
}

TransferStateC query_transfer_state()
{
    // Reads the current context's pixel zoom and transfer state through glGet, so a context must
    // be current.
    TransferStateC s;
    glGetFloatv(GL_ZOOM_X, &s.zoom_x);
    glGetFloatv(GL_ZOOM_Y, &s.zoom_y);
    glGetFloatv(GL_RED_SCALE, &s.red_scale);
    glGetFloatv(GL_GREEN_SCALE, &s.green_scale);
    glGetFloatv(GL_BLUE_SCALE, &s.blue_scale);
    glGetFloatv(GL_ALPHA_SCALE, &s.alpha_scale);
    glGetFloatv(GL_DEPTH_SCALE, &s.depth_scale);
    glGetFloatv(GL_RED_BIAS, &s.red_bias);
    glGetFloatv(GL_GREEN_BIAS, &s.green_bias);
    glGetFloatv(GL_BLUE_BIAS, &s.blue_bias);
    glGetFloatv(GL_ALPHA_BIAS, &s.alpha_bias);
    glGetFloatv(GL_DEPTH_BIAS, &s.depth_bias);
    glGetIntegerv(GL_INDEX_SHIFT, &s.index_shift);
    glGetIntegerv(GL_INDEX_OFFSET, &s.index_offset);
    // Each map flag is read into a GLboolean and stored as 0 or 1; the same variable is reused for
    // both flags.
    GLboolean map = GL_FALSE;
    glGetBooleanv(GL_MAP_COLOR, &map);
    s.map_color = map ? 1 : 0;
    glGetBooleanv(GL_MAP_STENCIL, &map);
    s.map_stencil = map ? 1 : 0;
    return s;
}

std::string describe(const TransferStateC& s)
{
    char text[400];
    // The text is truncated at 400 bytes if it grows longer.
    std::snprintf(text, sizeof text,
                  "zoom (%g, %g) scale rgba (%g, %g, %g, %g) depth %g bias rgba (%g, %g, %g, %g) depth %g "
                  "index shift %d offset %d map colour %d stencil %d",
                  s.zoom_x, s.zoom_y, s.red_scale, s.green_scale, s.blue_scale, s.alpha_scale, s.depth_scale,
                  s.red_bias, s.green_bias, s.blue_bias, s.alpha_bias, s.depth_bias, s.index_shift,
                  s.index_offset, s.map_color, s.map_stencil);
    return text;
}

void TestViewportC::set_perspective(const Box2C&, float, float, float, float)
{
    calls.push_back("set_perspective");
}

void TestViewportC::set_ortho(const Box2C& box, float left, float right, float bottom, float top,
                              float z_near, float z_far)
{
    char text[200];
    std::snprintf(text, sizeof text, "set_ortho (%g,%g)-(%g,%g) %g %g %g %g %g %g", box.corner[0].x,
                  box.corner[0].y, box.corner[1].x, box.corner[1].y, left, right, bottom, top, z_near, z_far);
    calls.push_back(text);
    // With the effect's own box as frame this is what the driver sets up: layout units are pixels, y down.
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width_, height_, 0, z_near, z_far);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

Vec2C TestViewportC::layout_to_window(const Vec2C& point)
{
    char text[100];
    std::snprintf(text, sizeof text, "layout_to_window (%g,%g)", point.x, point.y);
    // The state is captured at the first call in a run of layout_to_window calls (rfind at 0 tests
    // the prefix); the draw tests read at_copy as the state in force during the copy.
    if (calls.empty() || calls.back().rfind("layout_to_window", 0) != 0) at_copy = query_transfer_state();
    calls.push_back(text);
    // Flips y: with height 128, layout (32,108) becomes window (32,20).
    return Vec2C(point.x, float(height_) - point.y);
}

Vec2C TestViewportC::layout_to_raster(const Vec2C& point)
{
    char text[100];
    std::snprintf(text, sizeof text, "layout_to_raster (%g,%g)", point.x, point.y);
    calls.push_back(text);
    // Raster coordinates equal layout coordinates under the y-down ortho that set_ortho sets up,
    // so the point is returned unchanged.
    return point;
}
