// The graphics device "OpenGL Device Driver" (class id (0,10000), family 0x3000001): one window with a
// WGL context, the frame bracket with presentation at end_frame, and the viewport interface. It also
// serves tests and demo recording through VELMORIX_CAPTURE, VELMORIX_FRAMES and VELMORIX_TRACE.
// get_state reports 0 before a successful init and 1 once window and context stand; the context is
// never recreated, so 2 (textures lost) is never reported and the playback host is only kept.
#pragma once

#include <memory>

#include "driver/device_window.h"
#include "driver/driver_settings.h"
#include "driver/frame_capture.h"
#include "driver/gl_context.h"
#include "driver/opengl_viewport.h"
#include "kit/contracts/graphics_device.h"

// Values of get_state.
enum : int { kDeviceStateNone = 0, kDeviceStateReady = 1 };

class OpenGLDeviceC : public GraphicsDeviceI {
public:
    OpenGLDeviceC();
    ~OpenGLDeviceC() override;

    RootObjectI* create() override;
    void release() override;
    ClassFamilyC get_class_family() override;
    ClassUidC get_class_uid() override;
    int get_state() override;
    // The viewport for family 0x3000002, else null.
    void* query_interface(const ClassFamilyC& family) override;
    // The device stores no chunks of its own: every chunk of its level is skipped.
    int load(ChunkReaderC* reader) override;
    // Mode 2 windowed, 3 fullscreen; any other mode, a size that is not positive or a second init fails.
    bool init(NativeInstance instance, NativeWindow parent, int id, int mode, int width, int height,
              int bits_per_pixel, PlaybackHostC* host) override;
    // Captures the back buffer when asked to, presents it and counts the frame.
    void end_frame() override;
    // Makes the context current and sets viewport and scissor box to the whole client area.
    void begin_frame() override;
    NativeWindow get_window() override;
    // Clears the chosen buffers completely (write masks and scissor test are lifted for the clear and
    // put back after it): 1 colour, 2 depth, 4 stencil, 8 accumulation.
    void clear(unsigned buffers, const RgbaC* color, float depth, int stencil) override;
    void begin_scene() override;
    void end_scene() override;
    void begin_effects() override;
    void end_effects() override;

private:
    bool ready() const { return state_ == kDeviceStateReady; }
    void tear_down();

    DriverSettingsS settings_;
    std::unique_ptr<FrameCaptureC> capture_;
    OpenGLViewportC viewport_;
    DeviceWindowS window_;
    GLContextS context_;
    int state_ = kDeviceStateNone;
    int device_width_ = 0;
    int device_height_ = 0;
    int window_id_ = 0;
    PlaybackHostC* host_ = nullptr;
    int presented_frames_ = 0;
};
