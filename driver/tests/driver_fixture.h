// Test fixture for the driver module: the module loaded from the build's data folder like the player
// loads it, a device made through its descriptor, and read-back helpers for what lands in the window.
#pragma once

#include <windows.h>
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/class_desc.h"
#include "kit/contracts/graphics_device.h"

// One pixel as it reads back, alpha left out.
struct RgbC {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const RgbC& o) const { return r == o.r && g == o.g && b == o.b; }
};

constexpr RgbC kBlack{0, 0, 0};
constexpr RgbC kRed{255, 0, 0};
constexpr RgbC kGreen{0, 255, 0};
constexpr RgbC kBlue{0, 0, 255};

// A rectangle of pixels in OpenGL window coordinates (bottom row 0) and the colour it should have.
struct ColoredRectC {
    int x, y, width, height;
    RgbC color;
};

// A frame of read-back pixels, bottom row first.
struct FrameC {
    int width = 0;
    int height = 0;
    std::vector<RgbC> pixels;
    RgbC at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Reads the back buffer of the current context.
FrameC read_back_buffer(int width, int height);

// Empty when every pixel inside one of the rectangles has its colour (later rectangles win) and every
// other pixel is `background`; else a description of the first pixel that is not.
std::string frame_mismatch(const FrameC& frame, const std::vector<ColoredRectC>& rects,
                           RgbC background = kBlack);

// Box2C from two corners as given.
Box2C box(float x0, float y0, float x1, float y1);

// A GL_QUADS quad with glVertex2f in the given colour.
void draw_quad(float x0, float y0, float x1, float y1, RgbC color);

// The module, its descriptor and one device per test, released in TearDown.
class DriverTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;

    // A new device from the descriptor (released in TearDown unless released by the test).
    GraphicsDeviceI* make_device();
    // make_device, init in the mode at width x height, then the player's viewport and layout boxes.
    GraphicsDeviceI* bring_up(int mode = kDeviceModeWindowed, int width = kWidth, int height = kHeight);
    ViewportI* viewport_of(GraphicsDeviceI* device);
    // begin_frame, begin_scene, clear as the player calls it, begin_effects.
    void start_frame(GraphicsDeviceI* device);
    // Releases a device made by make_device before TearDown would.
    void release_device(GraphicsDeviceI* device);

    HMODULE module_ = nullptr;
    PluginClass::ClassDescC* desc_ = nullptr;
    std::vector<GraphicsDeviceI*> devices_;
};

// The module's file as a Windows path.
std::string driver_module_path();
// Sets (or, with null, removes) one of the driver's environment variables for the devices made next.
void set_driver_env(const char* name, const char* value);
