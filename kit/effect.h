// EffectI: base of every effect class: a name, flags, an owned time span, its parameter groups, and the
// initialise / evaluate / draw operations the player drives every frame.
#pragma once

#include <cstdint>
#include <string>

#include "kit/box2.h"
#include "kit/class_id.h"
#include "kit/contracts/playback_host.h"
#include "kit/edit_object.h"

class Affine2C;
class DeviceListC;
class FileHandleC;
class GizmoI;
class ParameterI;
class TimeBaseC;
class TimeSpanC;
class Vec2C;

// Effect flags right after construction; carried for the authoring host.
constexpr uint32_t kEffectDefaultFlags = 0x24;

// Kinds asked of get_default_param by the authoring host.
enum : int { kDefaultParamPosition = 1, kDefaultParamScale = 3, kDefaultParamPivot = 4 };

// The order of these operations is the contract between modules; do not reorder.
// Leaves to the concrete effects: create, create_from and everything marked abstract below.
class EffectI : public EditObjectI {
public:
    // Empty name, flags 0x24, a new time span of its own.
    EffectI();
    // Snapshot shell: no time span until restore shares the original's.
    explicit EffectI(EditObjectI* original);
    EffectI(const EffectI&) = delete;
    EffectI& operator=(const EffectI&) = delete;
    // A live effect releases its time span.
    ~EffectI() override;

    // Takes name and flags and copies the other's time span into its own.
    void copy(EditObjectI* source) override;
    // Takes name, flags and the other's time span pointer (shared).
    void restore(EditObjectI* source) override;
    // Name (cut to 255 characters), flags, then the time span's chunks; the time span's result.
    int save(ChunkWriterI* writer) override;
    // Name, flags, then the time span's chunks up to the end of the enclosing chunk; always 0.
    int load(ChunkReaderC* reader) override;

    virtual void set_name(const char* name);
    virtual const char* get_name();
    virtual int get_gizmo_count() = 0;
    // Null past the end.
    virtual GizmoI* get_gizmo(int index) = 0;
    virtual void set_flags(uint32_t value);
    virtual void add_flags(uint32_t bits);
    virtual void del_flags(uint32_t bits);
    virtual void toggle_flags(uint32_t bits);
    virtual uint32_t get_flags();
    // When the effect is active, relative to its layer.
    virtual TimeSpanC* get_time_span();
    // 0x1000000 for every effect.
    virtual ClassFamilyC get_class_family();
    virtual ClassUidC get_class_uid() = 0;
    virtual const char* get_class_name() = 0;
    // Puts an imported file into the effect's file parameter; an effect without one does nothing.
    virtual void set_default_file(FileHandleC* file) = 0;
    // Position (1), scale (3) or pivot (4) parameter for the authoring host; null for other kinds.
    virtual ParameterI* get_default_param(int kind) = 0;
    // A parameter change passed up by a group; the base answers 0.
    virtual int notify_param_changed(int gizmo_id, int param_id, int extra);
    // 1 when the layout point lies in the effect's area.
    virtual int hit_test(const Vec2C* point) = 0;
    // Before playback (reason 1) and on device events; the time base lives only for this call.
    virtual void initialize(int reason, DeviceListC* devices, TimeBaseC* time_base) = 0;
    // Evaluates every parameter at the effect-local time and computes what render needs.
    virtual void eval_state(int time, TimeBaseC* time_base) = 0;
    // Draws with the state of the last eval_state.
    virtual void render(DeviceListC* devices) = 0;
    // The effect's area in layout coordinates.
    virtual Box2C get_bbox() = 0;
    // The effect's 2D transform, owned by the effect.
    virtual Affine2C* get_transform() = 0;

protected:
    std::string name_;
    uint32_t flags_;
    TimeSpanC* time_span_;
};
