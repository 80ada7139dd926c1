// The viewport interface: the layout mapping turned into glViewport, projection, scissor and raster
// coordinates, and traced.
#include "driver/opengl_viewport.h"

#include <windows.h>
#include <GL/gl.h>

#include "driver/call_trace.h"

namespace {

// Copies the two corners in the order the box holds them; nothing sorts them, so a box given right
// to left stays right to left.
CornersC corners_of(const Box2C& box)
{
    return CornersC{box.corner[0].x, box.corner[0].y, box.corner[1].x, box.corner[1].y};
}

// Loads viewport, scissor box and projection together, then resets the modelview matrix and leaves
// it as the current matrix mode, so drawing that follows starts from identity under the given
// projection.
void apply_view(const PixelRectC& view, const PixelRectC& scissor, const float projection[16])
{
    glViewport(view.x, view.y, view.width, view.height);
    glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace

// Viewport and layout go back to the device area only while no caller has given them, so a later
// call keeps given boxes; a 320 x 240 device defaults both to (0,0)-(320,240).
void OpenGLViewportC::set_sizes(int client_width, int client_height, int device_width, int device_height)
{
    map_.set_sizes(client_width, client_height, device_width, device_height);
    const CornersC device_area{0.0f, 0.0f, float(device_width), float(device_height)};
    if (!viewport_given_) map_.set_viewport(device_area);
    if (!layout_given_) map_.set_layout(device_area);
}

void OpenGLViewportC::set_perspective(const Box2C& box, float fov, float aspect, float z_near, float z_far)
{
    const CornersC corners = corners_of(box);
    // The trace comes before the context check, so calls made without a context are traced too.
    trace_line("set_perspective(%s, %g, %g, %g, %g)", trace_box(corners).text, double(fov), double(aspect),
               double(z_near), double(z_far));
    if (!use_context()) return;
    float projection[16];
    map_.perspective_matrix(corners, fov, aspect, z_near, z_far, projection);
    const PixelRectC area = map_.window_rect(corners);
    // One window area serves as both viewport and scissor box, so the perspective fills only the
    // box.
    apply_view(area, area, projection);
}

void OpenGLViewportC::set_ortho(const Box2C& box, float left, float right, float bottom, float top,
                                float z_near, float z_far)
{
    const CornersC corners = corners_of(box);
    trace_line("set_ortho(%s, %g, %g, %g, %g, %g, %g)", trace_box(corners).text, double(left), double(right),
               double(bottom), double(top), double(z_near), double(z_far));
    if (!use_context()) return;
    float projection[16];
    map_.ortho_matrix(corners, left, right, bottom, top, z_near, z_far, projection);
    // Unlike set_perspective, the viewport spans the whole viewport box while the scissor box is
    // only the given box.
    apply_view(map_.viewport_rect(), map_.window_rect(corners), projection);
}

Vec2C OpenGLViewportC::layout_to_window(const Vec2C& point)
{
    // Needs no context, since the map alone gives the result: with a 320 x 240 layout over a
    // 240-pixel-high window, (120,90) becomes (120,150) because y is turned to run up.
    const WindowPointC window = map_.to_window(point.x, point.y);
    trace_line("layout_to_window(%s) -> %s", trace_point(point.x, point.y).text,
               trace_point(window.x, window.y).text);
    return Vec2C(window.x, window.y);
}

Vec2C OpenGLViewportC::layout_to_raster(const Vec2C& point)
{
    float x = point.x;
    float y = point.y;
    if (use_context()) {
        float projection[16];
        float modelview[16];
        int view[4];
        // Reads the matrices and viewport the context holds now, so the result follows the last
        // set_ortho or set_perspective and any change drawing code made after it.
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        glGetIntegerv(GL_VIEWPORT, view);
        float raster_x, raster_y;
        if (unproject_on_plane(projection, modelview, view, map_.to_window(point.x, point.y), raster_x,
                               raster_y)) {
            x = raster_x;
            y = raster_y;
        }
    }
    trace_line("layout_to_raster(%s) -> %s", trace_point(point.x, point.y).text, trace_point(x, y).text);
    return Vec2C(x, y);
}

void OpenGLViewportC::set_viewport(const Box2C& box)
{
    const CornersC corners = corners_of(box);
    trace_line("set_viewport(%s)", trace_box(corners).text);
    map_.set_viewport(corners);
    // Marks the box as given so set_sizes stops overwriting it; no OpenGL call is made here.
    viewport_given_ = true;
}

void OpenGLViewportC::set_layout(const Box2C& box)
{
    const CornersC corners = corners_of(box);
    trace_line("set_layout(%s)", trace_box(corners).text);
    map_.set_layout(corners);
    layout_given_ = true;
}
