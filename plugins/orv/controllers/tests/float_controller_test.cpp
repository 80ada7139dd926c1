// Float and 3-component controllers: evaluation over tables of keys, types, modes and ticks, the
// tangent rules of prepare, sorting, degenerate key ranges, and the curve they share with kit tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/anim_track.h"
#include "kit/track_key.h"
#include "plugins/orv/controllers/float_controller.h"
#include "plugins/orv/controllers/vector3_controller.h"

namespace {

struct Key {
    int time;
    float value;
    float ease_in = 0, ease_out = 0, tension = 0, continuity = 0, bias = 0;
};

// Fills a controller with the keys in the given order, then sorts and prepares it.
void fill(FloatControllerC& c, const std::vector<Key>& keys, bool prepare = true)
{
    for (const Key& k : keys) {
        FloatCtrlKeyC* key = c.add_key();
        key->set_time(k.time);
        key->set_value(k.value);
        key->set_ease_in(k.ease_in);
        key->set_ease_out(k.ease_out);
        key->set_tension(k.tension);
        key->set_continuity(k.continuity);
        key->set_bias(k.bias);
    }
    c.sort_keys();
    if (prepare) c.prepare();
}

const std::vector<Key> kRamp = {{0, 0}, {100, 10}};
const std::vector<Key> kPeak = {{0, 0}, {100, 10}, {200, 0}};
const std::vector<Key> kEasedRamp = {{0, 0, 0, 0.6f}, {100, 10, 0.6f, 0}};
const std::vector<Key> kSmallEases = {{0, 0, 0, 0.2f}, {100, 10, 0.3f, 0}};
const std::vector<Key> kTenseRamp = {{0, 0, 0, 0, 0.5f}, {100, 10, 0, 0, 0.5f}};

struct Case {
    const char* what;
    const std::vector<Key>* keys;
    int type, before, after, tick;
    float expected;
};

// Expected values worked by hand: the linear blend, the range modes' remainder, the ease curve and the
// Hermite weights (h0..h3 at u = 0.25: 0.84375, 0.15625, 0.140625, -0.046875; at 0.5: 0.5, 0.5,
// 0.125, -0.125).
const Case kCases[] = {
    {"linear middle", &kRamp, 2, 1, 1, 50, 5.0f},
    {"hold before", &kRamp, 2, 1, 1, -20, 0.0f},
    {"hold after", &kRamp, 2, 1, 1, 130, 10.0f},
    {"last key's own tick", &kRamp, 2, 1, 1, 100, 10.0f},
    {"wrap after", &kRamp, 2, 2, 2, 130, 3.0f},
    {"wrap before", &kRamp, 2, 2, 2, -20, 8.0f},
    {"wrap at the last key starts over", &kRamp, 2, 2, 2, 100, 0.0f},
    {"wrap a whole range before", &kRamp, 2, 2, 2, -100, 10.0f},
    {"wrap twice after", &kRamp, 2, 3, 3, 250, 5.0f},
    {"unknown mode holds", &kRamp, 2, 7, 0, 130, 10.0f},
    {"two-key tcb middle", &kRamp, 4, 1, 1, 50, 5.0f},
    {"two-key tcb quarter", &kRamp, 4, 1, 1, 25, 2.5f},
    {"two-key tension 0.5", &kTenseRamp, 4, 1, 1, 25, 2.03125f},
    {"eases scaled to 0.5, first part", &kEasedRamp, 2, 1, 1, 25, 1.25f},
    {"eases scaled to 0.5, middle", &kEasedRamp, 2, 1, 1, 50, 5.0f},
    {"eases scaled to 0.5, last part", &kEasedRamp, 2, 1, 1, 75, 8.75f},
    {"ease 0.2/0.3 in the ease-out part", &kSmallEases, 2, 1, 1, 10, 10.0f / 30.0f},
    {"ease 0.2/0.3 in the flat part", &kSmallEases, 2, 1, 1, 50, 16.0f / 3.0f},
    {"ease 0.2/0.3 in the ease-in part", &kSmallEases, 2, 1, 1, 90, 10.0f - 2.0f / 9.0f},
    {"three keys, start rule", &kPeak, 4, 1, 1, 50, 6.875f},
    {"three keys, end rule", &kPeak, 4, 1, 1, 150, 6.875f},
    {"after mode 3 joins the last key across the wrap", &kPeak, 4, 1, 3, 150, 5.0f},
    {"after mode 3 wraps the tick", &kPeak, 4, 1, 3, 250, 6.875f},
    {"before mode 3 joins the first key across the wrap", &kPeak, 4, 3, 1, 50, 5.0f},
    {"after mode 2 keeps the end rule", &kPeak, 4, 1, 2, 150, 6.875f},
    {"Hermite with the tangents as they stand", &kRamp, 0, 1, 1, 25, 1.5625f},
};

TEST(FloatController, EvaluatesTheCases)
{
    for (const Case& c : kCases) {
        FloatControllerC controller(c.type);
        controller.set_before_mode(c.before);
        controller.set_after_mode(c.after);
        fill(controller, *c.keys);
        EXPECT_NEAR(controller.evaluate(c.tick), c.expected, 1e-5f) << c.what;
    }
}

TEST(FloatController, TangentRules)
{
    // Two keys: the two-key rule, 10·(1 − tension).
    FloatControllerC two(4);
    fill(two, kTenseRamp);
    EXPECT_FLOAT_EQ(two.get_key(0)->get_out_tangent(), 5.0f);
    EXPECT_FLOAT_EQ(two.get_key(1)->get_in_tangent(), 5.0f);
    EXPECT_FLOAT_EQ(two.get_key(0)->get_in_tangent(), 0.0f);

    // Three keys: smooth middle (0), start rule (3·10 − 0)/2, end rule (3·(−10) − 0)/2.
    FloatControllerC three(4);
    fill(three, kPeak);
    EXPECT_FLOAT_EQ(three.get_key(1)->get_in_tangent(), 0.0f);
    EXPECT_FLOAT_EQ(three.get_key(1)->get_out_tangent(), 0.0f);
    EXPECT_FLOAT_EQ(three.get_key(0)->get_out_tangent(), 15.0f);
    EXPECT_FLOAT_EQ(three.get_key(2)->get_in_tangent(), -15.0f);

    // Linear controllers are not prepared.
    FloatControllerC linear(2);
    fill(linear, kPeak);
    EXPECT_EQ(linear.get_key(0)->get_out_tangent(), 0.0f);
}

TEST(FloatController, EmptyOneKeyAndKeyAccess)
{
    FloatControllerC c(4);
    EXPECT_EQ(c.evaluate(10), 0.0f);
    EXPECT_EQ(c.get_first_time(), 0);
    EXPECT_EQ(c.get_last_time(), 0);
    EXPECT_EQ(c.get_before_mode(), 1);
    EXPECT_EQ(c.get_after_mode(), 1);
    fill(c, {{40, 2.5f}});
    EXPECT_EQ(c.evaluate(-1000), 2.5f);
    EXPECT_EQ(c.evaluate(40), 2.5f);
    EXPECT_EQ(c.get_key(1), nullptr);
    EXPECT_EQ(c.get_key(-1), nullptr);

    // remove_key hands the key over without releasing it.
    FloatCtrlKeyC* key = c.get_key(0);
    c.remove_key(0);
    EXPECT_EQ(c.get_key_count(), 0);
    delete key;
}

TEST(FloatController, SortedKeysAddedOutOfOrder)
{
    FloatControllerC c(2);
    fill(c, {{100, 10}, {0, 0}});
    EXPECT_EQ(c.get_first_time(), 0);
    EXPECT_EQ(c.get_last_time(), 100);
    EXPECT_NEAR(c.evaluate(50), 5.0f, 1e-6f);
}

TEST(FloatController, DegenerateKeyRanges)
{
    // Keys that share one time leave no range to wrap into: the end keys hold, and nothing is NaN.
    FloatControllerC c(4);
    c.set_before_mode(3);
    c.set_after_mode(3);
    fill(c, {{50, 1}, {50, 2}, {50, 3}});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(c.get_key(i)->get_in_tangent()));
        EXPECT_TRUE(std::isfinite(c.get_key(i)->get_out_tangent()));
    }
    EXPECT_EQ(c.evaluate(10), c.get_key(0)->get_value());
    EXPECT_EQ(c.evaluate(90), c.get_key(2)->get_value());

    // Ticks and times at the ends of the int range wrap without overflowing.
    FloatControllerC wide(2);
    wide.set_before_mode(2);
    wide.set_after_mode(2);
    fill(wide, {{-2147483647 - 1, 0}, {2147483647, 1}});
    EXPECT_TRUE(std::isfinite(wide.evaluate(0)));
}

TEST(FloatController, SameCurveAsAKitTrackOfSmoothKeys)
{
    // The ease, Hermite and tangent rules are the track's: a controller of type 4 and a float track of
    // smooth keys with the same shape values give the same curve, bit for bit.
    const std::vector<Key> keys = {{0, 1, 0, 0.3f, 0.2f, 0.1f, -0.4f},
                                   {70, -3, 0.4f, 0.1f, -0.5f, 0.3f, 0.2f},
                                   {150, 4, 0.2f, 0.5f, 0.3f, -0.2f, 0.6f},
                                   {260, 2, 0.1f, 0, 0, 0.7f, -0.1f}};
    for (int mode : {1, 2, 3}) {
        FloatControllerC controller(4);
        controller.set_before_mode(mode);
        controller.set_after_mode(mode);
        fill(controller, keys);
        AnimTrackC* track = AnimTrackC::create_new(AnimTrackC::kTypeFloat);
        track->set_before_mode(mode);
        track->set_after_mode(mode);
        for (const Key& k : keys) {
            TrackKeyC* key = track->add_key(k.time);
            key->values()[0] = k.value;
            key->set_ease_in(k.ease_in);
            key->set_ease_out(k.ease_out);
            key->set_tension(k.tension);
            key->set_continuity(k.continuity);
            key->set_bias(k.bias);
        }
        track->prepare_tangents();
        for (int tick = -300; tick <= 600; tick += 7) {
            float expected = 0;
            track->get_float(&expected, tick);
            EXPECT_EQ(controller.evaluate(tick), expected) << "mode " << mode << " tick " << tick;
        }
        release_object(track);
    }
}

TEST(FloatController, LinearTypeInterpolatesEverySegmentWhereATrackHolds)
{
    // A track chooses per key, and a hold key keeps its value over its segment; a controller has no
    // hold kind and one interpolation type for every segment.
    AnimTrackC* track = AnimTrackC::create_new(AnimTrackC::kTypeFloat);
    TrackKeyC* k0 = track->add_key(0);
    TrackKeyC* k1 = track->add_key(100);
    k0->values()[0] = 0;
    k1->values()[0] = 10;
    k0->set_flags(TrackKeyC::kFlagHold);
    k1->set_flags(TrackKeyC::kFlagHold);
    track->prepare_tangents();
    float held = -1;
    track->get_float(&held, 50);
    EXPECT_EQ(held, 0.0f);
    release_object(track);

    FloatControllerC controller(2);
    fill(controller, kRamp);
    EXPECT_NEAR(controller.evaluate(50), 5.0f, 1e-6f);
}

TEST(FloatController, UnpreparedTcbUsesZeroTangents)
{
    FloatControllerC c(4);
    fill(c, kRamp, false);
    // h1 · 10 at u = 0.25.
    EXPECT_NEAR(c.evaluate(25), 1.5625f, 1e-6f);
}

TEST(Vector3Controller, ComponentsShareOneEasedFraction)
{
    Vector3ControllerC c(2);
    Vector3CtrlKeyC* a = c.add_key();
    a->set_value(Vec3C(0, 10, -4));
    a->set_ease_out(0.6f);
    Vector3CtrlKeyC* b = c.add_key();
    b->set_time(100);
    b->set_value(Vec3C(10, 20, 4));
    b->set_ease_in(0.6f);
    c.sort_keys();
    c.prepare();
    // u = 0.25 eases to 0.125.
    const Vec3C v = c.evaluate(25);
    EXPECT_NEAR(v.x, 1.25f, 1e-5f);
    EXPECT_NEAR(v.y, 11.25f, 1e-5f);
    EXPECT_NEAR(v.z, -3.0f, 1e-5f);
    EXPECT_EQ(Vector3ControllerC(4).evaluate(5), Vec3C(0, 0, 0));
}

TEST(Vector3Controller, TangentsPerComponent)
{
    // The float peak on x, its negation on y and a constant z.
    Vector3ControllerC c(4);
    const float xs[] = {0, 10, 0};
    for (int i = 0; i < 3; ++i) {
        Vector3CtrlKeyC* key = c.add_key();
        key->set_time(100 * i);
        key->set_value(Vec3C(xs[i], -xs[i], 7));
    }
    c.prepare();
    EXPECT_FLOAT_EQ(c.get_key(0)->get_out_tangent().x, 15.0f);
    EXPECT_FLOAT_EQ(c.get_key(0)->get_out_tangent().y, -15.0f);
    EXPECT_FLOAT_EQ(c.get_key(2)->get_in_tangent().x, -15.0f);
    const Vec3C v = c.evaluate(50);
    EXPECT_NEAR(v.x, 6.875f, 1e-5f);
    EXPECT_NEAR(v.y, -6.875f, 1e-5f);
    EXPECT_NEAR(v.z, 7.0f, 1e-5f);
}

}  // namespace
