// Affine2C: the kit's 2D affine matrix for row vectors (rows 0-1 linear part, row 2 translation).
#pragma once

#include <type_traits>

#include "kit/vec2.h"

class Affine2C {
public:
    // The zero matrix, not the identity.
    Affine2C() {}
    Affine2C(const Affine2C& other) = default;
    Affine2C& operator=(const Affine2C& other) = default;
    virtual ~Affine2C() {}

    // Rows (1,0), (0,1), (0,0).
    void set_identity();
    // The identity moved by t.
    void set_translation(const Vec2C& t);
    // The identity with the diagonal (s.x, s.y).
    void set_scale(const Vec2C& s);
    // this·b: a point transformed by the result goes through this, then b.
    Affine2C operator*(const Affine2C& b) const;

    Vec2C row[3];
};

static_assert(std::has_virtual_destructor<Affine2C>::value, "Affine2C carries a virtual destructor");
static_assert(sizeof(Affine2C) == sizeof(void*) + 3 * sizeof(Vec2C),
              "Affine2C is a vtable pointer and three rows");
