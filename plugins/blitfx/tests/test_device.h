// A graphics device (0,10000) for the native draw tests. Its viewport maps layout coordinates the way the
// driver does when the layout box equals the window, (0,0)-(width,height) with y down, and notes each call
// and the pixel-transfer state OpenGL holds when the effect converts its box, just before the copy.
#pragma once

#include <string>
#include <vector>

#include "kit/tests/null_graphics_device.h"

// The pixel zoom and pixel-transfer values as OpenGL reports them.
struct TransferStateC {
    float zoom_x = 0, zoom_y = 0;
    float red_scale = 0, green_scale = 0, blue_scale = 0, alpha_scale = 0, depth_scale = 0;
    float red_bias = 0, green_bias = 0, blue_bias = 0, alpha_bias = 0, depth_bias = 0;
    int index_shift = 0, index_offset = 0;
    int map_color = 0, map_stencil = 0;

    // OpenGL's defaults.
    static TransferStateC defaults();
    bool operator==(const TransferStateC& o) const;
};

// What OpenGL holds now.
TransferStateC query_transfer_state();
// A readable form for failure messages.
std::string describe(const TransferStateC& state);

class TestViewportC : public NullViewportC {
public:
    TestViewportC(int width, int height) : width_(width), height_(height) {}

    void set_perspective(const Box2C& box, float fov, float aspect, float z_near, float z_far) override;
    // Projection and viewport under which layout coordinates are object coordinates.
    void set_ortho(const Box2C& box, float left, float right, float bottom, float top, float z_near,
                   float z_far) override;
    // (x, height - y); the first call of a draw also notes the transfer state.
    Vec2C layout_to_window(const Vec2C& point) override;
    // Object coordinates are layout coordinates under set_ortho.
    Vec2C layout_to_raster(const Vec2C& point) override;

    // One line per call, arguments included.
    std::vector<std::string> calls;
    // The transfer state at the first layout_to_window since the last clear of `calls`.
    TransferStateC at_copy;

private:
    int width_;
    int height_;
};

// The default device (0,10000), state 1, with that viewport unless told to have none.
class TestDeviceC : public NullGraphicsDeviceC {
public:
    TestDeviceC(int width, int height, bool with_viewport = true) : viewport_(width, height)
    {
        if (with_viewport) attach_viewport(&viewport_);
    }

    TestViewportC& viewport() { return viewport_; }

private:
    TestViewportC viewport_;
};
