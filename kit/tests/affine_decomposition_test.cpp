// TransformPartsC on matrices built from known parts: the parts come back and recompose to the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "kit/affine3.h"
#include "kit/affine_decomposition.h"
#include "kit/quat.h"
#include "kit/vec3.h"

namespace {

constexpr float kSqrtHalf = 0.70710677f;
constexpr float kNear = 1e-5f;

Affine3C scale_matrix(const Vec3C& s)
{
    Affine3C m;
    m.set_scale(s);
    return m;
}

Affine3C rotation_matrix(const QuatC& q)
{
    Affine3C m;
    m.set_rotation(q);
    return m;
}

Affine3C translation_matrix(const Vec3C& t)
{
    Affine3C m;
    m.set_translation(t);
    return m;
}

QuatC axis_angle(const Vec3C& axis, float angle)
{
    QuatC q(0, 0, 0, 1);
    q.set_axis_angle(axis, angle);
    return q;
}

const QuatC kIdentityQuat(0, 0, 0, 1);

bool near_quat(const QuatC& a, const QuatC& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance && std::fabs(a.w - b.w) <= tolerance;
}

// q and -q are the same rotation.
::testing::AssertionResult same_rotation(const QuatC& got, const QuatC& want)
{
    if (near_quat(got, want, kNear) || near_quat(got, -1.0f * want, kNear))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.x << ", " << got.y << ", " << got.z << ", " << got.w << "), want ±(" << want.x
           << ", " << want.y << ", " << want.z << ", " << want.w << ")";
}

::testing::AssertionResult near3(const Vec3C& got, const Vec3C& want, float tolerance)
{
    if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
        std::fabs(got.z - want.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

// The scale factors in increasing order, for parts whose axes may come back permuted.
Vec3C sorted(const Vec3C& v)
{
    float a[3] = {v.x, v.y, v.z};
    std::sort(a, a + 3);
    return Vec3C(a[0], a[1], a[2]);
}

// sign · R(u) · diag(k) · R(u)ᵀ · R(q)ᵀ with the translation row; the transpose of a rotation is the
// rotation of the conjugate.
Affine3C recompose(const TransformPartsC& parts, float sign)
{
    const QuatC u = parts.get_stretch_rotation();
    const QuatC q = parts.get_rotation();
    Affine3C m =
        rotation_matrix(u) * scale_matrix(parts.get_scale()) * rotation_matrix(-u) * rotation_matrix(-q);
    for (int r = 0; r < 3; ++r) m.row[r] = m.row[r] * sign;
    m.row[3] = parts.get_translation();
    return m;
}

::testing::AssertionResult recomposes(const Affine3C& input, float sign)
{
    const Affine3C got = recompose(TransformPartsC(input), sign);
    for (int r = 0; r < 4; ++r) {
        ::testing::AssertionResult row = near3(got.row[r], input.row[r], kNear);
        if (!row) return row << " in row " << r;
    }
    return ::testing::AssertionSuccess();
}

bool finite(const QuatC& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

bool finite(const Vec3C& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

const QuatC kTurn = axis_angle(Vec3C(0.48f, 0.6f, 0.64f), 1.1f);
const QuatC kStretchAxes = axis_angle(Vec3C(0.48f, 0.6f, 0.64f), 1.0471976f);      // 60°
const QuatC kOtherStretchAxes = axis_angle(Vec3C(0.0f, 0.6f, 0.8f), 0.87266463f);  // 50°

struct ExactCase {
    const char* name;
    Affine3C input;
    float sign;  // of the 3×3 part's determinant
    Vec3C translation;
    QuatC rotation;  // up to the sign of all four components
    Vec3C scale;
    QuatC stretch;
};

// Parts that come back exactly as built, axes in place.
TEST(TransformParts, KnownPartsComeBack)
{
    const ExactCase cases[] = {
        {"identity", translation_matrix(Vec3C()), 1, Vec3C(), kIdentityQuat, Vec3C(1, 1, 1), kIdentityQuat},
        {"translation", translation_matrix(Vec3C(1, 2, 3)), 1, Vec3C(1, 2, 3), kIdentityQuat, Vec3C(1, 1, 1),
         kIdentityQuat},
        {"uniform scale", scale_matrix(Vec3C(2, 2, 2)), 1, Vec3C(), kIdentityQuat, Vec3C(2, 2, 2),
         kIdentityQuat},
        // The kit's rotation rows are the transpose of the work matrix's rotation: the conjugate comes back.
        {"quarter turn about z", rotation_matrix(QuatC(0, 0, kSqrtHalf, kSqrtHalf)), 1, Vec3C(),
         QuatC(0, 0, -kSqrtHalf, kSqrtHalf), Vec3C(1, 1, 1), kIdentityQuat},
        {"scale then rotation", scale_matrix(Vec3C(1, 2, 3)) * rotation_matrix(kTurn), 1, Vec3C(), -kTurn,
         Vec3C(1, 2, 3), kIdentityQuat},
        // Of the 24 frames that give the same stretch this one turns least (w = cos 30° = 0.866 against 0.863
        // for the best third turn), so it comes back however the Jacobi sweeps order the axes.
        {"stretch along turned axes",
         rotation_matrix(kStretchAxes) * scale_matrix(Vec3C(1, 2, 3)) * rotation_matrix(-kStretchAxes), 1,
         Vec3C(), kIdentityQuat, Vec3C(1, 2, 3), kStretchAxes},
        // The same for a 50° turn: w = cos 25° = 0.906 against 0.880 for the best quarter turn.
        {"stretch along other turned axes",
         rotation_matrix(kOtherStretchAxes) * scale_matrix(Vec3C(1, 2, 3)) *
             rotation_matrix(-kOtherStretchAxes),
         1, Vec3C(), kIdentityQuat, Vec3C(1, 2, 3), kOtherStretchAxes},
        // Two equal factors: the free turn in their plane is taken out, leaving no stretch rotation.
        {"equal y and z", scale_matrix(Vec3C(1, 2, 2)), 1, Vec3C(), kIdentityQuat, Vec3C(1, 2, 2),
         kIdentityQuat},
        {"equal x and z", scale_matrix(Vec3C(2, 1, 2)), 1, Vec3C(), kIdentityQuat, Vec3C(2, 1, 2),
         kIdentityQuat},
        {"equal x and y", scale_matrix(Vec3C(3, 3, 1)), 1, Vec3C(), kIdentityQuat, Vec3C(3, 3, 1),
         kIdentityQuat},
        {"everything and a move",
         scale_matrix(Vec3C(1, 2, 3)) * rotation_matrix(kTurn) * translation_matrix(Vec3C(-4, 5, 0.5f)), 1,
         Vec3C(-4, 5, 0.5f), -kTurn, Vec3C(1, 2, 3), kIdentityQuat},
        // A mirror: the orthogonal factor is negated into the half turn about x.
        {"mirror", scale_matrix(Vec3C(-1, 1, 1)), -1, Vec3C(), QuatC(1, 0, 0, 0), Vec3C(1, 1, 1),
         kIdentityQuat},
        // Mirrored in z and turned: the negated factor is the turn followed by a half turn about z.
        {"mirrored scale then rotation", scale_matrix(Vec3C(2, 3, -4)) * rotation_matrix(kTurn), -1, Vec3C(),
         -kTurn * QuatC(0, 0, 1, 0), Vec3C(2, 3, 4), kIdentityQuat},
    };
    for (const ExactCase& c : cases) {
        const TransformPartsC parts(c.input);
        EXPECT_TRUE(near3(parts.get_translation(), c.translation, 0.0f)) << c.name;
        EXPECT_TRUE(same_rotation(parts.get_rotation(), c.rotation)) << c.name;
        EXPECT_TRUE(near3(parts.get_scale(), c.scale, kNear)) << c.name;
        EXPECT_TRUE(same_rotation(parts.get_stretch_rotation(), c.stretch)) << c.name;
        EXPECT_TRUE(recomposes(c.input, c.sign)) << c.name;
    }
}

// Rotations, stretch along turned axes and a shear: the rotation is known, the factors only as a set.
TEST(TransformParts, StretchAxesAndShear)
{
    const QuatC axes = axis_angle(Vec3C(0, 0.6f, 0.8f), 0.5f);
    const QuatC turn = axis_angle(Vec3C(1, 0, 0), 0.3f);
    struct Case {
        const char* name;
        Affine3C input;
        float sign;
        QuatC rotation;
        Vec3C sorted_scale;
    };
    // x += y: the polar rotation turns by atan(1/2) about z, the factors are the golden ratio, its inverse
    // and 1 (the singular values of [[1,1],[0,1]] are (sqrt 5 ± 1) / 2).
    Affine3C shear = scale_matrix(Vec3C(1, 1, 1));
    shear.row[1] = Vec3C(1, 1, 0);
    const float half = 0.5f * std::atan(0.5f);
    const Case cases[] = {
        // The stretch is the identity only up to rounding, so its factors differ in the last bits and the
        // stretch axes may come back turned anywhere.
        {"rotation", rotation_matrix(kTurn), 1, -kTurn, Vec3C(1, 1, 1)},
        {"stretch along turned axes",
         rotation_matrix(axes) * scale_matrix(Vec3C(1, 2, 3)) * rotation_matrix(-axes) *
             rotation_matrix(-turn),
         1, turn, Vec3C(1, 2, 3)},
        {"mirrored stretch along turned axes",
         rotation_matrix(axes) * scale_matrix(Vec3C(3, 0.5f, 2)) * rotation_matrix(-axes) *
             rotation_matrix(-turn) * scale_matrix(Vec3C(-1, -1, -1)),
         -1, turn, Vec3C(0.5f, 2, 3)},
        {"shear", shear, 1, QuatC(0, 0, -std::sin(half), std::cos(half)), Vec3C(0.618034f, 1, 1.618034f)},
    };
    for (const Case& c : cases) {
        const TransformPartsC parts(c.input);
        EXPECT_TRUE(same_rotation(parts.get_rotation(), c.rotation)) << c.name;
        EXPECT_TRUE(near3(sorted(parts.get_scale()), c.sorted_scale, kNear)) << c.name;
        const QuatC u = parts.get_stretch_rotation();
        EXPECT_NEAR(u.x * u.x + u.y * u.y + u.z * u.z + u.w * u.w, 1.0f, kNear) << c.name;
        EXPECT_TRUE(recomposes(c.input, c.sign)) << c.name;
    }
}

// A singular 3×3 part ends on the rank-deficient path: no division by the zero determinant, finite parts.
TEST(TransformParts, SingularMatrices)
{
    const ExactCase cases[] = {
        {"all zero", scale_matrix(Vec3C(0, 0, 0)) * translation_matrix(Vec3C(4, 5, 6)), 1, Vec3C(4, 5, 6),
         kIdentityQuat, Vec3C(0, 0, 0), kIdentityQuat},
        {"flattened", scale_matrix(Vec3C(2, 3, 0)), 1, Vec3C(), kIdentityQuat, Vec3C(2, 3, 0), kIdentityQuat},
        {"rank one", scale_matrix(Vec3C(2, 0, 0)), 1, Vec3C(), kIdentityQuat, Vec3C(2, 0, 0), kIdentityQuat},
    };
    for (const ExactCase& c : cases) {
        const TransformPartsC parts(c.input);
        EXPECT_TRUE(near3(parts.get_translation(), c.translation, 0.0f)) << c.name;
        EXPECT_TRUE(same_rotation(parts.get_rotation(), c.rotation)) << c.name;
        EXPECT_TRUE(near3(parts.get_scale(), c.scale, kNear)) << c.name;
        EXPECT_TRUE(same_rotation(parts.get_stretch_rotation(), c.stretch)) << c.name;
        EXPECT_TRUE(recomposes(c.input, c.sign)) << c.name;
    }
}

// Rows that are multiples of one another only up to rounding: the adjoint is not quite zero, so the rank-2
// path runs on a matrix of rank 1 and meets a zero vector to reflect; dividing by its length gave NaN.
TEST(TransformParts, RoundedRankOneStaysFinite)
{
    Affine3C m;
    m.row[0] = Vec3C(0, 1, 0.1f);
    m.row[1] = m.row[0] * 0.3f;
    m.row[2] = m.row[0] * 0.7f;
    m.row[3] = Vec3C(1, 2, 3);
    const TransformPartsC parts(m);
    EXPECT_TRUE(finite(parts.get_rotation()));
    EXPECT_TRUE(finite(parts.get_scale()));
    EXPECT_TRUE(finite(parts.get_stretch_rotation()));
    EXPECT_TRUE(near3(parts.get_translation(), Vec3C(1, 2, 3), 0.0f));
}

// Tiny and huge matrices: the norms of the scaled Newton step are multiplied in double, so their products
// neither underflow into a division by zero nor overflow.
TEST(TransformParts, TinyAndHugeMatricesDecompose)
{
    const Affine3C base = scale_matrix(Vec3C(1, 2, 3)) * rotation_matrix(kTurn);
    for (float factor : {1e-12f, 1e-6f, 1e6f, 1e10f}) {
        Affine3C m = base;
        for (int r = 0; r < 3; ++r) m.row[r] = m.row[r] * factor;
        const TransformPartsC parts(m);
        EXPECT_TRUE(same_rotation(parts.get_rotation(), -kTurn)) << factor;
        EXPECT_TRUE(near3(parts.get_scale() * (1.0f / factor), Vec3C(1, 2, 3), kNear)) << factor;
        EXPECT_TRUE(same_rotation(parts.get_stretch_rotation(), kIdentityQuat)) << factor;
    }
}

}  // namespace
