// QuatC rotation operations and slerp.
#include "kit/quat.h"

#include <cmath>

namespace {

constexpr float kTolerance = 1e-6f;

// acos of a value that rounding may have pushed just outside [-1, 1].
float clamped_acos(float v)
{
    if (v > 1.0f) v = 1.0f;
    if (v < -1.0f) v = -1.0f;
    // Without the clamp a value of 1.0000001 would give NaN; clamped, it gives 0.
    return std::acos(v);
}

}  // namespace

void QuatC::set_axis_angle(const Vec3C& axis, float angle) { set_axis_angle(axis.x, axis.y, axis.z, angle); }

void QuatC::set_axis_angle(float axis_x, float axis_y, float axis_z, float angle)
{
    // Half the angle goes into the components: a half turn (pi) about (0,0,1) gives (0, 0, 1,
    // cos(pi/2) ≈ 0).
    const float h = angle * 0.5f;
    const float s = std::sin(h);
    x = s * axis_x;
    y = s * axis_y;
    z = s * axis_z;
    w = std::cos(h);
}

void QuatC::get_axis_angle(float* axis_x, float* axis_y, float* axis_z, float* angle) const
{
    const QuatC n = normalized();
    // The angle is 2·acos(w) of the normalised copy, so w = cos 30° gives 60°.
    const float a = clamped_acos(n.w);
    *angle = 2.0f * a;
    const float s = std::sin(a);
    // When the sine of the half angle is within 1e-6 of 0 the axis cannot be divided out, so
    // (1,0,0) is returned with the angle as computed.
    if (std::fabs(s) <= kTolerance) {
        *axis_x = 1.0f;
        *axis_y = 0.0f;
        *axis_z = 0.0f;
        return;
    }
    // Callers rely on the axis keeping this quaternion's own scale, not the normalised copy's.
    *axis_x = x / s;
    *axis_y = y / s;
    *axis_z = z / s;
}

QuatC QuatC::normalized() const
{
    const float squared = x * x + y * y + z * z + w * w;
    // A zero quaternion has no direction; the identity is the harmless rotation to fall back on.
    if (squared == 0.0f) return QuatC(0.0f, 0.0f, 0.0f, 1.0f);
    return *this * (1.0f / std::sqrt(squared));
}

QuatC QuatC::operator*(const QuatC& b) const
{
    return QuatC(w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                 w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z);
}

QuatC QuatC::exp() const
{
    // theta is the length of the vector part, and the result is (sin theta / theta · vector, cos
    // theta).
    const float theta = std::sqrt(x * x + y * y + z * z);
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    if (std::fabs(s) >= kTolerance) {
        const float f = s / theta;
        return QuatC(x * f, y * f, z * f, c);
    }
    // With the sine below 1e-6 the vector part is returned unscaled, which at theta 0 avoids 0/0.
    return QuatC(x, y, z, c);
}

Affine3C QuatC::to_matrix() const
{
    Affine3C m;
    m.set_rotation(*this);
    return m;
}

QuatC slerp(float t, const QuatC& q0, const QuatC& q1)
{
    float d = q0.x * q1.x + q0.y * q1.y + q0.z * q1.z + q0.w * q1.w;
    QuatC end(q1);
    // q and -q are the same rotation, so flipping the end when the dot product is negative takes
    // the shorter arc; d = -0.5 becomes 0.5.
    if (d < 0.0f) {
        d = -d;
        end = QuatC(-q1.x, -q1.y, -q1.z, -q1.w);
    }
    float w0, w1;
    // Nearly equal quaternions make sin theta nearly 0, so plain linear weights replace the
    // division. For example, d = 0 and t = 0.5 give theta pi/2 and both weights sin(pi/4) ≈ 0.707.
    if (1.0f - d > kTolerance) {
        const float theta = clamped_acos(d);
        const float s = std::sin(theta);
        w0 = std::sin((1.0f - t) * theta) / s;
        w1 = std::sin(t * theta) / s;
    } else {
        w0 = 1.0f - t;
        w1 = t;
    }
    return w0 * q0 + w1 * end;
}
