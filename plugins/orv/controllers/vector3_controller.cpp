// 3-component controller keys: their record, and the controller's tangents and evaluation.
#include "plugins/orv/controllers/vector3_controller.h"

#include "plugins/orv/controllers/key_record.h"
#include "plugins/orv/controllers/value_key_rules.h"

namespace {

// Maps a channel index to a component: 0 is x, 1 is y, and any other index is z. It returns a
// reference, so the tangent setters write into the key's stored vector.
float& component(Vec3C& v, int c) { return c == 0 ? v.x : c == 1 ? v.y : v.z; }

// Gives the shared value rules three channels, one per component, so x, y and z are evaluated with
// one segment and one fraction.
struct Vector3KeyAccessC {
    static constexpr int kChannels = 3;
    static float value(Vector3CtrlKeyC* key, int c) { return component(key->get_value(), c); }
    static float in(Vector3CtrlKeyC* key, int c) { return component(key->get_in_tangent(), c); }
    static float out(Vector3CtrlKeyC* key, int c) { return component(key->get_out_tangent(), c); }
    static void set_in(Vector3CtrlKeyC* key, int c, float v) { component(key->get_in_tangent(), c) = v; }
    static void set_out(Vector3CtrlKeyC* key, int c, float v) { component(key->get_out_tangent(), c) = v; }
};

}  // namespace

int Vector3CtrlKeyC::save(ChunkWriterI* writer)
{
    KeyRecordWriterC record;
    // The field order must match load. Tangents are not written; the version byte comes first.
    record.u8(kRecordVersion).f32(value_.x).f32(value_.y).f32(value_.z).i32(time_);
    record.f32(ease_in_).f32(ease_out_).f32(tension_).f32(continuity_).f32(bias_);
    return record.write_to(writer);
}

int Vector3CtrlKeyC::load(ChunkReaderC* reader)
{
    KeyRecordReaderC record(reader);
    uint8_t version = 0;
    // On a read failure or another version, this returns at once, and the key keeps its earlier
    // fields.
    if (!record.u8(version).ok() || version != kRecordVersion) return record.code();
    int32_t time = time_;
    record.f32(value_.x).f32(value_.y).f32(value_.z).i32(time);
    time_ = time;
    record.f32(ease_in_).f32(ease_out_).f32(tension_).f32(continuity_).f32(bias_);
    return record.code();
}

void Vector3ControllerC::prepare()
{
    // With fewer than two keys, or an interpolation other than TCB, this returns at once and
    // leaves the tangents as stored.
    prepare_value_keys<Vector3KeyAccessC>(keys_, interpolation_, before_mode_, after_mode_);
}

Vec3C Vector3ControllerC::evaluate(int tick)
{
    float v[3] = {0.0f, 0.0f, 0.0f};
    // With no keys, this writes (0, 0, 0). With one key, or a tick held by the range mode, it
    // copies that key's value.
    evaluate_value_keys<Vector3KeyAccessC>(keys_, interpolation_, before_mode_, after_mode_, tick, v);
    return Vec3C(v[0], v[1], v[2]);
}
