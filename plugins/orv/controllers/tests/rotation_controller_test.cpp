// Rotation controller: accumulating axis-angle steps, splitting whole turns, the quaternion tangent
// rule, slerp and the turning spline, and degenerate steps.
#include <gtest/gtest.h>

#include <cmath>

#include "plugins/orv/controllers/rotation_controller.h"

namespace {

struct Step {
    int time;
    Vec3C axis;
    float angle;
    int turns = 0;
};

void fill(RotationControllerC& c, std::initializer_list<Step> steps)
{
    for (const Step& s : steps) {
        RotationCtrlKeyC* key = c.add_key();
        key->set_time(s.time);
        key->set_axis(s.axis);
        key->set_angle(s.angle);
        key->set_turns(s.turns);
    }
    c.sort_keys();
}

// The rotation by `angle` about z.
QuatC about_z(double angle) { return QuatC(0, 0, float(std::sin(angle / 2)), float(std::cos(angle / 2))); }

// q and −q are one rotation; `same_rotation` accepts either.
void expect_quat(const QuatC& q, const QuatC& expected, float tolerance, const char* what = "",
                 bool same_rotation = false)
{
    const float dot = q.x * expected.x + q.y * expected.y + q.z * expected.z + q.w * expected.w;
    if (same_rotation && dot < 0)
        return expect_quat(QuatC(-q.x, -q.y, -q.z, -q.w), expected, tolerance, what);
    EXPECT_NEAR(q.x, expected.x, tolerance) << what;
    EXPECT_NEAR(q.y, expected.y, tolerance) << what;
    EXPECT_NEAR(q.z, expected.z, tolerance) << what;
    EXPECT_NEAR(q.w, expected.w, tolerance) << what;
}

const Vec3C kZ(0, 0, 1);

TEST(RotationController, AccumulatesStepsAndFlipsNegativeAngles)
{
    RotationControllerC c(2);
    fill(c, {{0, kZ, 1.0f}, {100, kZ, -0.5f}});
    c.prepare(true);
    EXPECT_EQ(c.get_key(1)->get_axis(), Vec3C(0, 0, -1));
    EXPECT_FLOAT_EQ(c.get_key(1)->get_angle(), 0.5f);
    expect_quat(c.get_key(0)->get_value(), about_z(1.0), 1e-6f);
    // 1.0 about z, then 0.5 about −z.
    expect_quat(c.get_key(1)->get_value(), about_z(0.5), 1e-6f);
    // Halfway between the two orientations.
    expect_quat(c.evaluate(50), about_z(0.75), 1e-5f);
    expect_quat(c.evaluate(-10), about_z(1.0), 1e-6f);
    expect_quat(c.evaluate(200), about_z(0.5), 1e-6f);
    expect_quat(RotationControllerC(4).evaluate(3), QuatC(0, 0, 0, 1), 0.0f);
}

TEST(RotationController, SplitsWholeTurnsOnlyWhenAsked)
{
    RotationControllerC reduced(4);
    fill(reduced, {{0, kZ, 7.0f}, {100, kZ, 7.0f}});
    reduced.prepare(true);
    // The first key is never split.
    EXPECT_FLOAT_EQ(reduced.get_key(0)->get_angle(), 7.0f);
    EXPECT_EQ(reduced.get_key(0)->get_turns(), 0);
    EXPECT_NEAR(reduced.get_key(1)->get_angle(), 0.7168147f, 1e-6f);
    EXPECT_EQ(reduced.get_key(1)->get_turns(), 1);

    RotationControllerC kept(4);
    fill(kept, {{0, kZ, 7.0f}, {100, kZ, 7.0f}});
    kept.prepare(false);
    EXPECT_FLOAT_EQ(kept.get_key(1)->get_angle(), 7.0f);
    EXPECT_EQ(kept.get_key(1)->get_turns(), 0);
}

TEST(RotationController, TangentsWithoutNeighboursAndBetweenThem)
{
    // Steps 0.4, 0.6, 0.8 about z, shape values 0. An end key with one neighbour uses one logarithm
    // twice (qa = qb) and fp = fn = 1, so k1 qa + k2 qb = 0: both tangents are its value. The middle
    // key: qa = (0,0,0.3,0), qb = (0,0,0.4,0), fp = fn = 1, k1 = k3 = 0.5, k2 = k4 = −0.5: both
    // tangents are its value (1.0 about z) times exp(0,0,−0.025,0), which is 0.95 about z.
    RotationControllerC c(4);
    fill(c, {{0, kZ, 0.4f}, {100, kZ, 0.6f}, {200, kZ, 0.8f}});
    c.prepare(true);
    expect_quat(c.get_key(0)->get_out_tangent(), about_z(0.4), 1e-6f);
    expect_quat(c.get_key(0)->get_in_tangent(), about_z(0.4), 1e-6f);
    expect_quat(c.get_key(2)->get_in_tangent(), about_z(1.8), 1e-6f);
    expect_quat(c.get_key(1)->get_out_tangent(), about_z(0.95), 1e-6f);
    expect_quat(c.get_key(1)->get_in_tangent(), about_z(0.95), 1e-6f);
}

TEST(RotationController, WrapTangentsTakeTheNeighboursTimesAsStored)
{
    // Before mode 3: the first key's neighbours are keys n − 1 (time 200) and 1 (time 100), not
    // shifted by the key range as the float rule would: s = 2 / (100 − 200), fp = 4, fn = −2, so
    // k1 = −1, k2 = −2, k3 = −1, k4 = −2 and both tangents are 0.4 about z times exp(0,0,−0.4,0):
    // −0.4 about z.
    RotationControllerC c(4);
    c.set_before_mode(3);
    c.set_after_mode(3);
    fill(c, {{0, kZ, 0.4f}, {100, kZ, 0.6f}, {200, kZ, 0.8f}});
    c.prepare(true);
    expect_quat(c.get_key(0)->get_out_tangent(), about_z(-0.4), 1e-6f);
    expect_quat(c.get_key(0)->get_in_tangent(), about_z(-0.4), 1e-6f);
    // After mode 3: previous key 1 (time 100), next key 0 (time 0): s = −0.02, fp = −2, fn = 4;
    // qa = (0,0,0.4,0) of the last key, qb = (0,0,0.2,0) of key 0; k1 = 2, k2 = 1, k3 = 2, k4 = 1:
    // both tangents are 1.8 about z times exp(0,0,0.5,0), which is 2.8 about z.
    expect_quat(c.get_key(2)->get_out_tangent(), about_z(2.8), 1e-5f);
    expect_quat(c.get_key(2)->get_in_tangent(), about_z(2.8), 1e-5f);
}

TEST(RotationController, TurnsCutTheStepIntoHalfTurns)
{
    // From the identity, 0.5 rad plus one whole turn about z: A ≈ 6.7831853, f ≈ 0.4631454.
    RotationControllerC c(4);
    fill(c, {{0, kZ, 0.0f}, {100, kZ, 0.5f, 1}});
    c.prepare(false);
    const double A = 0.5 + 6.2831853072;
    // Middle part at u = 0.5 (w = 0.5): turned by π + (A − 2π)/2.
    expect_quat(c.evaluate(50), about_z(std::fmod(3.1415926536 + (A - 6.2831853072) * 0.5, 6.2831853072)),
                1e-5f);
    // Just before f: close to a half turn about b's axis.
    expect_quat(c.evaluate(46), about_z(3.1415926536), 0.03f, "near a half turn", true);
    // Approaching 1: close to b's value; at b's time exactly b's value.
    expect_quat(c.evaluate(99), c.get_key(1)->get_value(), 0.06f, "near b", true);
    expect_quat(c.evaluate(100), c.get_key(1)->get_value(), 0.0f);
}

TEST(RotationController, TurnFreeStepKeepsItsDirection)
{
    // A step of 5 rad (more than half a turn) about z from the identity, turns 0, shape values 0. The
    // end keys' tangents are their values (one neighbour each). At u = 0.25: P follows b's axis to
    // 1.25 rad (half-angle 0.625); S = slerp(0.25, identity, 5 rad) takes the short way, to −0.3208 rad
    // (half-angle −0.160398); they are π/4 apart in half-angle, and slerp(2u(1 − u) = 0.375, P, S)
    // lies at half-angle 0.625 − 0.375·π/4.
    RotationControllerC c(4);
    fill(c, {{0, kZ, 0.0f}, {100, kZ, 5.0f}});
    c.prepare(false);
    expect_quat(c.evaluate(25), about_z(2 * (0.625 - 0.375 * 3.14159265358979 / 4)), 1e-5f);
}

TEST(RotationController, DegenerateStepsGiveNoNaN)
{
    struct Case {
        const char* what;
        Step second;
    };
    const Case cases[] = {
        {"zero axis", {100, Vec3C(0, 0, 0), 1.0f}},
        {"negative turns", {100, kZ, 0.0f, -1}},
        {"one whole turn and no angle (f = g)", {100, kZ, 0.0f, 1}},
        {"huge angle", {100, kZ, 3.0e38f}},
    };
    for (const Case& k : cases) {
        for (int type : {2, 4}) {
            RotationControllerC c(type);
            c.set_before_mode(3);
            c.set_after_mode(3);
            fill(c, {{0, kZ, 0.3f}, k.second, {100, kZ, 0.2f}});
            c.prepare(true);
            c.prepare(false);
            for (int tick = -50; tick <= 150; tick += 10) {
                const QuatC q = c.evaluate(tick);
                EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                            std::isfinite(q.w))
                    << k.what << " type " << type << " tick " << tick;
            }
        }
    }
}

}  // namespace
