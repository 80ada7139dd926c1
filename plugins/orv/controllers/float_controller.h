// FloatControllerC and its key FloatCtrlKeyC: a keyframe controller of one float (a camera roll, a
// material opacity), linear or Kochanek-Bartels over the whole controller, with per-key ease.
#pragma once

#include "plugins/orv/controllers/controller.h"

class ChunkReaderC;
class ChunkWriterI;

class FloatCtrlKeyC {
public:
    // Record: version byte 1, value, time, ease in, ease out, tension, continuity, bias (29 bytes).
    static constexpr int kRecordVersion = 1;
    static constexpr int kRecordBytes = 29;

    // Every member 0.
    FloatCtrlKeyC() = default;
    // The order of the virtual operations is part of the key's contract; do not reorder.
    virtual ~FloatCtrlKeyC() {}
    virtual float get_value() { return value_; }
    virtual void set_value(float value) { value_ = value; }
    // The slope with which a segment arrives at this key.
    virtual float get_in_tangent() { return in_tangent_; }
    virtual void set_in_tangent(float tangent) { in_tangent_ = tangent; }
    // The slope with which a segment leaves this key.
    virtual float get_out_tangent() { return out_tangent_; }
    virtual void set_out_tangent(float tangent) { out_tangent_ = tangent; }
    virtual int get_time() { return time_; }
    virtual void set_time(int time) { time_ = time; }
    virtual float get_ease_in() { return ease_in_; }
    virtual float get_ease_out() { return ease_out_; }
    virtual float get_tension() { return tension_; }
    virtual float get_continuity() { return continuity_; }
    virtual float get_bias() { return bias_; }
    virtual void set_ease_in(float ease) { ease_in_ = ease; }
    virtual void set_ease_out(float ease) { ease_out_ = ease; }
    virtual void set_tension(float tension) { tension_ = tension; }
    virtual void set_continuity(float continuity) { continuity_ = continuity; }
    virtual void set_bias(float bias) { bias_ = bias; }
    // Writes the record; the write's result.
    virtual int save(ChunkWriterI* writer);
    // Reads the record's fields in order; a record of another version is not read past its version
    // byte, and bytes after the listed fields stay for the chunk to skip. The result of the last read.
    virtual int load(ChunkReaderC* reader);

private:
    float value_ = 0.0f;
    float in_tangent_ = 0.0f;
    float out_tangent_ = 0.0f;
    float ease_in_ = 0.0f;
    float ease_out_ = 0.0f;
    float tension_ = 0.0f;
    float continuity_ = 0.0f;
    float bias_ = 0.0f;
    int time_ = 0;
};

class FloatControllerC final : public ControllerI<FloatCtrlKeyC, void(), float(int)> {
public:
    // Every creator passes 4; no keys, modes 1.
    explicit FloatControllerC(int interpolation) : ControllerI(interpolation) {}

    // Kochanek-Bartels tangents of every key (type 4 only).
    void prepare() override;
    // The value at a scene tick; 0 without keys.
    float evaluate(int tick) override;

protected:
    void prepare_loaded() override { prepare(); }
};
