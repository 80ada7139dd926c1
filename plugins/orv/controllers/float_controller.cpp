// Float controller keys: their record, and the controller's tangents and evaluation.
#include "plugins/orv/controllers/float_controller.h"

#include "plugins/orv/controllers/key_record.h"
#include "plugins/orv/controllers/value_key_rules.h"

namespace {

// The key access that prepare_value_keys and evaluate_value_keys are given for a float key: one
// channel, so every channel index argument is ignored and reads and writes go to the key's single
// value and tangents.
struct FloatKeyAccessC {
    static constexpr int kChannels = 1;
    static float value(FloatCtrlKeyC* key, int) { return key->get_value(); }
    static float in(FloatCtrlKeyC* key, int) { return key->get_in_tangent(); }
    static float out(FloatCtrlKeyC* key, int) { return key->get_out_tangent(); }
    static void set_in(FloatCtrlKeyC* key, int, float v) { key->set_in_tangent(v); }
    static void set_out(FloatCtrlKeyC* key, int, float v) { key->set_out_tangent(v); }
};

}  // namespace

int FloatCtrlKeyC::save(ChunkWriterI* writer)
{
    // Field order matches the header's layout, 1 + 7·4 = 29 bytes; the tangents are not saved, so
    // a loaded controller gets them back from the prepare that load runs after sorting.
    KeyRecordWriterC record;
    record.u8(kRecordVersion)
        .f32(value_)
        .i32(time_)
        .f32(ease_in_)
        .f32(ease_out_)
        .f32(tension_)
        .f32(continuity_)
        .f32(bias_);
    return record.write_to(writer);
}

int FloatCtrlKeyC::load(ChunkReaderC* reader)
{
    KeyRecordReaderC record(reader);
    uint8_t version = 0;
    // A failed version read, or any version other than 1, stops here with the key unchanged and
    // the reader's current code as the result.
    if (!record.u8(version).ok() || version != kRecordVersion) return record.code();
    // Time passes through a 32-bit local so the record always reads exactly four bytes for it,
    // whatever the width of int.
    int32_t time = time_;
    record.f32(value_).i32(time);
    time_ = time;
    record.f32(ease_in_).f32(ease_out_).f32(tension_).f32(continuity_).f32(bias_);
    return record.code();
}

void FloatControllerC::prepare()
{
    // ControllerI::load calls this through prepare_loaded only after sort_keys, so it sees the
    // keys in time order there.
    prepare_value_keys<FloatKeyAccessC>(keys_, interpolation_, before_mode_, after_mode_);
}

float FloatControllerC::evaluate(int tick)
{
    float value = 0.0f;
    // Starts at 0 so the result stays 0 when nothing is written, as with no keys.
    evaluate_value_keys<FloatKeyAccessC>(keys_, interpolation_, before_mode_, after_mode_, tick, &value);
    return value;
}
