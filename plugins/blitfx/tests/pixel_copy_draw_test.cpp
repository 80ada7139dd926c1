// The pixel copy effect's draw on an offscreen Mesa context with a device whose viewport maps layout
// coordinates like the driver (layout = window pixels, y down): where colour, depth and stencil copies
// land, zoom, scale and bias, the frame quad, the pixel-transfer state during and after the copy, and
// extreme zoom values from a document.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/player_objects.h"
#include "kit/contracts/device_list.h"
#include "kit/tests/param_test_support.h"
#include "pluginlib/tests/gl_test_context.h"
#include "plugins/blitfx/pixel_copy_effect.h"
#include "plugins/blitfx/tests/blitfx_test_support.h"
#include "plugins/blitfx/tests/copy_cases.h"
#include "plugins/blitfx/tests/layout_pixels.h"
#include "plugins/blitfx/tests/test_device.h"

namespace {

using namespace blitfx_test;

constexpr int kW = 128;
constexpr int kH = 128;
constexpr int kClearDepth = 12;  // render group: "Clear Depth Buffer"

class PixelCopyDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Kept for the whole program, as the shared test context is.
        static GlTestContextC* context = new GlTestContextC(kW, kH);
        context_ok_ = context->ok();
        set_frame_size(kW, kH);
    }

    void SetUp() override
    {
        ASSERT_TRUE(context_ok_) << "no offscreen OpenGL context";
        device_ = new TestDeviceC(kW, kH);
        devices_->add(device_);
        // A black frame, depth 1 and stencil 0, as the player's clear leaves it.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        while (glGetError() != GL_NO_ERROR) {}
    }

    // Source box from position, pivot and size (scale 1): centred on pivot + position.
    void place(PixelCopyEffectC& effect, float px, float py, float pivot_x, float pivot_y, float w, float h)
    {
        set(&effect, kTransform, 0, {px, py});
        set(&effect, kTransform, 1, {pivot_x, pivot_y});
        set(&effect, kAttributes, 0, {w, h});
    }

    void draw(PixelCopyEffectC& effect)
    {
        device_->viewport().calls.clear();
        effect.eval_state(0, nullptr);
        effect.render(devices_.get());
        glFinish();
    }

    static bool context_ok_;
    const std::unique_ptr<DeviceListC> devices_ = make_device_list();
    TestDeviceC* device_ = nullptr;
};

bool PixelCopyDrawTest::context_ok_ = false;

TEST_F(PixelCopyDrawTest, CopiesLandWhereWorkedOut)
{
    for (const CopyCaseC& c : kCopyCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const LayoutRectC& rect : c.painted) paint(rect);
        PixelCopyEffectC effect;
        apply_case(&effect, c);
        draw(effect);
        EXPECT_EQ(colour_mismatch(c.expected, c.tolerance), "");
        EXPECT_TRUE(query_transfer_state() == TransferStateC::defaults()) << describe(query_transfer_state());
    }
}

TEST_F(PixelCopyDrawTest, ViewportCallsInOrderWithTheBoxAsOrthoFrame)
{
    PixelCopyEffectC effect;
    apply_case(&effect, kCopyCases[0]);
    draw(effect);
    const std::vector<std::string> expected = {"set_ortho (16,92)-(32,108) 16 32 108 92 -1 1",
                                               "layout_to_raster (64,100)", "layout_to_window (32,108)",
                                               "layout_to_window (16,92)"};
    EXPECT_EQ(device_->viewport().calls, expected);
}

TEST_F(PixelCopyDrawTest, ColourScaleAndBiasAreSetForTheCopyOnly)
{
    PixelCopyEffectC effect;
    apply_case(&effect, kCopyCases[1]);
    draw(effect);
    TransferStateC during = TransferStateC::defaults();
    during.red_scale = 2;
    during.green_bias = 0.25f;
    during.blue_scale = 0.5f;
    during.alpha_scale = 0;
    during.alpha_bias = 0.2f;
    EXPECT_TRUE(device_->viewport().at_copy == during) << describe(device_->viewport().at_copy);
}

TEST_F(PixelCopyDrawTest, DepthMaskAfterTheFrameIsTheRenderGroups)
{
    PixelCopyEffectC effect;
    apply_case(&effect, kCopyCases[2]);
    draw(effect);
    GLboolean depth_mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask);
    // The frame turns depth writes off; the render group's "Depth Mask" default (GL_TRUE) comes after it.
    EXPECT_EQ(depth_mask, GL_TRUE);
}

// Depth and stencil copies land where colour copies do. The scale and bias (index shift and offset) are set
// while the copy runs, which the state shows; Mesa does not apply them inside glCopyPixels, so the copied
// values are either the source's or the transferred ones.
TEST_F(PixelCopyDrawTest, DepthCopyLandsWithItsTransferSettings)
{
    glClearDepth(0.25);
    clear_rect({20, 55, 40, 65, kBlack}, GL_DEPTH_BUFFER_BIT);
    PixelCopyEffectC effect;
    place(effect, 80, 40, -50, 30, 20, 10);
    set(&effect, kAttributes, 2, {1});
    set(&effect, kAttributes, 7, {0.5f});
    set(&effect, kAttributes, 12, {0.25f});
    set(&effect, kRender, kClearDepth, {0});  // else the render group clears the depth first
    draw(effect);

    for (int y = 25; y < 45; ++y)
        for (int x = 75; x < 105; ++x) {
            const bool inside = x >= 80 && x < 100 && y >= 30 && y < 40;
            const float depth = depth_at(x, y);
            if (inside)
                EXPECT_TRUE(std::fabs(depth - 0.25f) < 1e-4f || std::fabs(depth - 0.375f) < 1e-4f)
                    << x << "," << y << " " << depth;
            else
                EXPECT_EQ(depth, 1.0f) << x << "," << y;
        }
    EXPECT_LT(depth_at(30, 60), 0.26f);
    TransferStateC during = TransferStateC::defaults();
    during.depth_scale = 0.5f;
    during.depth_bias = 0.25f;
    EXPECT_TRUE(device_->viewport().at_copy == during) << describe(device_->viewport().at_copy);
    EXPECT_TRUE(query_transfer_state() == TransferStateC::defaults()) << describe(query_transfer_state());
}

TEST_F(PixelCopyDrawTest, StencilCopyLandsWithItsIndexShiftAndOffset)
{
    glClearStencil(5);
    clear_rect({20, 55, 40, 65, kBlack}, GL_STENCIL_BUFFER_BIT);
    PixelCopyEffectC effect;
    place(effect, 80, 40, -50, 30, 20, 10);
    set(&effect, kAttributes, 2, {2});
    set(&effect, kAttributes, 13, {1});
    set(&effect, kAttributes, 14, {3});
    draw(effect);

    for (int y = 25; y < 45; ++y)
        for (int x = 75; x < 105; ++x) {
            const bool inside = x >= 80 && x < 100 && y >= 30 && y < 40;
            const int stencil = stencil_at(x, y);
            if (inside)
                EXPECT_TRUE(stencil == 5 || stencil == (5 << 1) + 3) << x << "," << y << " " << stencil;
            else
                EXPECT_EQ(stencil, 0) << x << "," << y;
        }
    EXPECT_EQ(stencil_at(30, 60), 5);
    TransferStateC during = TransferStateC::defaults();
    during.index_shift = 1;
    during.index_offset = 3;
    EXPECT_TRUE(device_->viewport().at_copy == during) << describe(device_->viewport().at_copy);
    EXPECT_TRUE(query_transfer_state() == TransferStateC::defaults()) << describe(query_transfer_state());
}

// Whatever the pixel-transfer state was before, the draw leaves OpenGL's defaults, maps included.
TEST_F(PixelCopyDrawTest, TransferStateIsBackAtItsDefaultsAfterEveryType)
{
    for (int type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        glPixelZoom(4, 5);
        glPixelTransferi(GL_MAP_COLOR, 1);
        glPixelTransferi(GL_MAP_STENCIL, 1);
        glPixelTransferf(GL_RED_SCALE, 3);
        glPixelTransferf(GL_DEPTH_BIAS, 0.5f);
        glPixelTransferi(GL_INDEX_OFFSET, 7);
        PixelCopyEffectC effect;
        set(&effect, kAttributes, 2, {float(type)});
        for (int id = 3; id <= 12; ++id) set(&effect, kAttributes, id, {0.5f});
        set(&effect, kAttributes, 13, {2});
        set(&effect, kAttributes, 14, {2});
        set(&effect, kAttributes, 1, {2, 2});
        draw(effect);
        EXPECT_EQ(device_->viewport().at_copy.map_color, 0);
        EXPECT_EQ(device_->viewport().at_copy.map_stencil, 0);
        EXPECT_TRUE(query_transfer_state() == TransferStateC::defaults()) << describe(query_transfer_state());
    }
}

TEST_F(PixelCopyDrawTest, NoDeviceOrNoViewportDrawsNothing)
{
    paint({0, 0, 64, 64, kRed});
    glPixelZoom(3, 3);
    PixelCopyEffectC effect;
    set(&effect, kBorder, 0, {1});
    effect.eval_state(0, nullptr);

    const std::unique_ptr<DeviceListC> empty = make_device_list();
    effect.render(empty.get());
    effect.render(nullptr);
    const std::unique_ptr<DeviceListC> blind = make_device_list();
    blind->add(new TestDeviceC(kW, kH, false));
    effect.render(blind.get());
    glFinish();
    EXPECT_EQ(colour_mismatch({{0, 0, 64, 64, kRed}}), "");
    float zoom = 0;
    glGetFloatv(GL_ZOOM_X, &zoom);
    EXPECT_EQ(zoom, 3.0f);
    glPixelZoom(1, 1);
}

// Zoom values a document may hold: none of them crashes or leaves its zoom behind, and the next copy still
// lands where it should.
TEST_F(PixelCopyDrawTest, ExtremeZoomFromADocumentLeavesTheStateUsable)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vec2C zooms[] = {{0, 0},        {-2, -3},    {-1e30f, 1}, {1e30f, 1e30f},
                           {3e9f, -3e9f}, {inf, -inf}, {nan, 1}};
    for (const Vec2C& zoom : zooms) {
        SCOPED_TRACE(std::to_string(zoom.x) + ", " + std::to_string(zoom.y));
        PixelCopyEffectC saved;
        place(saved, 80, 40, -50, 30, 20, 10);
        set(&saved, kAttributes, 1, {zoom.x, zoom.y});
        set(&saved, kBorder, 0, {1});
        PixelCopyEffectC loaded;
        ASSERT_TRUE(chunk_ok(param_test::round_trip(&saved, &loaded)));
        draw(loaded);
        EXPECT_TRUE(query_transfer_state() == TransferStateC::defaults()) << describe(query_transfer_state());
    }
    // Not wedged: a plain copy afterwards lands as ever.
    SetUp();
    paint({20, 55, 40, 65, kBlue});
    PixelCopyEffectC plain;
    place(plain, 80, 40, -50, 30, 20, 10);
    draw(plain);
    EXPECT_EQ(colour_mismatch({{20, 55, 40, 65, kBlue}, {80, 30, 100, 40, kBlue}}), "");
}

}  // namespace
