// The driver test fixture: module loading, device bring-up, and read-back comparison.
#include "driver/tests/driver_fixture.h"

#include <cstdio>

namespace {

using GetClassDescFn = PluginClass::ClassDescC* (*)(int);

}  // namespace

std::string driver_module_path()
{
    // The build gives the Unix path; Wine's drive Z: is the Unix root.
    std::string path = std::string("Z:") + VELMORIX_DRIVER_MODULE;
    // For example, a build path /a/b.dll becomes Z:\a\b.dll.
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// A null value deletes the variable from the process environment.
void set_driver_env(const char* name, const char* value) { SetEnvironmentVariableA(name, value); }

FrameC read_back_buffer(int width, int height)
{
    FrameC frame;
    frame.width = width;
    frame.height = height;
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    // Alignment 1 keeps rows tightly packed whatever the width; rows come back bottom row first,
    // as FrameC expects, and the alpha byte of each pixel is dropped.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    frame.pixels.resize(size_t(width) * size_t(height));
    for (size_t i = 0; i < frame.pixels.size(); ++i)
        frame.pixels[i] = RgbC{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]};
    return frame;
}

std::string frame_mismatch(const FrameC& frame, const std::vector<ColoredRectC>& rects, RgbC background)
{
    // Scans the bottom row first, left to right, so the reported pixel is the lowest, then
    // leftmost, mismatch; each pixel takes one pass over the rectangles, and the last one covering
    // it sets its colour.
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            RgbC expected = background;
            for (const ColoredRectC& rect : rects)
                if (x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height)
                    expected = rect.color;
            const RgbC got = frame.at(x, y);
            if (!(got == expected)) {
                char text[160];
                std::snprintf(text, sizeof text, "pixel (%d,%d) is (%d,%d,%d), expected (%d,%d,%d)", x, y,
                              got.r, got.g, got.b, expected.r, expected.g, expected.b);
                return text;
            }
        }
    return std::string();
}

Box2C box(float x0, float y0, float x1, float y1) { return Box2C(Vec2C(x0, y0), Vec2C(x1, y1)); }

void draw_quad(float x0, float y0, float x1, float y1, RgbC color)
{
    glColor3ub(color.r, color.g, color.b);
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

void DriverTest::SetUp()
{
    // Clears the variables first so a value an earlier test set cannot reach this test's devices.
    for (const char* name : {"VELMORIX_CAPTURE", "VELMORIX_FRAMES", "VELMORIX_TRACE"})
        set_driver_env(name, nullptr);
    const std::string path = driver_module_path();
    module_ = LoadLibraryA(path.c_str());
    ASSERT_NE(module_, nullptr) << "cannot load " << path;
    auto get_classdesc =
        reinterpret_cast<GetClassDescFn>(reinterpret_cast<void*>(GetProcAddress(module_, "get_classdesc")));
    ASSERT_NE(get_classdesc, nullptr);
    desc_ = get_classdesc(0);
    ASSERT_NE(desc_, nullptr);
}

void DriverTest::TearDown()
{
    // Devices are released before the module is unloaded, since their code lives in it.
    for (GraphicsDeviceI* device : devices_) device->release();
    devices_.clear();
    if (module_) FreeLibrary(module_);
}

GraphicsDeviceI* DriverTest::make_device()
{
    RootObjectI* object = desc_->create();
    // The device interface is the object's only base, as the player relies on.
    auto* device = static_cast<GraphicsDeviceI*>(object);
    // A null object is not recorded, so TearDown never calls release on it.
    if (device) devices_.push_back(device);
    return device;
}

GraphicsDeviceI* DriverTest::bring_up(int mode, int width, int height)
{
    GraphicsDeviceI* device = make_device();
    if (!device) return nullptr;
    // After a failed init the device stays in devices_ and TearDown still releases it.
    if (!device->init(GetModuleHandleA(nullptr), nullptr, 123, mode, width, height, 32, nullptr))
        return nullptr;
    ViewportI* viewport = viewport_of(device);
    if (!viewport) return nullptr;
    // Viewport and layout both span the device size, so layout coordinates are device pixels with
    // y running down.
    const Box2C whole = box(0, 0, float(width), float(height));
    viewport->set_viewport(whole);
    viewport->set_layout(whole);
    return device;
}

ViewportI* DriverTest::viewport_of(GraphicsDeviceI* device)
{
    return static_cast<ViewportI*>(device->query_interface(ClassFamilyC(kFamilyViewport)));
}

void DriverTest::start_frame(GraphicsDeviceI* device)
{
    device->begin_frame();
    device->begin_scene();
    device->clear(kFrameClearBuffers, &kFrameClearColor, kFrameClearDepth, kFrameClearStencil);
    device->begin_effects();
}

void DriverTest::release_device(GraphicsDeviceI* device)
{
    // Takes the device out of devices_ before releasing it, so TearDown cannot release it twice; a
    // device not found there is left alone.
    for (size_t i = 0; i < devices_.size(); ++i)
        if (devices_[i] == device) {
            devices_.erase(devices_.begin() + long(i));
            device->release();
            return;
        }
}
