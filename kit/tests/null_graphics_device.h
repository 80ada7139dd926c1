// Test support: a graphics device and a viewport that do nothing, for tests that hand an effect or an image
// a device without a driver; a test that records calls derives from them and overrides what it records.
#pragma once

#include "kit/contracts/graphics_device.h"

// A viewport that sets up nothing; a layout point maps to itself, in window and raster coordinates alike.
class NullViewportC : public ViewportI {
public:
    virtual ~NullViewportC() {}

    void set_perspective(const Box2C&, float, float, float, float) override {}
    void set_ortho(const Box2C&, float, float, float, float, float, float) override {}
    Vec2C layout_to_window(const Vec2C& point) override { return point; }
    Vec2C layout_to_raster(const Vec2C& point) override { return point; }
    void set_viewport(const Box2C&) override {}
    void set_layout(const Box2C&) override {}
};

// A device of the given class id (the default device's unless told otherwise) and driver state, without a
// window; it answers the viewport family with the viewport attached to it, if any, and every other call
// with nothing.
class NullGraphicsDeviceC : public GraphicsDeviceI {
public:
    explicit NullGraphicsDeviceC(ClassUidC uid = kOpenGLDeviceUid, int state = 1) : uid_(uid), state_(state)
    {}

    RootObjectI* create() override { return nullptr; }
    ClassFamilyC get_class_family() override { return ClassFamilyC(kFamilyGraphicsDevice); }
    ClassUidC get_class_uid() override { return uid_; }
    int get_state() override { return state_; }
    void* query_interface(const ClassFamilyC& family) override
    {
        return viewport_ && family == ClassFamilyC(kFamilyViewport) ? viewport_ : nullptr;
    }
    int load(ChunkReaderC*) override { return 0; }
    bool init(NativeInstance, NativeWindow, int, int, int, int, int, PlaybackHostC*) override { return true; }
    void end_frame() override {}
    void begin_frame() override {}
    NativeWindow get_window() override { return nullptr; }
    void clear(unsigned, const RgbaC*, float, int) override {}
    void begin_scene() override {}
    void end_scene() override {}
    void begin_effects() override {}
    void end_effects() override {}

    void set_state(int state) { state_ = state; }
    // The viewport query_interface hands out from now on (null: none); not owned.
    void attach_viewport(ViewportI* viewport) { viewport_ = viewport; }

private:
    ClassUidC uid_;
    int state_;
    ViewportI* viewport_ = nullptr;
};
