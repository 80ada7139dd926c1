// TransformPartsC: an Affine3C split into translation, rotation, stretch factors and stretch axes.
#pragma once

#include <type_traits>

#include "kit/affine3.h"
#include "kit/quat.h"
#include "kit/vec3.h"

// With R(x) the rotation rows of a quaternion, diag(k) the scale and s the sign of the 3×3 part's
// determinant, the matrix's 3×3 part is s · R(stretch) · diag(k) · R(stretch)ᵀ · R(rotation)ᵀ and its
// translation row is the translation.
class TransformPartsC {
public:
    // Decomposes m at once.
    explicit TransformPartsC(const Affine3C& m);

    Vec3C get_translation() const { return translation; }
    // The essential rotation.
    QuatC get_rotation() const { return rotation; }
    // The stretch factors along the stretch axes.
    Vec3C get_scale() const { return scale; }
    // The rotation of the stretch axes.
    QuatC get_stretch_rotation() const { return stretch_rotation; }

private:
    Vec3C translation;
    QuatC rotation;
    Vec3C scale;
    QuatC stretch_rotation;
};

static_assert(!std::is_polymorphic<TransformPartsC>::value, "TransformPartsC has no virtual operations");
static_assert(sizeof(TransformPartsC) == 2 * sizeof(Vec3C) + 2 * sizeof(QuatC),
              "TransformPartsC is translation, rotation, scale, stretch rotation");
