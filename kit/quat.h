// QuatC: the kit's quaternion (x, y, z, then the scalar w) with the rotation operations the scenes use.
#pragma once

#include <type_traits>

#include "kit/affine3.h"
#include "kit/vec3.h"

class QuatC {
public:
    QuatC(float x_value, float y_value, float z_value, float w_value)
        : x(x_value), y(y_value), z(z_value), w(w_value)
    {}
    QuatC(const QuatC& other) = default;
    QuatC& operator=(const QuatC& other) = default;
    virtual ~QuatC() {}

    // The rotation by angle radians about axis; the axis is used as given, not normalised.
    void set_axis_angle(const Vec3C& axis, float angle);
    void set_axis_angle(float axis_x, float axis_y, float axis_z, float angle);
    // Axis and angle (radians) of the rotation; axis (1,0,0) when the angle's sine is within 1e-6 of 0.
    void get_axis_angle(float* axis_x, float* axis_y, float* axis_z, float* angle) const;
    // A copy of length 1; a quaternion of length 0 gives the identity (0,0,0,1).
    QuatC normalized() const;
    // Hamilton product this·b.
    QuatC operator*(const QuatC& b) const;
    // The exponential of the vector part taken as a rotation vector; w is ignored.
    QuatC exp() const;
    // The rotation rows (as Affine3C::set_rotation builds them) and translation (0,0,0).
    Affine3C to_matrix() const;
    QuatC operator+(const QuatC& b) const { return QuatC(x + b.x, y + b.y, z + b.z, w + b.w); }
    QuatC operator*(float f) const { return QuatC(x * f, y * f, z * f, w * f); }
    // The conjugate: vector part negated, w kept.
    QuatC operator-() const { return QuatC(-x, -y, -z, w); }

    float x;
    float y;
    float z;
    float w;
};

// f·q, component-wise.
inline QuatC operator*(float f, const QuatC& q) { return QuatC(f * q.x, f * q.y, f * q.z, f * q.w); }

// Spherical interpolation from q0 (t = 0) to q1 (t = 1) along the shorter arc; not renormalised.
QuatC slerp(float t, const QuatC& q0, const QuatC& q1);

static_assert(std::has_virtual_destructor<QuatC>::value, "QuatC carries a virtual destructor");
static_assert(sizeof(QuatC) == sizeof(void*) + 4 * sizeof(float),
              "QuatC is a vtable pointer and four floats");
