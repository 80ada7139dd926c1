// Vector3ControllerC and its key Vector3CtrlKeyC: a keyframe controller of a 3-component value
// (positions, a camera target, scales, material colours); x, y and z share one segment and fraction.
#pragma once

#include "kit/vec3.h"
#include "plugins/orv/controllers/controller.h"

class ChunkReaderC;
class ChunkWriterI;

class Vector3CtrlKeyC {
public:
    // Record: version byte 1, value x, y, z, time, ease in, ease out, tension, continuity, bias (37 bytes).
    static constexpr int kRecordVersion = 1;
    static constexpr int kRecordBytes = 37;

    // Zero vectors and zero scalars.
    Vector3CtrlKeyC() = default;
    // The order of the virtual operations is part of the key's contract; do not reorder.
    virtual ~Vector3CtrlKeyC() {}
    // The getters give access to the stored vectors; the setters copy x, y and z.
    virtual Vec3C& get_value() { return value_; }
    virtual void set_value(const Vec3C& value) { copy(value_, value); }
    virtual Vec3C& get_in_tangent() { return in_tangent_; }
    virtual void set_in_tangent(const Vec3C& tangent) { copy(in_tangent_, tangent); }
    virtual Vec3C& get_out_tangent() { return out_tangent_; }
    virtual void set_out_tangent(const Vec3C& tangent) { copy(out_tangent_, tangent); }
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
    // byte. The result of the last read.
    virtual int load(ChunkReaderC* reader);

private:
    static void copy(Vec3C& to, const Vec3C& from)
    {
        to.x = from.x;
        to.y = from.y;
        to.z = from.z;
    }

    Vec3C value_;
    Vec3C in_tangent_;
    Vec3C out_tangent_;
    float ease_in_ = 0.0f;
    float ease_out_ = 0.0f;
    float tension_ = 0.0f;
    float continuity_ = 0.0f;
    float bias_ = 0.0f;
    int time_ = 0;
};

class Vector3ControllerC final : public ControllerI<Vector3CtrlKeyC, void(), Vec3C(int)> {
public:
    // Every creator passes 4; no keys, modes 1.
    explicit Vector3ControllerC(int interpolation) : ControllerI(interpolation) {}

    // Kochanek-Bartels tangents of every key, component by component (type 4 only).
    void prepare() override;
    // The value at a scene tick; (0, 0, 0) without keys.
    Vec3C evaluate(int tick) override;

protected:
    void prepare_loaded() override { prepare(); }
};
