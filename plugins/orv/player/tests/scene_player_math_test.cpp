// The scene player's math without OpenGL: the scene tick from the effect-local time, the area's box,
// aspect and border corners, the view basis of cameras, degenerate ones included, and a node's own
// transform as the draw's matrix calls build it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/quat.h"
#include "kit/time_base.h"
#include "plugins/orv/player/scene_player_math.h"

namespace {

TEST(ScenePlayerMath, SceneTickFromTheEffectLocalTime)
{
    TimeBaseC base(120, 4, 2);  // 2048 ticks a second
    struct Case {
        int time, fps, ticks_per_frame, first, tick;
    };
    const Case cases[] = {
        {2048, 30, 160, 10, 6400},                            // trunc(1 x 30 x 160) + 10 x 160
        {0, 30, 160, 10, 1600},    {1024, 25, 160, 0, 2000},  // half a second at 25 fps
        {1, 30, 160, 0, 2},                                   // trunc(1 / 2048 x 30 x 160) = trunc(2.34)
        {-1, 30, 160, 0, -2},                                 // towards zero
        {2048, 0, 160, 3, 480},                               // no frames at 0 fps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(scene_tick_at(c.time, &base, c.fps, c.ticks_per_frame, c.first), c.tick);
    }
    // Stored timing words at their extremes neither overflow nor leave the int range.
    EXPECT_EQ(scene_tick_at(INT32_MAX, &base, INT32_MAX, INT32_MAX, 0), INT32_MAX);
    scene_tick_at(0, &base, 30, INT32_MAX, INT32_MAX);
    EXPECT_EQ(scene_tick_at(2048, nullptr, 30, 160, 0), 0);
}

TEST(ScenePlayerMath, BoxFollowsPositionScaleAndSize)
{
    const Affine2C t = area_transform(Vec2C(100, 50), Vec2C(1, 1));
    const Box2C box = area_box(t, Vec2C(320, 200));
    EXPECT_EQ(box.corner[0], Vec2C(-60, -50));
    EXPECT_EQ(box.corner[1], Vec2C(260, 150));
    EXPECT_EQ(area_contains(box, Vec2C(-60, 150)), 1);
    EXPECT_EQ(area_contains(box, Vec2C(261, 0)), 0);

    const Box2C mirrored = area_box(area_transform(Vec2C(100, 50), Vec2C(-1, 1)), Vec2C(320, 200));
    EXPECT_EQ(mirrored.corner[0], Vec2C(260, -50));
    EXPECT_EQ(mirrored.corner[1], Vec2C(-60, 150));
    for (float x = -100; x <= 300; x += 20)
        for (float y = -100; y <= 200; y += 20) EXPECT_EQ(area_contains(mirrored, Vec2C(x, y)), 0);
}

TEST(ScenePlayerMath, AspectComesFromTheScale)
{
    EXPECT_EQ(area_aspect(Vec2C(2, 1)), 2.0f);
    EXPECT_EQ(area_aspect(Vec2C(-3, 2)), 1.5f);
    EXPECT_EQ(area_aspect(Vec2C(0, 1)), 1.0f);
    EXPECT_EQ(area_aspect(Vec2C(1, 0)), 1.0f);
}

TEST(ScenePlayerMath, BorderCornersGrowBySizeAndShift)
{
    const Affine2C t = area_transform(Vec2C(100, 50), Vec2C(1, 1));
    const Vec2C none[4];
    Vec2C out[4];
    area_border_corners(t, Vec2C(320, 200), true, 2, none, out);
    EXPECT_EQ(out[0], Vec2C(-62, -52));
    EXPECT_EQ(out[1], Vec2C(262, -52));
    EXPECT_EQ(out[2], Vec2C(262, 152));
    EXPECT_EQ(out[3], Vec2C(-62, 152));

    const Vec2C shifts[4] = {Vec2C(1, 0), Vec2C(0, 0), Vec2C(0, -3), Vec2C(0, 0)};
    area_border_corners(t, Vec2C(320, 200), true, 0, shifts, out);
    EXPECT_EQ(out[0], Vec2C(-59, -50));
    EXPECT_EQ(out[2], Vec2C(260, 147));

    area_border_corners(t, Vec2C(320, 200), false, 2, none, out);
    EXPECT_EQ(out[0], Vec2C(-160, -100));
    EXPECT_EQ(out[2], Vec2C(160, 100));
    // A stored size at the int's end: the integer products do not overflow.
    area_border_corners(t, Vec2C(2, 2), true, INT32_MIN, none, out);
    EXPECT_TRUE(std::isfinite(out[0].x));
}

// Column-major basis with rows x, y, f.
void expect_rows(const float m[16], const float (&rows)[3][3])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m[c * 4 + r], rows[r][c], 1e-6f) << "row " << r << " col " << c;
    EXPECT_EQ(m[3], 0.0f);
    EXPECT_EQ(m[12], 0.0f);
    EXPECT_EQ(m[15], 1.0f);
}

TEST(ScenePlayerMath, LookAtBasisOfKnownCameras)
{
    float m[16];
    Vec3C axis;
    look_at_basis(Vec3C(0, 0, 5), Vec3C(0, 0, 0), Vec3C(0, 1, 0), m, &axis);
    expect_rows(m, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    EXPECT_EQ(axis, Vec3C(0, 0, 1));

    // From +x towards the origin: f = (1,0,0), x = up x f = (0,0,-1), y = f x x = (0,1,0).
    look_at_basis(Vec3C(5, 0, 0), Vec3C(0, 0, 0), Vec3C(0, 1, 0), m, &axis);
    expect_rows(m, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}});

    EXPECT_FLOAT_EQ(roll_degrees(1.5707963705062866f), -90.0f);
    EXPECT_EQ(roll_degrees(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

bool orthonormal(const float m[16])
{
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            double dot = 0;
            for (int c = 0; c < 3; ++c) dot += double(m[c * 4 + a]) * m[c * 4 + b];
            if (std::fabs(dot - (a == b ? 1.0 : 0.0)) > 1e-5) return false;
        }
    return true;
}

TEST(ScenePlayerMath, DegenerateCamerasKeepAnOrthonormalFiniteBasis)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vec3C eye, centre;
    };
    const Case cases[] = {
        {"eye on the target", Vec3C(1, 2, 3), Vec3C(1, 2, 3)},
        {"looking down the up vector", Vec3C(0, 10, 0), Vec3C(0, 0, 0)},
        {"looking up the up vector", Vec3C(0, -4, 0), Vec3C(0, 4, 0)},
        {"a tiny distance", Vec3C(0, 0, 1e-30f), Vec3C(0, 0, 0)},
        {"NaN eye", Vec3C(nan, 0, 0), Vec3C(0, 0, 0)},
        {"far apart", Vec3C(3e38f, -3e38f, 3e38f), Vec3C(-3e38f, 3e38f, -3e38f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float m[16];
        Vec3C axis;
        look_at_basis(c.eye, c.centre, Vec3C(0, 1, 0), m, &axis);
        for (float v : m) EXPECT_TRUE(std::isfinite(v));
        EXPECT_TRUE(orthonormal(m));
    }
    float m[16];
    look_at_basis(Vec3C(1, 2, 3), Vec3C(1, 2, 3), Vec3C(0, 1, 0), m, nullptr);
    expect_rows(m, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
}

// A quarter turn about z: the draw rotates by its angle in degrees, negated, about its axis; the scale axis's
// conjugate turns back.
TEST(ScenePlayerMath, NodeTransformHoldsTheDrawsRotateArguments)
{
    const float h = std::sqrt(0.5f);
    const NodeTransformC t =
        node_transform(Vec3C(1, 2, 3), QuatC(0, 0, h, h), QuatC(0, 0, 0, 1), Vec3C(4, 5, 6));
    EXPECT_EQ(t.position, Vec3C(1, 2, 3));
    EXPECT_EQ(t.scale, Vec3C(4, 5, 6));
    EXPECT_NEAR(t.rotation.degrees, -90.0f, 1e-4f);
    EXPECT_NEAR(t.rotation.x, 0.0f, 1e-6f);
    EXPECT_NEAR(t.rotation.y, 0.0f, 1e-6f);
    EXPECT_NEAR(t.rotation.z, 1.0f, 1e-6f);
    // The identity: angle 0 about x.
    EXPECT_EQ(t.into_scale_axis.degrees, 0.0f);
    EXPECT_EQ(t.into_scale_axis.x, 1.0f);
    EXPECT_EQ(t.out_of_scale_axis.degrees, 0.0f);

    const NodeTransformC axis = node_transform(Vec3C(), QuatC(0, 0, 0, 1), QuatC(0, 0, h, h), Vec3C(1, 1, 1));
    EXPECT_NEAR(axis.into_scale_axis.degrees, -90.0f, 1e-4f);
    EXPECT_NEAR(axis.into_scale_axis.z, 1.0f, 1e-6f);
    EXPECT_NEAR(axis.out_of_scale_axis.degrees, -90.0f, 1e-4f);
    EXPECT_NEAR(axis.out_of_scale_axis.z, -1.0f, 1e-6f);
}

// Position (1, 2, 3), a quarter turn about z and scale (1, 2, 1) along a scale axis a quarter turn about z.
// A point goes through the scale axis's conjugate (+90 degrees: x to y, y to -x), the scale (y doubled) and
// the scale axis (-90 degrees), which together double x; then through the rotation (-90 degrees: x to -y,
// y to x) and the translation. So x maps to (0, -2, 0), y to (1, 0, 0), z stays, the origin goes to
// (1, 2, 3). Over a parent that doubles and moves by (10, 0, 0), each column doubles and the origin goes
// to (12, 4, 6).
TEST(ScenePlayerMath, NodeTransformMultipliesTheMatrixAsTheDrawsCallsDo)
{
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* name;
        QuatC rotation;
        float parent[16];
        float expected[16];
    };
    const Case cases[] = {
        {"over the identity",
         QuatC(0, 0, h, h),
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
         {0, -2, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
        {"over a parent",
         QuatC(0, 0, h, h),
         {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 0, 0, 1},
         {0, -4, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 12, 4, 6, 1}},
        // The axis keeps the quaternion's length 2; OpenGL normalises it.
        {"a rotation of length 2",
         QuatC(0, 0, 2 * h, 2 * h),
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
         {0, -2, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
        // An axis of length 1e-5 rotates nothing, as in Mesa: x still maps to (2, 0, 0).
        {"an axis too short to turn",
         QuatC(0, 0, 1e-5f * h, 1e-5f * h),
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
         {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float m[16];
        for (int i = 0; i < 16; ++i) m[i] = c.parent[i];
        multiply_node_transform(
            m, node_transform(Vec3C(1, 2, 3), c.rotation, QuatC(0, 0, h, h), Vec3C(1, 2, 1)));
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], c.expected[i], 1e-5f) << i;
    }
}

}  // namespace
