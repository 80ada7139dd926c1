// A graphics device for the png tests: any class id and driver state, no window, no viewport.
#pragma once

#include "kit/contracts/graphics_device.h"

// A stub device: every drawing call does nothing, init always succeeds, and create and
// query_interface return null. It reports the class id and state it was built with, and set_state
// can change the state later, so a test can offer an image a device of another kind or in another
// state.
class PngTestDeviceC : public GraphicsDeviceI {
public:
    explicit PngTestDeviceC(ClassUidC uid = kOpenGLDeviceUid, int state = 1) : uid_(uid), state_(state) {}

    RootObjectI* create() override { return nullptr; }
    ClassFamilyC get_class_family() override { return ClassFamilyC(kFamilyGraphicsDevice); }
    ClassUidC get_class_uid() override { return uid_; }
    int get_state() override { return state_; }
    void* query_interface(const ClassFamilyC&) override { return nullptr; }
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

private:
    ClassUidC uid_;
    int state_;
};
