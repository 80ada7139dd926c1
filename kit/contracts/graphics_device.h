// The graphics device driver's interfaces as the deliverables call them. The driver lives outside the
// deliverables; operations nobody here calls keep their places as unused_slot_N (N their position in
// the order), with empty bodies, so every module sees the same order.
#pragma once

#include "kit/box2.h"
#include "kit/class_id.h"
#include "kit/rgba.h"
#include "kit/root_object.h"
#include "kit/vec2.h"

class ChunkReaderC;
class PlaybackHostC;

// Window and instance handles pass as opaque pointers so this header needs no platform header.
using NativeInstance = void*;
using NativeWindow = void*;

// Modes passed to init.
enum : int { kDeviceModeWindowed = 2, kDeviceModeFullscreen = 3 };

// The message the player's loop ends on; the driver posts it to its own window.
constexpr unsigned kMessageEndDemo = 0x806E;

// Buffers GraphicsDeviceI::clear clears, as bits of its first argument.
enum : unsigned {
    kClearColorBuffer = 1,
    kClearDepthBuffer = 2,
    kClearStencilBuffer = 4,
    kClearAccumBuffer = 8
};

// How the player clears at the start of every frame: every buffer, to transparent black, depth 1, stencil 0.
constexpr unsigned kFrameClearBuffers =
    kClearColorBuffer | kClearDepthBuffer | kClearStencilBuffer | kClearAccumBuffer;
inline const RgbaC kFrameClearColor(0, 0, 0, 0);
constexpr float kFrameClearDepth = 1.0f;
constexpr int kFrameClearStencil = 0;
static_assert(kFrameClearBuffers == 15, "the frame clears all four buffers");

// Slots 0-2 are RootObjectI's: create (not called), release, destroy.
class GraphicsDeviceI : public RootObjectI {
public:
    virtual ClassFamilyC get_class_family() = 0;
    virtual ClassUidC get_class_uid() = 0;
    virtual void unused_slot_5() {}
    virtual void unused_slot_6() {}
    // Driver state; 2 tells texture owners re-initialised with reason 2 that their textures are gone.
    virtual int get_state() = 0;
    virtual void unused_slot_8() {}
    // Always asked for family 0x3000002, which gives the ViewportI.
    virtual void* query_interface(const ClassFamilyC& family) = 0;
    virtual void unused_slot_10() {}
    // Reads the device's own chunks inside document chunk 0x5000.
    virtual int load(ChunkReaderC* reader) = 0;
    // Creates window and context; false ends the run.
    virtual bool init(NativeInstance instance, NativeWindow parent, int id, int mode, int width, int height,
                      int bits_per_pixel, PlaybackHostC* host) = 0;
    virtual void unused_slot_13() {}
    virtual void end_frame() = 0;
    virtual void begin_frame() = 0;
    virtual NativeWindow get_window() = 0;
    virtual void unused_slot_17() {}
    virtual void unused_slot_18() {}
    virtual void unused_slot_19() {}
    virtual void clear(unsigned buffers, const RgbaC* color, float depth, int stencil) = 0;
    virtual void begin_scene() = 0;
    virtual void end_scene() = 0;
    virtual void begin_effects() = 0;
    virtual void end_effects() = 0;
};

// The viewport interface of a device (family 0x3000002). Not released by its users.
class ViewportI {
public:
    virtual void unused_slot_0() {}
    virtual void unused_slot_1() {}
    virtual void unused_slot_2() {}
    virtual void unused_slot_3() {}
    virtual void unused_slot_4() {}
    virtual void unused_slot_5() {}
    virtual void unused_slot_6() {}
    virtual void unused_slot_7() {}
    virtual void unused_slot_8() {}
    virtual void unused_slot_9() {}
    virtual void unused_slot_10() {}
    virtual void unused_slot_11() {}
    // Perspective projection over an effect's box; fov in degrees.
    virtual void set_perspective(const Box2C& box, float fov, float aspect, float z_near, float z_far) = 0;
    virtual void set_ortho(const Box2C& box, float left, float right, float bottom, float top, float z_near,
                           float z_far) = 0;
    virtual void unused_slot_14() {}
    // Layout point (y down) to window pixels.
    virtual Vec2C layout_to_window(const Vec2C& point) = 0;
    virtual void unused_slot_16() {}
    // Layout point to the raster position that lands on the same pixel.
    virtual Vec2C layout_to_raster(const Vec2C& point) = 0;
    virtual void unused_slot_18() {}
    virtual void unused_slot_19() {}
    virtual void unused_slot_20() {}
    virtual void unused_slot_21() {}
    virtual void unused_slot_22() {}
    virtual void set_viewport(const Box2C& box) = 0;
    virtual void set_layout(const Box2C& box) = 0;

protected:
    ~ViewportI() {}
};
