// Box2C: the kit's 2D box of two corners; returned by value across modules, so its layout is shared.
#pragma once

#include <type_traits>

#include "kit/vec2.h"

class Box2C {
public:
    // Both corners (0, 0).
    Box2C() {}
    // Corners stored as given, not sorted.
    Box2C(const Vec2C& c0, const Vec2C& c1) : corner{c0, c1} {}
    Box2C(const Box2C& other) = default;
    Box2C& operator=(const Box2C& other) = default;
    // Part of the shared layout, like the corners' own.
    virtual ~Box2C() {}

    // A copy with, per axis, the minimum in corner 0 and the maximum in corner 1.
    Box2C normalized() const;

    Vec2C corner[2];
};

static_assert(std::has_virtual_destructor<Box2C>::value, "Box2C carries a virtual destructor");
static_assert(sizeof(Box2C) == sizeof(void*) + 2 * sizeof(Vec2C), "Box2C is a vtable pointer and two Vec2C");
