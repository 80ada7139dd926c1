// The OpenGL graphics device: init, the frame bracket, presentation, capture, frame limit and trace.
#include "driver/opengl_device.h"

#include <windows.h>
#include <GL/gl.h>

#include "driver/call_trace.h"
#include "kit/chunk_loop.h"
#include "kit/debug_output.h"

// Settings are read once per device; the capture helper exists only when a capture folder is
// named.
OpenGLDeviceC::OpenGLDeviceC() : settings_(read_driver_settings())
{
    trace_attach(settings_.trace_path.c_str());
    if (!settings_.capture_dir.empty()) capture_.reset(new FrameCaptureC(settings_.capture_dir));
}

OpenGLDeviceC::~OpenGLDeviceC()
{
    // tear_down runs before trace_detach and writes no trace line, so the device's trace
    // membership lasts until its objects are gone.
    tear_down();
    trace_detach();
}

void OpenGLDeviceC::tear_down()
{
    // The viewport lets go of the context before it is destroyed, and the context, which uses the
    // window's DC, goes before the window.
    viewport_.set_context(nullptr);
    destroy_gl_context(window_.hwnd, context_);
    destroy_device_window(window_);
    state_ = kDeviceStateNone;
}

RootObjectI* OpenGLDeviceC::create()
{
    trace_line("create()");
    // The new device reads the settings again and joins the trace file on its own, so the file
    // stays open while either device lives.
    return new OpenGLDeviceC();
}

void OpenGLDeviceC::release()
{
    trace_line("release()");
    // The trace line is written before deletion; nothing may touch the object after this.
    delete this;
}

ClassFamilyC OpenGLDeviceC::get_class_family()
{
    trace_line("get_class_family() -> 0x%x", unsigned(kFamilyGraphicsDevice));
    return ClassFamilyC(kFamilyGraphicsDevice);
}

ClassUidC OpenGLDeviceC::get_class_uid()
{
    trace_line("get_class_uid() -> (%u,%u)", unsigned(kOpenGLDeviceUid.a), unsigned(kOpenGLDeviceUid.b));
    return kOpenGLDeviceUid;
}

int OpenGLDeviceC::get_state()
{
    trace_line("get_state() -> %d", state_);
    return state_;
}

void* OpenGLDeviceC::query_interface(const ClassFamilyC& family)
{
    // Only the viewport family is answered, and the pointer is to a member, so it is valid only
    // while this device lives.
    ViewportI* found = family.value == kFamilyViewport ? &viewport_ : nullptr;
    trace_line("query_interface(0x%x) -> %s", unsigned(family.value), trace_pointer(found));
    return found;
}

int OpenGLDeviceC::load(ChunkReaderC* reader)
{
    // The callback returns kChunkOk whatever it is handed; a null reader gives kChunkNothingOpen
    // without reading.
    const int code =
        reader ? load_chunk_level(reader, [](uint32_t, uint32_t) { return kChunkOk; }) : kChunkNothingOpen;
    trace_line("load(%s) -> %d", trace_pointer(reader), code);
    return code;
}

bool OpenGLDeviceC::init(NativeInstance instance, NativeWindow parent, int id, int mode, int width,
                         int height, int bits_per_pixel, PlaybackHostC* host)
{
    bool ok = false;
    // Each failure branch leaves state_ at none, so init can be called again after a failure.
    if (state_ != kDeviceStateNone) {
        debug_printf("OpenGL device: init called twice\n");
    } else if ((mode != kDeviceModeWindowed && mode != kDeviceModeFullscreen) || width <= 0 || height <= 0) {
        debug_printf("OpenGL device: cannot init mode %d at %dx%d\n", mode, width, height);
    } else if (!create_device_window(static_cast<HWND>(parent), mode == kDeviceModeFullscreen, width, height,
                                     bits_per_pixel, window_)) {
        debug_printf("OpenGL device: cannot create the window\n");
    } else if (!create_gl_context(window_.hwnd, bits_per_pixel, context_)) {
        // The window goes with a failed context, so a later init starts from nothing.
        destroy_device_window(window_);
    } else {
        device_width_ = width;
        device_height_ = height;
        window_id_ = id;
        host_ = host;
        viewport_.set_sizes(window_.client_width, window_.client_height, width, height);
        viewport_.set_context(&context_);
        // create_gl_context has made the context current, so this call reaches the new context.
        glViewport(0, 0, window_.client_width, window_.client_height);
        state_ = kDeviceStateReady;
        ok = true;
    }
    // The trace line is written once, after the outcome is known, so it can end in the result.
    trace_line("init(%s, %s, %d, %d, %d, %d, %d, %s) -> %s", trace_pointer(instance), trace_pointer(parent),
               id, mode, width, height, bits_per_pixel, trace_pointer(host), ok ? "true" : "false");
    return ok;
}

void OpenGLDeviceC::begin_frame()
{
    trace_line("begin_frame()");
    if (!ready() || !make_context_current(context_)) return;
    // The client area is measured every frame and the mapping, viewport and scissor reset to the
    // whole of it, undoing whatever the last frame's effects set.
    refresh_client_size(window_);
    viewport_.set_sizes(window_.client_width, window_.client_height, device_width_, device_height_);
    glViewport(0, 0, window_.client_width, window_.client_height);
    glScissor(0, 0, window_.client_width, window_.client_height);
}

void OpenGLDeviceC::end_frame()
{
    trace_line("end_frame()");
    if (!ready() || !make_context_current(context_)) return;
    // The back buffer is read before SwapBuffers, after which its contents are not guaranteed; the
    // index is the count of frames presented so far, so the first file is frame-00000.
    if (capture_) capture_->capture(presented_frames_, window_.client_width, window_.client_height);
    SwapBuffers(context_.dc);
    ++presented_frames_;
    // The test is for equality, so the end message is posted once: with a limit of 3 it goes after
    // the third frame is presented.
    if (settings_.frame_limit > 0 && presented_frames_ == settings_.frame_limit)
        PostMessageA(window_.hwnd, kMessageEndDemo, 0, 0);
}

NativeWindow OpenGLDeviceC::get_window()
{
    trace_line("get_window() -> %s", trace_pointer(window_.hwnd));
    return window_.hwnd;
}

void OpenGLDeviceC::clear(unsigned buffers, const RgbaC* color, float depth, int stencil)
{
    if (color)
        trace_line("clear(%u, (%g,%g,%g,%g), %g, %d)", buffers, double(color->r), double(color->g),
                   double(color->b), double(color->a), double(depth), stencil);
    else
        trace_line("clear(%u, null, %g, %d)", buffers, double(depth), stencil);
    // The call is traced even when the device is not ready or the context cannot be made current.
    if (!ready() || !make_context_current(context_)) return;

    GLbitfield mask = 0;
    if (buffers & kClearColorBuffer) mask |= GL_COLOR_BUFFER_BIT;
    if (buffers & kClearDepthBuffer) mask |= GL_DEPTH_BUFFER_BIT;
    if (buffers & kClearStencilBuffer) mask |= GL_STENCIL_BUFFER_BIT;
    // The accumulation buffer is cleared only when the pixel format has one.
    if ((buffers & kClearAccumBuffer) && context_.has_accum) mask |= GL_ACCUM_BUFFER_BIT;
    // A request that maps to no buffer returns before any GL state is pushed.
    if (mask == 0) return;

    // Effects leave write masks and the scissor test as their render states set them (a border quad
    // turns the depth mask off); the frame's clear must reach every pixel all the same.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT |
                 GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(~0u);
    if (color)
        glClearColor(color->r, color->g, color->b, color->a);
    else
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(depth);
    glClearStencil(stencil);
    glClearAccum(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(mask);
    // Popping restores the masks, scissor test and clear values the effects had set.
    glPopAttrib();
}

// The scene and effects brackets only record the call in the trace.
void OpenGLDeviceC::begin_scene() { trace_line("begin_scene()"); }

void OpenGLDeviceC::end_scene() { trace_line("end_scene()"); }

void OpenGLDeviceC::begin_effects() { trace_line("begin_effects()"); }

void OpenGLDeviceC::end_effects() { trace_line("end_effects()"); }
