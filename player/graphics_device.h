// The graphics device driver's interfaces as the deliverables call them. The driver lives outside the
// deliverables; slots nobody here calls are kept as reserved_N so every module sees the same order.
#pragma once

#include "kit/class_id.h"
#include "kit/root_object.h"
#include "kit/vec2.h"
#include "kit/box2.h"
#include "kit/rgba.h"

class ChunkReaderC;
class PlaybackHostC;

// Window and instance handles pass as opaque pointers so this header needs no platform header.
using NativeInstance = void*;
using NativeWindow = void*;

// Modes passed to init.
enum : int { kDeviceModeWindowed = 2, kDeviceModeFullscreen = 3 };

// The message the player's loop ends on; the driver posts it to its own window.
constexpr unsigned kMessageEndDemo = 0x806E;

// Slots 0-2 are RootObjectI's: create (not called), release, destroy.
class GraphicsDeviceI : public RootObjectI {
public:
    virtual ClassFamilyC get_class_family() = 0;
    virtual ClassUidC get_class_uid() = 0;
    virtual void reserved_6() = 0;
    virtual void reserved_7() = 0;
    // Driver state; 2 tells texture owners re-initialised with reason 2 that their textures are gone.
    virtual int get_state() = 0;
    virtual void reserved_9() = 0;
    // Always asked for family 0x3000002, which gives the ViewportI.
    virtual void* query_interface(const ClassFamilyC& family) = 0;
    virtual void reserved_11() = 0;
    // Reads the device's own chunks inside document chunk 0x5000.
    virtual int load(ChunkReaderC* reader) = 0;
    // Creates window and context; false ends the run.
    virtual bool init(NativeInstance instance, NativeWindow parent, int id, int mode, int width, int height,
                      int bits_per_pixel, PlaybackHostC* host) = 0;
    virtual void reserved_14() = 0;
    virtual void end_frame() = 0;
    virtual void begin_frame() = 0;
    virtual NativeWindow get_window() = 0;
    virtual void reserved_18() = 0;
    virtual void reserved_19() = 0;
    virtual void reserved_20() = 0;
    virtual void clear(unsigned buffers, const RgbaC* color, float depth, int stencil) = 0;
    virtual void begin_scene() = 0;
    virtual void end_scene() = 0;
    virtual void begin_effects() = 0;
    virtual void end_effects() = 0;
};

// The viewport interface of a device (family 0x3000002). Not released by its users.
class ViewportI {
public:
    virtual void reserved_0() = 0;
    virtual void reserved_1() = 0;
    virtual void reserved_2() = 0;
    virtual void reserved_3() = 0;
    virtual void reserved_4() = 0;
    virtual void reserved_5() = 0;
    virtual void reserved_6() = 0;
    virtual void reserved_7() = 0;
    virtual void reserved_8() = 0;
    virtual void reserved_9() = 0;
    virtual void reserved_10() = 0;
    virtual void reserved_11() = 0;
    // Perspective projection over an effect's box; fov in degrees.
    virtual void set_perspective(const Box2C& box, float fov, float aspect, float z_near, float z_far) = 0;
    virtual void set_ortho(const Box2C& box, float left, float right, float bottom, float top, float z_near,
                           float z_far) = 0;
    virtual void reserved_14() = 0;
    // Layout point (y down) to window pixels.
    virtual Vec2C layout_to_window(const Vec2C& point) = 0;
    virtual void reserved_16() = 0;
    // Layout point to the raster position that lands on the same pixel.
    virtual Vec2C layout_to_raster(const Vec2C& point) = 0;
    virtual void reserved_18() = 0;
    virtual void reserved_19() = 0;
    virtual void reserved_20() = 0;
    virtual void reserved_21() = 0;
    virtual void reserved_22() = 0;
    virtual void set_viewport(const Box2C& box) = 0;
    virtual void set_layout(const Box2C& box) = 0;

protected:
    ~ViewportI() {}
};
