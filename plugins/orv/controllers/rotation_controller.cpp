// Rotation controller keys: their records, and the controller's accumulation of steps into
// orientations, its quaternion tangents and its evaluation with whole turns.
#include "plugins/orv/controllers/rotation_controller.h"

#include <cmath>

#include "kit/tick_math.h"
#include "plugins/orv/controllers/key_record.h"

namespace {

constexpr double kTwoPi = 6.2831853072;
constexpr double kPi = 3.1415926536;
constexpr double kTurnsPerRadian = 0.15915494309137826;

QuatC axis_angle(const Vec3C& axis, float angle)
{
    QuatC q(0.0f, 0.0f, 0.0f, 1.0f);
    q.set_axis_angle(axis, angle);
    return q;
}

// The logarithm of a key's step: its axis scaled by half its angle, taken into (-π/2, π/2).
QuatC step_logarithm(RotationCtrlKeyC* key)
{
    float h;
    if (key->get_turns() != 0) {
        h = 1.5707964f;
    } else {
        h = key->get_angle() * 0.5f;
        if (h >= 1.5707963268) h = h - 3.1415927f;
    }
    const Vec3C& axis = key->get_axis();
    return QuatC(axis.x * h, axis.y * h, axis.z * h, 0.0f);
}

// Tangents of key c from its previous key p and next key n; either may be null, not both.
void quaternion_tangents(RotationCtrlKeyC* p, RotationCtrlKeyC* c, RotationCtrlKeyC* n)
{
    QuatC qa(0.0f, 0.0f, 0.0f, 0.0f), qb(0.0f, 0.0f, 0.0f, 0.0f);
    if (p) qa = step_logarithm(c);
    if (n) qb = step_logarithm(n);
    if (!p) qa = qb;
    if (!n) qb = qa;
    float fp = 1.0f, fn = 1.0f;
    if (p && n) {
        const int64_t span = int64_t(n->get_time()) - int64_t(p->get_time());
        // Neighbours at one time give no spacing to weigh by; the unweighted factors stand.
        if (span != 0) {
            const float s = 2.0f / float(span);
            fp = float(int64_t(c->get_time()) - int64_t(p->get_time())) * s;
            fn = float(int64_t(n->get_time()) - int64_t(c->get_time())) * s;
        }
        const float k = std::fabs(c->get_continuity());
        fp = fp + k - k * fp;
        fn = fn + k - k * fn;
    }
    const float T = c->get_tension(), C = c->get_continuity(), B = c->get_bias();
    const float tm = (1.0f - T) / 2.0f, cm = 1.0f - C, cp = 1.0f + C, bm = 1.0f - B, bp = 1.0f + B;
    const float k1 = 1.0f - fp * tm * cm * bp;
    const float k2 = -fp * tm * cp * bm;
    const float k3 = fn * tm * cp * bp;
    const float k4 = fn * tm * cm * bm - 1.0f;
    const QuatC& value = c->get_value();
    c->set_out_tangent(value * (0.5f * (k3 * qa + k4 * qb)).exp());
    c->set_in_tangent(value * (0.5f * (k1 * qa + k2 * qb)).exp());
}

// floor(angle / 2π) as an int32; a turn count beyond the int range is held at its end, NaN gives 0.
int whole_turns(double angle) { return truncate_to_int(std::floor(angle * kTurnsPerRadian)); }

}  // namespace

int RotationCtrlKeyC::save(ChunkWriterI* writer)
{
    KeyRecordWriterC record;
    record.u8(kRecordVersion).f32(axis_.x).f32(axis_.y).f32(axis_.z).f32(angle_).i32(turns_).i32(time_);
    record.f32(ease_in_).f32(ease_out_).f32(tension_).f32(continuity_).f32(bias_);
    return record.write_to(writer);
}

int RotationCtrlKeyC::load(ChunkReaderC* reader)
{
    KeyRecordReaderC record(reader);
    uint8_t version = 0;
    if (!record.u8(version).ok()) return record.code();
    if (version != kRecordVersion && version != kOldRecordVersion) return record.code();
    record.f32(axis_.x).f32(axis_.y).f32(axis_.z).f32(angle_);
    int32_t turns = turns_, time = time_;
    if (version == kRecordVersion) record.i32(turns);
    record.i32(time);
    turns_ = turns;
    time_ = time;
    record.f32(ease_in_).f32(ease_out_).f32(tension_).f32(continuity_).f32(bias_);
    return record.code();
}

void RotationControllerC::prepare(bool reduce_turns)
{
    const int n = get_key_count();
    if (n == 0) return;
    RotationCtrlKeyC* const* k = keys_.data();
    for (int i = 0; i < n; ++i) {
        if (k[i]->get_angle() < 0.0f) {
            k[i]->set_angle(-k[i]->get_angle());
            k[i]->set_axis(-k[i]->get_axis());
        }
    }
    k[0]->set_value(axis_angle(k[0]->get_axis(), k[0]->get_angle()));
    for (int i = 1; i < n; ++i) {
        if (reduce_turns) {
            const double angle = k[i]->get_angle();
            const int turns = whole_turns(angle);
            k[i]->set_turns(turns);
            k[i]->set_angle(float(angle - double(turns) * kTwoPi));
        }
        k[i]->set_value(k[i - 1]->get_value() * axis_angle(k[i]->get_axis(), k[i]->get_angle()));
    }
    if (n < 2) return;
    for (int i = 1; i <= n - 2; ++i) quaternion_tangents(k[i - 1], k[i], k[i + 1]);
    const bool wrap_first = before_mode_ == kKeyRangeWrapTangents && n > 2;
    quaternion_tangents(wrap_first ? k[n - 1] : nullptr, k[0], k[1]);
    const bool wrap_last = after_mode_ == kKeyRangeWrapTangents && n > 2;
    quaternion_tangents(k[n - 2], k[n - 1], wrap_last ? k[0] : nullptr);
}

QuatC RotationControllerC::evaluate(int tick)
{
    const int n = get_key_count();
    if (n == 0) return QuatC(0.0f, 0.0f, 0.0f, 1.0f);
    if (n == 1) return keys_[0]->get_value();
    const ControllerSegmentC s = find_controller_segment(
        n, [this](int i) { return keys_[size_t(i)]->get_time(); }, tick, before_mode_, after_mode_);
    if (s.hold >= 0) return keys_[size_t(s.hold)]->get_value();
    RotationCtrlKeyC* a = keys_[size_t(s.a)];
    RotationCtrlKeyC* b = keys_[size_t(s.a) + 1];
    const float u = ease_fraction(s.u, a->get_ease_out(), b->get_ease_in());
    if (interpolation_ == kInterpolationLinear) return slerp(u, a->get_value(), b->get_value());

    const QuatC& va = a->get_value();
    const Vec3C& axis = b->get_axis();
    // The whole rotation of the step from a to b.
    const float A = float(double(b->get_angle()) + double(b->get_turns()) * kTwoPi);
    // Only a step of positive length can be cut into half turns; any other takes the turn-free path.
    if (b->get_turns() == 0 || !(A > 0.0f)) {
        const QuatC P = va * axis_angle(axis, u * A);
        const QuatC S = slerp(u, a->get_out_tangent(), b->get_in_tangent());
        return slerp(2.0f * u * (1.0f - u), P, S);
    }
    const float f = float(kPi / A);
    const float g = 1.0f - f;
    if (u < f) {
        const float v = u / f;
        const QuatC H = va * axis_angle(axis, f * A);
        const QuatC P = slerp(v, va, H);
        const QuatC S = slerp(v, a->get_out_tangent(), H);
        return slerp(2.0f * v * (1.0f - v), P, S);
    }
    if (u <= g) {
        // f = g leaves a middle part of one point, its start.
        const float w = g > f ? (u - f) / (g - f) : 0.0f;
        const double angle = std::fmod(kPi + (double(A) - kTwoPi) * double(w), kTwoPi);
        return va * axis_angle(axis, float(angle));
    }
    const float v = (u - g) / f;
    QuatC H = va * axis_angle(axis, g * A);
    if (b->get_turns() % 2 != 0) H = QuatC(-H.x, -H.y, -H.z, -H.w);
    const QuatC P = slerp(v, H, b->get_value());
    const QuatC S = slerp(v, H, b->get_in_tangent());
    return slerp(2.0f * v * (1.0f - v), P, S);
}
