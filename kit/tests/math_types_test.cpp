// The kit's math value types: vectors, colour, box, affine matrices, quaternions and slerp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/affine2.h"
#include "kit/affine3.h"
#include "kit/box2.h"
#include "kit/quat.h"
#include "kit/rgba.h"
#include "kit/vec2.h"
#include "kit/vec3.h"

namespace {

// Float approximation of pi for the angle cases; several cases rely on sin(kPi) landing within
// 1e-6 of 0.
constexpr float kPi = 3.14159265f;
// cos and sin of pi/4, so (0, 0, kSqrtHalf, kSqrtHalf) is the unit quaternion of a quarter turn
// about z.
constexpr float kSqrtHalf = 0.70710677f;
// Tolerance for single-step float results; matrix products and inverses are checked against 1e-5
// instead.
constexpr float kNear = 1e-6f;

::testing::AssertionResult near3(const Vec3C& got, const Vec3C& want, float tolerance)
{
    // Passes when every component differs by at most the tolerance, bound included, so a tolerance
    // of 0 asks for exact equality; the failure text prints both vectors.
    if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
        std::fabs(got.z - want.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

::testing::AssertionResult near_quat(const QuatC& got, const QuatC& want, float tolerance)
{
    // Same rule over all four components, w included, so a quaternion and its negation never count
    // as near even though they turn a point the same way.
    if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
        std::fabs(got.z - want.z) <= tolerance && std::fabs(got.w - want.w) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.x << ", " << got.y << ", " << got.z << ", " << got.w << "), want (" << want.x
           << ", " << want.y << ", " << want.z << ", " << want.w << ")";
}

::testing::AssertionResult near_matrix(const Affine3C& got, const Affine3C& want, float tolerance)
{
    // Rows 0 to 2 hold the linear part and row 3 the translation; the first row outside tolerance
    // fails the whole check with its index appended.
    for (int r = 0; r < 4; ++r) {
        ::testing::AssertionResult row = near3(got.row[r], want.row[r], tolerance);
        if (!row) return row << " in row " << r;
    }
    return ::testing::AssertionSuccess();
}

// Builds a matrix from rows as these tests read them: a point p maps to p.x r0 + p.y r1 + p.z r2 +
// r3.
Affine3C rows3(const Vec3C& r0, const Vec3C& r1, const Vec3C& r2, const Vec3C& r3)
{
    Affine3C m;
    m.row[0] = r0;
    m.row[1] = r1;
    m.row[2] = r2;
    m.row[3] = r3;
    return m;
}

// Reference identity for the inverse checks, built through set_identity rather than by rows.
Affine3C identity3()
{
    Affine3C m;
    m.set_identity();
    return m;
}

// Covers the default constructor (all zero), the constructor from a float array (x then y) and
// operator==, whose strictness the nextafter case pins down.
TEST(Vec2, ConstructorsAndExactEquality)
{
    const float values[] = {1.5f, -2.0f};
    EXPECT_EQ(Vec2C(), Vec2C(0.0f, 0.0f));
    EXPECT_EQ(Vec2C(values), Vec2C(1.5f, -2.0f));
    // No tolerance: the next float up is a different vector.
    EXPECT_FALSE(Vec2C(1.0f, 2.0f) == Vec2C(std::nextafter(1.0f, 2.0f), 2.0f));
    EXPECT_FALSE(Vec2C(1.0f, 2.0f) == Vec2C(1.0f, -2.0f));
}

// Unary minus, addition and scaling act per component; all values are exact in float, so exact
// equality holds.
TEST(Vec2, Arithmetic)
{
    EXPECT_EQ(-Vec2C(1.0f, -2.0f), Vec2C(-1.0f, 2.0f));
    EXPECT_EQ(Vec2C(1.0f, 2.0f) + Vec2C(0.5f, -4.0f), Vec2C(1.5f, -2.0f));
    EXPECT_EQ(Vec2C(1.0f, -2.0f) * 3.0f, Vec2C(3.0f, -6.0f));
}

// Same checks for three components; a one-step change in z alone already makes the vectors
// unequal.
TEST(Vec3, ConstructorsAndExactEquality)
{
    const float values[] = {1.0f, 2.0f, 3.0f};
    EXPECT_EQ(Vec3C(), Vec3C(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vec3C(values), Vec3C(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(Vec3C(1.0f, 2.0f, 3.0f) == Vec3C(1.0f, 2.0f, std::nextafter(3.0f, 4.0f)));
}

// normalized divides by the length: (3, 0, 4) has length 5 and gives (0.6, 0, 0.8); (1, 2, 2) has
// length 3 and gives thirds.
TEST(Vec3, Normalized)
{
    struct Case {
        Vec3C in, want;
    };
    const Case cases[] = {
        {Vec3C(0.0f, 0.0f, 0.0f), Vec3C(0.0f, 0.0f, 0.0f)},
        {Vec3C(3.0f, 0.0f, 4.0f), Vec3C(0.6f, 0.0f, 0.8f)},
        {Vec3C(0.0f, -2.0f, 0.0f), Vec3C(0.0f, -1.0f, 0.0f)},
        {Vec3C(1.0f, 2.0f, 2.0f), Vec3C(1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f)},
    };
    for (const Case& c : cases) EXPECT_TRUE(near3(c.in.normalized(), c.want, kNear));
    // Exactly zero comes back as the very same vector, not NaN.
    EXPECT_EQ(Vec3C().normalized(), Vec3C());
}

// cross follows the right-hand rule and flips sign when the operands swap; for (1, 2, 3) x (4, 5,
// 6) it is (2·6 − 3·5, 3·4 − 1·6, 1·5 − 2·4) = (−3, 6, −3).
TEST(Vec3, CrossAndArithmetic)
{
    struct Case {
        Vec3C a, b, want;
    };
    const Case cross_cases[] = {
        {Vec3C(1, 0, 0), Vec3C(0, 1, 0), Vec3C(0, 0, 1)},
        {Vec3C(0, 1, 0), Vec3C(1, 0, 0), Vec3C(0, 0, -1)},
        {Vec3C(0, 1, 0), Vec3C(0, 0, 1), Vec3C(1, 0, 0)},
        {Vec3C(1, 2, 3), Vec3C(4, 5, 6), Vec3C(-3, 6, -3)},
    };
    for (const Case& c : cross_cases) EXPECT_EQ(c.a.cross(c.b), c.want);

    // Scaling works from either side with the same result.
    const Vec3C a(1.0f, -2.0f, 3.0f), b(0.5f, 4.0f, -1.0f);
    EXPECT_EQ(-a, Vec3C(-1.0f, 2.0f, -3.0f));
    EXPECT_EQ(a + b, Vec3C(1.5f, 2.0f, 2.0f));
    EXPECT_EQ(a - b, Vec3C(0.5f, -6.0f, 4.0f));
    EXPECT_EQ(a * 2.0f, Vec3C(2.0f, -4.0f, 6.0f));
    EXPECT_EQ(2.0f * a, Vec3C(2.0f, -4.0f, 6.0f));
}

TEST(Vec3, PointTransformIncludesTranslation)
{
    // Rows turn x to y and y to -x, then move by (5, 0, 0).
    const Affine3C m = rows3(Vec3C(0, 1, 0), Vec3C(-1, 0, 0), Vec3C(0, 0, 1), Vec3C(5, 0, 0));
    // (1, 2, 3) gives 1·(0, 1, 0) + 2·(−1, 0, 0) + 3·(0, 0, 1) + (5, 0, 0) = (3, 1, 3); the origin
    // lands on row 3 alone.
    EXPECT_EQ(m * Vec3C(1, 2, 3), Vec3C(3, 1, 3));
    EXPECT_EQ(m * Vec3C(0, 0, 0), Vec3C(5, 0, 0));
}

// Each channel keeps the low 8 bits of its int and divides by 255: 256 becomes 0, −1 and 511
// become 255 (1.0), 0x1FF80 becomes 0x80 = 128 (0.50196), and 51 gives 0.2.
TEST(Rgba, SetFromBytesKeepsOnlyTheLowByte)
{
    struct Case {
        int r, g, b, a;
        float want_r, want_g, want_b, want_a;
    };
    const Case cases[] = {
        {255, 128, 0, 256, 1.0f, 0.5019608f, 0.0f, 0.0f},
        {-1, 511, 1, 0x1FF80, 1.0f, 1.0f, 0.003921569f, 0.5019608f},
        {51, 102, 204, 0, 0.2f, 0.4f, 0.8f, 0.0f},
    };
    for (const Case& c : cases) {
        // Starting every channel at 9 shows that each one, alpha included, is overwritten.
        RgbaC colour(9.0f, 9.0f, 9.0f, 9.0f);
        colour.set_from_bytes(c.r, c.g, c.b, c.a);
        EXPECT_FLOAT_EQ(colour.r, c.want_r) << c.r;
        EXPECT_FLOAT_EQ(colour.g, c.want_g) << c.g;
        EXPECT_FLOAT_EQ(colour.b, c.want_b) << c.b;
        EXPECT_FLOAT_EQ(colour.a, c.want_a) << c.a;
    }
}

// Neither constructor sorts: corners stay where they are given, and the default box has both at
// the origin.
TEST(Box2, ConstructorsKeepCornerOrder)
{
    const Box2C empty;
    EXPECT_EQ(empty.corner[0], Vec2C(0, 0));
    EXPECT_EQ(empty.corner[1], Vec2C(0, 0));
    const Box2C box(Vec2C(5, 1), Vec2C(2, 7));
    EXPECT_EQ(box.corner[0], Vec2C(5, 1));
    EXPECT_EQ(box.corner[1], Vec2C(2, 7));
}

// normalized sorts x and y separately, putting each minimum in corner 0 and each maximum in corner
// 1, so any two opposite corners become (min, max).
TEST(Box2, NormalizedSortsEachAxis)
{
    struct Case {
        Vec2C c0, c1, want0, want1;
    };
    const Case cases[] = {
        {Vec2C(5, 1), Vec2C(2, 7), Vec2C(2, 1), Vec2C(5, 7)},    // x swapped only
        {Vec2C(1, 8), Vec2C(4, 2), Vec2C(1, 2), Vec2C(4, 8)},    // y swapped only
        {Vec2C(4, 9), Vec2C(1, 2), Vec2C(1, 2), Vec2C(4, 9)},    // both
        {Vec2C(2, 1), Vec2C(5, 7), Vec2C(2, 1), Vec2C(5, 7)},    // already ordered
        {Vec2C(3, 3), Vec2C(3, -1), Vec2C(3, -1), Vec2C(3, 3)},  // equal x stays
    };
    for (const Case& c : cases) {
        const Box2C box = Box2C(c.c0, c.c1).normalized();
        EXPECT_EQ(box.corner[0], c.want0) << c.c0.x << "," << c.c0.y;
        EXPECT_EQ(box.corner[1], c.want1) << c.c0.x << "," << c.c0.y;
    }
}

// A default affine is all zero, not the identity.
TEST(Affine2, DefaultIsZeroAndSetters)
{
    const Affine2C zero;
    for (const Vec2C& r : zero.row) EXPECT_EQ(r, Vec2C(0, 0));

    Affine2C m;
    m.set_translation(Vec2C(3, 4));
    EXPECT_EQ(m.row[0], Vec2C(1, 0));
    EXPECT_EQ(m.row[1], Vec2C(0, 1));
    EXPECT_EQ(m.row[2], Vec2C(3, 4));
    // Each setter starts from the identity, dropping what was there.
    m.set_scale(Vec2C(2, 5));
    EXPECT_EQ(m.row[0], Vec2C(2, 0));
    EXPECT_EQ(m.row[1], Vec2C(0, 5));
    EXPECT_EQ(m.row[2], Vec2C(0, 0));
    m.set_identity();
    EXPECT_EQ(m.row[0], Vec2C(1, 0));
    EXPECT_EQ(m.row[1], Vec2C(0, 1));
    EXPECT_EQ(m.row[2], Vec2C(0, 0));
}

// Matrices act on row vectors, so in a * b the left factor applies first.
TEST(Affine2, ProductAppliesLeftThenRight)
{
    Affine2C scale, move;
    scale.set_scale(Vec2C(2, 3));
    move.set_translation(Vec2C(1, 1));
    // Scale first: p maps to (2 p.x + 1, 3 p.y + 1).
    const Affine2C scale_then_move = scale * move;
    EXPECT_EQ(scale_then_move.row[0], Vec2C(2, 0));
    EXPECT_EQ(scale_then_move.row[1], Vec2C(0, 3));
    EXPECT_EQ(scale_then_move.row[2], Vec2C(1, 1));
    // Move first: the translation is scaled too.
    EXPECT_EQ((move * scale).row[2], Vec2C(2, 3));

    Affine2C a, b;
    a.row[0] = Vec2C(1, 2);
    a.row[1] = Vec2C(3, 4);
    a.row[2] = Vec2C(5, 6);
    b.row[0] = Vec2C(0, 1);
    b.row[1] = Vec2C(1, 0);
    b.row[2] = Vec2C(7, 8);
    // Row 0 of a·b is 1·(0, 1) + 2·(1, 0) = (2, 1); row 2 is 5·(0, 1) + 6·(1, 0) + (7, 8) = (13,
    // 13).
    const Affine2C ab = a * b;
    EXPECT_EQ(ab.row[0], Vec2C(2, 1));
    EXPECT_EQ(ab.row[1], Vec2C(4, 3));
    EXPECT_EQ(ab.row[2], Vec2C(13, 13));
}

// The same defaults and setters in three dimensions, compared with zero tolerance because every
// entry is exact.
TEST(Affine3, DefaultIsZeroAndSetters)
{
    EXPECT_TRUE(near_matrix(Affine3C(), rows3(Vec3C(), Vec3C(), Vec3C(), Vec3C()), 0.0f));
    Affine3C m;
    m.set_translation(Vec3C(1, 2, 3));
    EXPECT_TRUE(near_matrix(m, rows3(Vec3C(1, 0, 0), Vec3C(0, 1, 0), Vec3C(0, 0, 1), Vec3C(1, 2, 3)), 0.0f));
    m.set_scale(Vec3C(2, 3, 4));
    EXPECT_TRUE(near_matrix(m, rows3(Vec3C(2, 0, 0), Vec3C(0, 3, 0), Vec3C(0, 0, 4), Vec3C()), 0.0f));
    m.set_identity();
    EXPECT_TRUE(near_matrix(m, rows3(Vec3C(1, 0, 0), Vec3C(0, 1, 0), Vec3C(0, 0, 1), Vec3C()), 0.0f));
}

TEST(Affine3, Product)
{
    const Affine3C a = rows3(Vec3C(1, 2, 3), Vec3C(4, 5, 6), Vec3C(7, 8, 9), Vec3C(1, 1, 1));
    const Affine3C b = rows3(Vec3C(0, 1, 0), Vec3C(1, 0, 0), Vec3C(0, 0, 2), Vec3C(10, 20, 30));
    // Row r of a·b is (a.y, a.x, 2 a.z) of row r, plus b's translation on row 3.
    EXPECT_TRUE(
        near_matrix(a * b, rows3(Vec3C(2, 1, 6), Vec3C(5, 4, 12), Vec3C(8, 7, 18), Vec3C(11, 21, 32)), 0.0f));
    // A point through a·b lands where it lands through a, then b.
    const Vec3C p(0.5f, -1.0f, 2.0f);
    // Tolerance 1e-5 because the two paths round in a different order.
    EXPECT_TRUE(near3((a * b) * p, b * (a * p), 1e-5f));
}

// Each expected inverse has the inverted linear part and the translation −t times it, e.g.
// −(1·0.5, 2·0.25, 3·0.125) = (−0.5, −0.5, −0.375); the mirror with its move is its own inverse.
TEST(Affine3, InverseWorkedByHand)
{
    struct Case {
        const char* name;
        Affine3C m, want;
    };
    const Case cases[] = {
        {"scale and move", rows3(Vec3C(2, 0, 0), Vec3C(0, 4, 0), Vec3C(0, 0, 8), Vec3C(1, 2, 3)),
         rows3(Vec3C(0.5f, 0, 0), Vec3C(0, 0.25f, 0), Vec3C(0, 0, 0.125f), Vec3C(-0.5f, -0.5f, -0.375f))},
        {"quarter turn and move", rows3(Vec3C(0, 1, 0), Vec3C(-1, 0, 0), Vec3C(0, 0, 1), Vec3C(5, 0, 0)),
         rows3(Vec3C(0, -1, 0), Vec3C(1, 0, 0), Vec3C(0, 0, 1), Vec3C(0, 5, 0))},
        {"shear", rows3(Vec3C(1, 0, 0), Vec3C(2, 1, 0), Vec3C(0, 0, 1), Vec3C(0, 0, 0)),
         rows3(Vec3C(1, 0, 0), Vec3C(-2, 1, 0), Vec3C(0, 0, 1), Vec3C(0, 0, 0))},
        {"mirror", rows3(Vec3C(-1, 0, 0), Vec3C(0, 1, 0), Vec3C(0, 0, 1), Vec3C(3, 0, 0)),
         rows3(Vec3C(-1, 0, 0), Vec3C(0, 1, 0), Vec3C(0, 0, 1), Vec3C(3, 0, 0))},
    };
    for (const Case& c : cases) EXPECT_TRUE(near_matrix(c.m.inverse(), c.want, kNear)) << c.name;
}

// The axis (0.48, 0.6, 0.64) has length 1, so the turn is a true rotation; for it and two general
// matrices the inverse must cancel in both orders within 1e-5.
TEST(Affine3, RegularTimesInverseIsIdentity)
{
    QuatC turn(0, 0, 0, 1);
    turn.set_axis_angle(Vec3C(0.48f, 0.6f, 0.64f), 1.1f);
    Affine3C scale, rotation, move;
    scale.set_scale(Vec3C(0.5f, 3.0f, -2.0f));
    rotation.set_rotation(turn);
    move.set_translation(Vec3C(1.0f, -2.0f, 3.0f));
    const Affine3C cases[] = {
        scale * rotation * move,
        rows3(Vec3C(2, 1, 0), Vec3C(1, 3, 1), Vec3C(0, 1, 4), Vec3C(-7, 8, 9)),
        rows3(Vec3C(0.3f, -0.5f, 0.7f), Vec3C(0.2f, 0.9f, -0.1f), Vec3C(-0.6f, 0.1f, 0.4f), Vec3C(1, 1, 1)),
    };
    for (const Affine3C& m : cases) {
        EXPECT_TRUE(near_matrix(m * m.inverse(), identity3(), 1e-5f));
        EXPECT_TRUE(near_matrix(m.inverse() * m, identity3(), 1e-5f));
    }
}

// When the linear part has no inverse (all zero, dependent rows, equal rows, a zero row), inverse
// returns exactly the identity, dropping the translation too.
TEST(Affine3, SingularInverseIsIdentity)
{
    const Affine3C cases[] = {
        rows3(Vec3C(), Vec3C(), Vec3C(), Vec3C(1, 2, 3)),
        rows3(Vec3C(1, 2, 3), Vec3C(2, 4, 6), Vec3C(0, 0, 1), Vec3C(4, 5, 6)),
        rows3(Vec3C(1, 1, 1), Vec3C(1, 1, 1), Vec3C(1, 1, 1), Vec3C()),
        rows3(Vec3C(1, 0, 0), Vec3C(0, 1, 0), Vec3C(0, 0, 0), Vec3C()),
    };
    for (const Affine3C& m : cases) EXPECT_TRUE(near_matrix(m.inverse(), identity3(), 0.0f));
}

// Each quaternion's rotation rows are worked by hand and checked both through set_rotation and
// through to_matrix.
TEST(RotationRows, WorkedByHand)
{
    struct Case {
        const char* name;
        QuatC q;
        Vec3C r0, r1, r2;
    };
    const Case cases[] = {
        {"identity", QuatC(0, 0, 0, 1), Vec3C(1, 0, 0), Vec3C(0, 1, 0), Vec3C(0, 0, 1)},
        {"quarter turn about z", QuatC(0, 0, kSqrtHalf, kSqrtHalf), Vec3C(0, -1, 0), Vec3C(1, 0, 0),
         Vec3C(0, 0, 1)},
        {"third turn about (1,1,1)", QuatC(0.5f, 0.5f, 0.5f, 0.5f), Vec3C(0, 0, 1), Vec3C(1, 0, 0),
         Vec3C(0, 1, 0)},
        // Not normalised first: (1,0,0,1) has length sqrt 2 and its rows are no rotation.
        {"unnormalised", QuatC(1, 0, 0, 1), Vec3C(1, 0, 0), Vec3C(0, -1, -2), Vec3C(0, 2, -1)},
    };
    for (const Case& c : cases) {
        const Affine3C want = rows3(c.r0, c.r1, c.r2, Vec3C());
        Affine3C m;
        // The translation is set first so the check shows set_rotation leaves row 3 at zero.
        m.set_translation(Vec3C(7, 8, 9));
        m.set_rotation(c.q);
        EXPECT_TRUE(near_matrix(m, want, kNear)) << c.name << " (set_rotation also clears the translation)";
        EXPECT_TRUE(near_matrix(c.q.to_matrix(), want, kNear)) << c.name;
    }
    // With row vectors a point turns by the conjugate: the quarter turn about z takes x to -y.
    EXPECT_TRUE(
        near3(QuatC(0, 0, kSqrtHalf, kSqrtHalf).to_matrix() * Vec3C(1, 0, 0), Vec3C(0, -1, 0), kNear));
}

// set_axis_angle writes the axis times sin(angle/2) and w = cos(angle/2) without normalising the
// axis: axis (0, 0, 2) at pi/3 gives z = 2·0.5 = 1; both overloads must agree.
TEST(Quat, SetAxisAngleTakesTheAxisAsGiven)
{
    struct Case {
        Vec3C axis;
        float angle;
        QuatC want;
    };
    const Case cases[] = {
        {Vec3C(0, 0, 1), kPi, QuatC(0, 0, 1, 0)},
        {Vec3C(1, 0, 0), kPi / 2, QuatC(kSqrtHalf, 0, 0, kSqrtHalf)},
        {Vec3C(0, 0, 2), kPi / 3, QuatC(0, 0, 1, 0.8660254f)},  // sin(pi/6) times an axis of length 2
        {Vec3C(0, 1, 0), 0.0f, QuatC(0, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        // Starting from 9s shows every component is written.
        QuatC q(9, 9, 9, 9), r(9, 9, 9, 9);
        q.set_axis_angle(c.axis, c.angle);
        r.set_axis_angle(c.axis.x, c.axis.y, c.axis.z, c.angle);
        EXPECT_TRUE(near_quat(q, c.want, kNear));
        EXPECT_TRUE(near_quat(r, c.want, kNear));
    }
}

// The angle is taken from the normalised quaternion: the identity gives 0, (0, 0, 2, 0) normalises
// to a half turn and gives pi, and (0, 0, 0, −1) gives 2 pi.
TEST(Quat, GetAxisAngle)
{
    struct Case {
        const char* name;
        QuatC q;
        Vec3C axis;
        float angle;
    };
    QuatC from_axis(0, 0, 0, 1);
    from_axis.set_axis_angle(Vec3C(0, 0, 1), 1.0f);
    const Case cases[] = {
        {"identity", QuatC(0, 0, 0, 1), Vec3C(1, 0, 0), 0.0f},
        {"axis z, angle 1", from_axis, Vec3C(0, 0, 1), 1.0f},
        // The axis is the quaternion's own vector part over sin(a), not the normalised copy's.
        {"half turn of length 2", QuatC(0, 0, 2, 0), Vec3C(0, 0, 2), kPi},
        // sin(pi) is within 1e-6 of 0: the axis falls back to x.
        {"full turn", QuatC(0, 0, 0, -1), Vec3C(1, 0, 0), 2 * kPi},
        // A zero quaternion normalises to the identity instead of NaN.
        {"zero", QuatC(0, 0, 0, 0), Vec3C(1, 0, 0), 0.0f},
    };
    for (const Case& c : cases) {
        // Starting from 9s shows each output pointer is written.
        float x = 9, y = 9, z = 9, angle = 9;
        c.q.get_axis_angle(&x, &y, &z, &angle);
        EXPECT_TRUE(near3(Vec3C(x, y, z), c.axis, 1e-5f)) << c.name;
        EXPECT_NEAR(angle, c.angle, 1e-5f) << c.name;
    }
}

// normalized divides by the four-component length: (0, 3, 0, 4) has length 5, (1, 1, 1, 1) has
// length 2.
TEST(Quat, Normalized)
{
    struct Case {
        QuatC in, want;
    };
    const Case cases[] = {
        {QuatC(0, 3, 0, 4), QuatC(0, 0.6f, 0, 0.8f)},
        {QuatC(2, 0, 0, 0), QuatC(1, 0, 0, 0)},
        {QuatC(1, 1, 1, 1), QuatC(0.5f, 0.5f, 0.5f, 0.5f)},
        // Zero length has no direction: the identity stands in for it.
        {QuatC(0, 0, 0, 0), QuatC(0, 0, 0, 1)},
    };
    for (const Case& c : cases) EXPECT_TRUE(near_quat(c.in.normalized(), c.want, kNear));
}

// Components are x, y, z, w; for (1,2,3,4)·(5,6,7,8), w is 4·8 − (5 + 12 + 21) = −6 and the vector
// part is 4·(5,6,7) + 8·(1,2,3) + (1,2,3)×(5,6,7) = (24, 48, 48).
TEST(Quat, HamiltonProduct)
{
    struct Case {
        QuatC a, b, want;
    };
    const Case cases[] = {
        {QuatC(1, 0, 0, 0), QuatC(0, 1, 0, 0), QuatC(0, 0, 1, 0)},   // i j = k
        {QuatC(0, 1, 0, 0), QuatC(1, 0, 0, 0), QuatC(0, 0, -1, 0)},  // j i = -k
        {QuatC(1, 0, 0, 0), QuatC(1, 0, 0, 0), QuatC(0, 0, 0, -1)},  // i i = -1
        {QuatC(0, 0, 0, 1), QuatC(1, 2, 3, 4), QuatC(1, 2, 3, 4)},
        {QuatC(1, 2, 3, 4), QuatC(5, 6, 7, 8), QuatC(24, 48, 48, -6)},
    };
    for (const Case& c : cases) EXPECT_TRUE(near_quat(c.a * c.b, c.want, 0.0f));
}

// Addition and scaling act on all four components, whereas unary minus negates only x, y and z.
TEST(Quat, ComponentWiseOperators)
{
    const QuatC q(1, -2, 3, -4);
    EXPECT_TRUE(near_quat(q + QuatC(1, 1, 1, 1), QuatC(2, -1, 4, -3), 0.0f));
    EXPECT_TRUE(near_quat(q * 2.0f, QuatC(2, -4, 6, -8), 0.0f));
    EXPECT_TRUE(near_quat(2.0f * q, QuatC(2, -4, 6, -8), 0.0f));
    EXPECT_TRUE(near_quat(-q, QuatC(-1, 2, -3, -4), 0.0f));  // conjugate: w kept
}

// exp ignores w and maps the vector part v to (v/|v|·sin|v|, cos|v|): the cases with w 5, −3 and 7
// show w has no effect, and pi/4 on z gives the quarter-turn quaternion.
TEST(Quat, Exp)
{
    struct Case {
        const char* name;
        QuatC in, want;
    };
    const Case cases[] = {
        {"zero vector, w 5", QuatC(0, 0, 0, 5), QuatC(0, 0, 0, 1)},
        {"zero vector, w -3", QuatC(0, 0, 0, -3), QuatC(0, 0, 0, 1)},
        {"quarter pi", QuatC(0, 0, kPi / 4, 7), QuatC(0, 0, kSqrtHalf, kSqrtHalf)},
        {"half pi", QuatC(0, kPi / 2, 0, 0), QuatC(0, 1, 0, 0)},
        // sin(pi) is within 1e-6 of 0: the vector stays as it is.
        {"pi", QuatC(kPi, 0, 0, 0), QuatC(kPi, 0, 0, -1)},
    };
    for (const Case& c : cases) EXPECT_TRUE(near_quat(c.in.exp(), c.want, kNear)) << c.name;
}

// slerp(t, q0, q1) runs from q0 at t 0 to q1 at t 1; halfway from the identity to the quarter turn
// about z is the eighth turn, with sin and cos of pi/8.
TEST(Slerp, Branches)
{
    const QuatC identity(0, 0, 0, 1);
    const QuatC quarter_z(0, 0, kSqrtHalf, kSqrtHalf);
    const QuatC eighth_z(0, 0, 0.38268343f, 0.92387953f);
    QuatC q(0, 0, 0, 1);
    // q and its negation are the same rotation; the cases expect slerp to take the shorter arc, so
    // negating q1 changes nothing, and equal or opposite ends give q at every t tried.
    q.set_axis_angle(Vec3C(0.6f, 0.0f, 0.8f), 0.9f);
    const QuatC minus_q(-q.x, -q.y, -q.z, -q.w);
    struct Case {
        const char* name;
        float t;
        QuatC q0, q1, want;
    };
    const Case cases[] = {
        {"halfway on the arc", 0.5f, identity, quarter_z, eighth_z},
        {"start", 0.0f, identity, quarter_z, identity},
        {"end", 1.0f, identity, quarter_z, quarter_z},
        {"shorter arc", 0.5f, identity, QuatC(0, 0, -kSqrtHalf, -kSqrtHalf), eighth_z},
        {"q and -q", 0.5f, q, minus_q, q},
        {"q and q at 0", 0.0f, q, q, q},
        {"q and q at 0.3", 0.3f, q, q, q},
        {"q and q at 1", 1.0f, q, q, q},
        // The nearly-equal branch blends linearly and does not renormalise.
        {"linear, not renormalised", 0.5f, identity, QuatC(0, 0, 0, 2), QuatC(0, 0, 0, 1.5f)},
    };
    // Tolerance 1e-6 covers the trigonometric rounding on the arc cases.
    for (const Case& c : cases) EXPECT_TRUE(near_quat(slerp(c.t, c.q0, c.q1), c.want, 1e-6f)) << c.name;
}

}  // namespace
