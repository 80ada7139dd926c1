// blitfx.kvl as the player meets it, under Wine: loaded with the real driver from the data folder through
// their entry points, its exports and resources, and its effect drawing on the driver's window, with the
// read-back frame compared to the pixels worked out by hand.
#include <gtest/gtest.h>

#include <windows.h>
#include <GL/gl.h>

#include <cstring>
#include <memory>
#include <string>

#include "host/player_objects.h"
#include "kit/contracts/device_list.h"
#include "kit/contracts/graphics_device.h"
#include "kit/effect.h"
#include "kit/module_exports.h"
#include "kit/tests/param_test_support.h"
#include "plugins/blitfx/blitfx_class_ids.h"
#include "plugins/blitfx/tests/blitfx_test_support.h"
#include "plugins/blitfx/tests/copy_cases.h"
#include "plugins/blitfx/tests/layout_pixels.h"
#include "tests/support/module_entry_points_win32.h"

namespace {

using namespace blitfx_test;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

std::string windows_path(const char* unix_path)
{
    // Wine's drive Z: is the Unix root.
    std::string path = std::string("Z:") + unix_path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// The pixel copy module and the driver loaded from the build's data folder; classes are looked up through
// the plain entry points, as the player's registry does once a module speaks the accepted version.
class BlitfxModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"VELMORIX_CAPTURE", "VELMORIX_FRAMES", "VELMORIX_TRACE"})
            SetEnvironmentVariableA(name, nullptr);
        // Loaded once for the program and never freed, so devices and effects may outlive a case.
        const std::string folder = windows_path(VELMORIX_DATA_DIR);
        module_ = LoadLibraryA((folder + "\\blitfx.kvl").c_str());
        driver_ = LoadLibraryA((folder + "\\opengl_driver.kvl").c_str());
        ASSERT_NE(module_, nullptr);
        ASSERT_NE(driver_, nullptr);
    }

    PluginClass::ClassDescC* find_class(const ClassUidC& uid) { return find_module_class(module_, uid); }

    EffectI* make_effect()
    {
        PluginClass::ClassDescC* desc = find_class(kPixelCopyEffectUid);
        return desc ? static_cast<EffectI*>(desc->create()) : nullptr;
    }

    // A device from the driver's descriptor, up in a window, with the player's viewport and layout boxes.
    GraphicsDeviceI* bring_up_device()
    {
        PluginClass::ClassDescC* desc = find_module_class(driver_, kOpenGLDeviceUid);
        auto* device = desc ? static_cast<GraphicsDeviceI*>(desc->create()) : nullptr;
        if (!device) return nullptr;
        devices_->add(device);
        if (!device->init(GetModuleHandleA(nullptr), nullptr, 123, kDeviceModeWindowed, kWidth, kHeight, 32,
                          nullptr))
            return nullptr;
        auto* viewport = static_cast<ViewportI*>(device->query_interface(ClassFamilyC(kFamilyViewport)));
        if (!viewport) return nullptr;
        const Box2C whole(Vec2C(0, 0), Vec2C(float(kWidth), float(kHeight)));
        viewport->set_viewport(whole);
        viewport->set_layout(whole);
        set_frame_size(kWidth, kHeight);
        return device;
    }

    // The frame's start as the player makes it: black, depth 1, stencil 0.
    static void start_frame(GraphicsDeviceI* device)
    {
        device->begin_frame();
        device->begin_scene();
        device->clear(kFrameClearBuffers, &kFrameClearColor, kFrameClearDepth, kFrameClearStencil);
        device->begin_effects();
        // Our painting starts from opaque black, as the expected frames do.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    static void end_frame(GraphicsDeviceI* device)
    {
        device->end_effects();
        device->end_scene();
        device->end_frame();
    }

    const std::unique_ptr<DeviceListC> devices_ = make_device_list();
    HMODULE module_ = nullptr;
    HMODULE driver_ = nullptr;
};

TEST_F(BlitfxModuleTest, RegistersItsOneClassWithTheFourExports)
{
    PluginClass::ClassDescC* desc = find_class(kPixelCopyEffectUid);
    ASSERT_NE(desc, nullptr);
    EXPECT_STREQ(desc->get_name(), "Pixel Copy");

    // Each entry point under its decorated name (which the player tries first) and its plain one.
    for (int n = 0; n < kExportNamingCount; ++n) {
        const ModuleEntryPointsC exports = resolve_entry_points(module_, n);
        ASSERT_TRUE(exports.complete()) << "export set " << n;
        EXPECT_EQ(exports.get_classdesc_count(), 1);
        EXPECT_EQ(exports.get_classdesc(0), desc);
        EXPECT_EQ(exports.get_classdesc(1), nullptr);
        EXPECT_EQ(exports.get_classdesc(-1), nullptr);
        EXPECT_EQ(exports.get_api_version(), 6);
        EXPECT_STREQ(exports.get_dll_name(), "blitfx.dll - Pixel Copy");
    }
    EXPECT_EQ(*desc->get_required_device_uid(0), ClassUidC(0, 10000));
    EXPECT_EQ(*desc->get_required_device_uid(1), ClassUidC(0, 0));
}

// The help address names an HTML resource of the module that documents every parameter; the logo is there.
TEST_F(BlitfxModuleTest, CarriesItsHelpPageAndLogo)
{
    PluginClass::ClassDescC* desc = find_class(kPixelCopyEffectUid);
    ASSERT_NE(desc, nullptr);
    const std::string help = desc->get_help_path();
    ASSERT_EQ(help.rfind("res://", 0), 0u);
    HRSRC page = FindResourceA(module_, help.substr(6).c_str(), MAKEINTRESOURCEA(23));
    ASSERT_NE(page, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(module_, page)));
    const std::string html(text, SizeofResource(module_, page));
    for (const char* name : {"Position", "Pivot", "Scale", "Size", "Zoom", "Type", "Red Scale", "Green Scale",
                             "Blue Scale", "Alpha Scale", "Depth Scale", "Red Bias", "Green Bias",
                             "Blue Bias", "Alpha Bias", "Depth Bias", "Shift", "Offset"})
        EXPECT_NE(html.find(name), std::string::npos) << name;

    HRSRC logo = FindResourceA(module_, "ROVALOGO.GIF", "IMG");
    ASSERT_NE(logo, nullptr);
    ASSERT_GT(SizeofResource(module_, logo), 6u);
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(module_, logo)), "GIF89a", 6), 0);
}

// The effect made by the module saves and loads through the player's reader and our writer.
TEST_F(BlitfxModuleTest, EffectRoundTripsAcrossTheModuleBoundary)
{
    EffectI* from = make_effect();
    EffectI* into = make_effect();
    ASSERT_TRUE(from && into);
    set(from, kAttributes, 1, {2, 3});
    set(from, kBorder, 2, {7});
    EXPECT_TRUE(chunk_ok(param_test::round_trip(from, into)));
    EXPECT_EQ(get(into, kAttributes, 1, 2), (std::vector<float>{2, 3}));
    EXPECT_EQ(get(into, kBorder, 2, 1)[0], 7);
    release_object(from);
    release_object(into);
}

TEST_F(BlitfxModuleTest, CopiesLandOnTheDriversWindowWhereWorkedOut)
{
    GraphicsDeviceI* device = bring_up_device();
    ASSERT_NE(device, nullptr);
    for (const CopyCaseC& c : kCopyCases) {
        SCOPED_TRACE(c.name);
        start_frame(device);
        for (const LayoutRectC& rect : c.painted) paint(rect);
        EffectI* effect = make_effect();
        ASSERT_NE(effect, nullptr);
        apply_case(effect, c);
        effect->eval_state(0, nullptr);
        effect->render(devices_.get());
        glFinish();
        glReadBuffer(GL_BACK);
        // The window's pixel format may have no alpha to read back.
        EXPECT_EQ(colour_mismatch(c.expected, c.tolerance, false), "");
        float zoom[2] = {0, 0}, red_scale = 0, alpha_bias = -1;
        glGetFloatv(GL_ZOOM_X, &zoom[0]);
        glGetFloatv(GL_ZOOM_Y, &zoom[1]);
        glGetFloatv(GL_RED_SCALE, &red_scale);
        glGetFloatv(GL_ALPHA_BIAS, &alpha_bias);
        EXPECT_EQ(zoom[0], 1.0f);
        EXPECT_EQ(zoom[1], 1.0f);
        EXPECT_EQ(red_scale, 1.0f);
        EXPECT_EQ(alpha_bias, 0.0f);
        end_frame(device);
        release_object(effect);
    }
}

// Depth and stencil copies on the driver's buffers land where the colour copies do.
TEST_F(BlitfxModuleTest, DepthAndStencilCopiesLandOnTheDriversBuffers)
{
    GraphicsDeviceI* device = bring_up_device();
    ASSERT_NE(device, nullptr);
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        start_frame(device);
        glClearDepth(0.25);
        glClearStencil(5);
        clear_rect({20, 55, 40, 65, kBlack}, type == 1 ? GL_DEPTH_BUFFER_BIT : GL_STENCIL_BUFFER_BIT);
        EffectI* effect = make_effect();
        ASSERT_NE(effect, nullptr);
        apply_case(effect, kCopyCases[1]);
        set(effect, kAttributes, 2, {float(type)});
        set(effect, kRender, 12, {0});  // "Clear Depth Buffer" off, else the depth is cleared first
        effect->eval_state(0, nullptr);
        effect->render(devices_.get());
        glFinish();
        for (int y = 25; y < 45; y += 2)
            for (int x = 75; x < 105; x += 2) {
                const bool inside = x >= 80 && x < 100 && y >= 30 && y < 40;
                if (type == 1)
                    EXPECT_EQ(depth_at(x, y) < 0.5f, inside) << x << "," << y << " " << depth_at(x, y);
                else
                    EXPECT_EQ(stencil_at(x, y) != 0, inside) << x << "," << y << " " << stencil_at(x, y);
            }
        end_frame(device);
        release_object(effect);
    }
}

}  // namespace
