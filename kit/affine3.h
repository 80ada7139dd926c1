// Affine3C: the kit's 3D affine matrix for row vectors (rows 0-2 linear part, row 3 translation).
#pragma once

#include <type_traits>

#include "kit/vec3.h"

class QuatC;

class Affine3C {
public:
    // The zero matrix, not the identity.
    Affine3C() {}
    Affine3C(const Affine3C& other) = default;
    Affine3C& operator=(const Affine3C& other) = default;
    virtual ~Affine3C() {}

    // The 3×3 identity, translation (0,0,0).
    void set_identity();
    // The identity moved by t.
    void set_translation(const Vec3C& t);
    // The identity with the diagonal (s.x, s.y, s.z).
    void set_scale(const Vec3C& s);
    // The rotation rows of q (not normalised first) and translation (0,0,0).
    void set_rotation(const QuatC& q);
    // this·b: a point transformed by the result goes through this, then b.
    Affine3C operator*(const Affine3C& b) const;
    // The inverse; the identity when the 3×3 part's determinant is exactly 0.
    Affine3C inverse() const;

    Vec3C row[4];
};

// p transformed by m as a point, translation included.
Vec3C operator*(const Affine3C& m, const Vec3C& p);

static_assert(std::has_virtual_destructor<Affine3C>::value, "Affine3C carries a virtual destructor");
static_assert(sizeof(Affine3C) == sizeof(void*) + 4 * sizeof(Vec3C),
              "Affine3C is a vtable pointer and four rows");
