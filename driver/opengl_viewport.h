// The device's viewport interface (family 0x3000002): layout space to window pixels, raster positions
// and projections. Layout space runs y down; set_viewport gives the window area in device pixels and
// set_layout the layout coordinates that span it. The reserved slots do nothing.
#pragma once

#include "driver/gl_context.h"
#include "driver/layout_map.h"
#include "kit/contracts/graphics_device.h"

class OpenGLViewportC : public ViewportI {
public:
    // The device tells the viewport its sizes and its OpenGL context (null while there is none).
    void set_sizes(int client_width, int client_height, int device_width, int device_height);
    void set_context(const GLContextS* context) { context_ = context; }

    // The window pixels the viewport box covers, for the device's frame start.
    PixelRectS viewport_rect() const { return map_.viewport_rect(); }

    // Viewport, projection and scissor box on the box's window area; modelview identity.
    void set_perspective(const Box2C& box, float fov, float aspect, float z_near, float z_far) override;
    // Viewport on the whole viewport box, a projection that puts the frame (left .. top) on the box's area
    // and maps every other layout point where it lies, scissor box on the box; modelview identity.
    void set_ortho(const Box2C& box, float left, float right, float bottom, float top, float z_near,
                   float z_far) override;
    // Unrounded OpenGL window coordinates (origin bottom left) where the layout point lands.
    Vec2C layout_to_window(const Vec2C& point) override;
    // The object coordinates on z = 0 that glRasterPos2f needs, under the current matrices and viewport,
    // to put the raster position where the layout point lands; the point itself without a context or
    // when the matrices allow no such point.
    Vec2C layout_to_raster(const Vec2C& point) override;
    // The window area, in device pixels (the resolution init was given), y down from the top left.
    void set_viewport(const Box2C& box) override;
    // The layout coordinates of the viewport box's corners.
    void set_layout(const Box2C& box) override;

private:
    // Makes the device's context current for the GL calls; false without one.
    bool use_context() const { return context_ && make_context_current(*context_); }

    LayoutMapC map_;
    const GLContextS* context_ = nullptr;
    // Until a caller gives them, viewport and layout both span the device resolution.
    bool viewport_given_ = false;
    bool layout_given_ = false;
};
