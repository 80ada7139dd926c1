// Vec3C: the kit's 3D vector of floats; its layout (vtable pointer, x, y, z) crosses module boundaries.
#pragma once

#include <type_traits>

class Vec3C {
public:
    // (0, 0, 0).
    Vec3C() : x(0.0f), y(0.0f), z(0.0f) {}
    Vec3C(float x_value, float y_value, float z_value) : x(x_value), y(y_value), z(z_value) {}
    Vec3C(const Vec3C& other) = default;
    // Reads x, y and z, in that order, from three floats.
    explicit Vec3C(const float* values) : x(values[0]), y(values[1]), z(values[2]) {}
    Vec3C& operator=(const Vec3C& other) = default;
    // Part of the shared layout: every module builds the same vtable pointer in front of x, y and z.
    virtual ~Vec3C() {}

    // Exact float comparison of all three components, no tolerance.
    bool operator==(const Vec3C& v) const { return x == v.x && y == v.y && z == v.z; }
    // A copy scaled to length 1; a vector whose squared length is exactly 0 comes back unchanged.
    Vec3C normalized() const;
    // this × v.
    Vec3C cross(const Vec3C& v) const
    {
        return Vec3C(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    Vec3C operator-() const { return Vec3C(-x, -y, -z); }
    Vec3C operator+(const Vec3C& v) const { return Vec3C(x + v.x, y + v.y, z + v.z); }
    Vec3C operator-(const Vec3C& v) const { return Vec3C(x - v.x, y - v.y, z - v.z); }
    Vec3C operator*(float f) const { return Vec3C(x * f, y * f, z * f); }

    float x;
    float y;
    float z;
};

// f·v, component-wise.
inline Vec3C operator*(float f, const Vec3C& v) { return Vec3C(f * v.x, f * v.y, f * v.z); }

static_assert(std::has_virtual_destructor<Vec3C>::value, "Vec3C carries a virtual destructor");
static_assert(sizeof(Vec3C) ==
                  (sizeof(void*) + 3 * sizeof(float) + alignof(void*) - 1) / alignof(void*) * alignof(void*),
              "Vec3C is a vtable pointer and three floats");
