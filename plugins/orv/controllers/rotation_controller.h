// RotationControllerC and its key RotationCtrlKeyC: an orientation keyed as axis-angle steps, each
// relative to the previous key, accumulated by prepare into quaternions with squad-style tangents,
// and evaluated by slerp or by a spline that can turn through whole revolutions.
#pragma once

#include "kit/quat.h"
#include "kit/vec3.h"
#include "plugins/orv/controllers/controller.h"

class ChunkReaderC;
class ChunkWriterI;

class RotationCtrlKeyC {
public:
    // Written record: version byte 2, axis x, y, z, angle, turns, time, ease in, ease out, tension,
    // continuity, bias (45 bytes). Version 1 (read only) lacks the turns (41 bytes).
    static constexpr int kRecordVersion = 2;
    static constexpr int kRecordBytes = 45;
    static constexpr int kOldRecordVersion = 1;
    static constexpr int kOldRecordBytes = 41;

    // Identity value and tangents, zero axis, every scalar 0.
    RotationCtrlKeyC() = default;
    // The order of the virtual operations is part of the key's contract; do not reorder.
    virtual ~RotationCtrlKeyC() {}
    // The absolute orientation at this key and its tangents, built by prepare. The getters give access
    // to the stored quaternions; the setters copy x, y, z and w.
    virtual QuatC& get_value() { return value_; }
    virtual void set_value(const QuatC& value) { copy(value_, value); }
    virtual QuatC& get_in_tangent() { return in_tangent_; }
    virtual void set_in_tangent(const QuatC& tangent) { copy(in_tangent_, tangent); }
    virtual QuatC& get_out_tangent() { return out_tangent_; }
    virtual void set_out_tangent(const QuatC& tangent) { copy(out_tangent_, tangent); }
    // Axis of the step from the previous key's orientation to this one; used as given, not normalised.
    virtual Vec3C& get_axis() { return axis_; }
    virtual void set_axis(const Vec3C& axis)
    {
        axis_.x = axis.x;
        axis_.y = axis.y;
        axis_.z = axis.z;
    }
    // Angle of that step, in radians.
    virtual float get_angle() { return angle_; }
    virtual void set_angle(float angle) { angle_ = angle; }
    // Whole revolutions split off the angle.
    virtual int get_turns() { return turns_; }
    virtual void set_turns(int turns) { turns_ = turns; }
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
    // Writes the version 2 record (neither value nor tangents); the write's result.
    virtual int save(ChunkWriterI* writer);
    // Reads a version 2 or version 1 record; another version is not read past its version byte.
    virtual int load(ChunkReaderC* reader);

private:
    static void copy(QuatC& to, const QuatC& from)
    {
        to.x = from.x;
        to.y = from.y;
        to.z = from.z;
        to.w = from.w;
    }

    QuatC value_{0.0f, 0.0f, 0.0f, 1.0f};
    QuatC in_tangent_{0.0f, 0.0f, 0.0f, 1.0f};
    QuatC out_tangent_{0.0f, 0.0f, 0.0f, 1.0f};
    Vec3C axis_;
    float angle_ = 0.0f;
    int turns_ = 0;
    float ease_in_ = 0.0f;
    float ease_out_ = 0.0f;
    float tension_ = 0.0f;
    float continuity_ = 0.0f;
    float bias_ = 0.0f;
    int time_ = 0;
};

class RotationControllerC final : public ControllerI<RotationCtrlKeyC, void(bool), QuatC(int)> {
public:
    // Every creator passes 4; no keys, modes 1.
    explicit RotationControllerC(int interpolation) : ControllerI(interpolation) {}

    // Accumulates the steps into absolute orientations and computes the tangents, whatever the
    // interpolation type. With reduce_turns, every key after the first splits its whole turns off
    // its angle (the scene import's rotation tracks); load passes false, keeping stored turns.
    void prepare(bool reduce_turns) override;
    // The orientation at a scene tick; the identity without keys.
    QuatC evaluate(int tick) override;

protected:
    void prepare_loaded() override { prepare(false); }
};
