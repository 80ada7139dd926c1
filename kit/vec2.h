// Vec2C: the kit's 2D vector of floats; its layout (vtable pointer, x, y) crosses module boundaries.
#pragma once

#include <type_traits>

class Vec2C {
public:
    // (0, 0).
    Vec2C() : x(0.0f), y(0.0f) {}
    Vec2C(float x_value, float y_value) : x(x_value), y(y_value) {}
    Vec2C(const Vec2C& other) = default;
    // Reads x and y, in that order, from two floats.
    explicit Vec2C(const float* values) : x(values[0]), y(values[1]) {}
    Vec2C& operator=(const Vec2C& other) = default;
    // Part of the shared layout: every module builds the same vtable pointer in front of x and y.
    virtual ~Vec2C() {}

    // Exact float comparison of both components, no tolerance.
    bool operator==(const Vec2C& v) const { return x == v.x && y == v.y; }
    Vec2C operator-() const { return Vec2C(-x, -y); }
    Vec2C operator+(const Vec2C& v) const { return Vec2C(x + v.x, y + v.y); }
    Vec2C operator*(float f) const { return Vec2C(x * f, y * f); }

    float x;
    float y;
};

static_assert(std::has_virtual_destructor<Vec2C>::value, "Vec2C carries a virtual destructor");
static_assert(sizeof(Vec2C) == sizeof(void*) + 2 * sizeof(float), "Vec2C is a vtable pointer and two floats");
