// Keyframe tracks: evaluation (range modes, hold, linear, Hermite, ease), tangent rules and their order,
// key edits, typed getters, undo and edit-log notes. Expected values are worked by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "host/host_edit_log.h"
#include "kit/anim_track.h"
#include "kit/rgba.h"
#include "kit/tests/track_fixture.h"
#include "kit/track_key.h"
#include "kit/vec2.h"
#include "kit/vec3.h"

namespace {

using namespace track_test;

struct EvalCase {
    const char* what;
    std::vector<KeyRow> keys;
    int before, after;
    int tick;
    float expected;
};

TEST(AnimTrack, Evaluation)
{
    const std::vector<KeyRow> ramp = {{0, 0, L}, {100, 10, L}};
    const std::vector<KeyRow> hill = {{0, 0, S}, {100, 10, S}, {200, 0, S}};
    const EvalCase cases[] = {
        {"no keys", {}, 1, 1, 50, 0},
        {"one key", {{40, 3, S}}, 2, 2, -500, 3},
        {"linear middle", ramp, 1, 1, 50, 5},
        {"linear near end", ramp, 1, 1, 99, 9.9f},
        {"hold before", ramp, 1, 1, -20, 0},
        {"hold after", ramp, 1, 1, 130, 10},
        {"last key time", ramp, 1, 1, 100, 10},
        {"unknown mode holds", ramp, 7, 0, -20, 0},
        {"wrap after", ramp, 2, 2, 130, 3},
        {"wrap before", ramp, 2, 2, -20, 8},
        {"wrap at last key", ramp, 2, 2, 100, 0},
        {"wrap at first key", ramp, 2, 2, 0, 0},
        {"wrap after twice round", ramp, 2, 2, 250, 5},
        {"wrap before twice round", ramp, 2, 2, -150, 5},
        {"wrap before onto last key", ramp, 2, 2, -100, 10},
        {"mode 3 wraps too", ramp, 3, 3, 130, 3},
        {"wrap before only", ramp, 2, 1, 130, 10},
        // INT_MIN rem 100 is -48: tick 52.
        {"far outside, no overflow", ramp, 2, 2, INT_MIN, 5.2f},
        // Hold segments keep the start key up to (not including) the next key.
        {"hold start", {{0, 0, H}, {100, 10, L}}, 1, 1, 99, 0},
        {"hold reaches next key", {{0, 0, H}, {100, 10, L}}, 1, 1, 100, 10},
        {"linear into hold is straight", {{0, 0, L}, {100, 10, H}}, 1, 1, 50, 5},
        // Smooth keys (0,0), (100,10), (200,0): out of key 0 is 15 (start rule), key 1 flat, in of key 2
        // -15 (end rule); at u = 0.5: 0.5*10 + 0.125*15 = 6.875.
        {"smooth hill at 50", hill, 1, 1, 50, 6.875f},
        {"smooth hill at 150", hill, 1, 1, 150, 6.875f},
        // u = 0.25: h1 = 0.15625, h2 = 0.140625: 1.5625 + 2.109375.
        {"smooth hill at 25", hill, 1, 1, 25, 3.671875f},
        // Linear then smooth: out of key 0 = (30 - 0)/2 = 15, in of key 1 = (30 - 15)/2 = 7.5;
        // a Hermite segment: 5 + 0.125*15 - 0.125*7.5.
        {"linear into smooth is Hermite", {{0, 0, L}, {100, 10, S}}, 1, 1, 50, 5.9375f},
        // Ease 0.6 + 0.6 is scaled to 0.5 + 0.5, k = 1: u = 0.25 -> 2*0.0625.
        {"ease scaled, start",
         {{0, 0, L, 0, 0, 0, 0, 0.6f}, {100, 10, L, 0, 0, 0, 0.6f, 0}},
         1,
         1,
         25,
         1.25f},
        {"ease scaled, middle", {{0, 0, L, 0, 0, 0, 0, 0.6f}, {100, 10, L, 0, 0, 0, 0.6f, 0}}, 1, 1, 50, 5},
        {"ease scaled, end", {{0, 0, L, 0, 0, 0, 0, 0.6f}, {100, 10, L, 0, 0, 0, 0.6f, 0}}, 1, 1, 75, 8.75f},
        // Ease out 0.2 of the start key, ease in 0.3 of the end key: k = 1/1.5.
        {"ease in the acceleration",
         {{0, 0, L, 0, 0, 0, 0, 0.2f}, {100, 10, L, 0, 0, 0, 0.3f, 0}},
         1,
         1,
         10,
         10.0f / 30},
        {"ease in the glide",
         {{0, 0, L, 0, 0, 0, 0, 0.2f}, {100, 10, L, 0, 0, 0, 0.3f, 0}},
         1,
         1,
         50,
         10 * 0.8f / 1.5f},
        {"ease in the braking",
         {{0, 0, L, 0, 0, 0, 0, 0.2f}, {100, 10, L, 0, 0, 0, 0.3f, 0}},
         1,
         1,
         90,
         10 * (1 - 0.01f / 0.45f)},
        // The ease of the wrong ends (ease in of the start key, ease out of the end key) is not used.
        {"ease of the other ends unused",
         {{0, 0, L, 0, 0, 0, 0.9f, 0}, {100, 10, L, 0, 0, 0, 0, 0.9f}},
         1,
         1,
         25,
         2.5f},
    };
    for (const EvalCase& c : cases) {
        TrackFixture f(c.keys, c.before, c.after);
        EXPECT_NEAR(f.at(c.tick), c.expected, 1e-4f) << c.what;
    }
}

struct TangentCase {
    const char* what;
    std::vector<KeyRow> keys;
    int before, after;
    // in and out tangent of every key
    std::vector<float> in, out;
};

TEST(AnimTrack, TangentRules)
{
    const TangentCase cases[] = {
        // Two smooth keys: (p1 - p0)(1 - T), whatever the modes.
        {"two smooth keys", {{0, 0, S, 0.5f}, {100, 10, S, -1}}, 3, 3, {0, 20}, {5, 0}},
        // Inner key, even spacing: in = out = 0.5*(10 + 20) = 15; start rule (30 - 15)/2 = 7.5; end
        // rule (60 - 15)/2 = 22.5.
        {"even spacing", {{0, 0, S}, {100, 10, S}, {200, 30, S}}, 1, 1, {0, 15, 22.5f}, {7.5f, 15, 0}},
        // Tension, continuity and bias 0.5 on the inner key: tm = 0.25,
        // in = 0.25*0.5*1.5*10 + 0.25*1.5*0.5*20 = 5.625, out = 0.25*1.5*1.5*10 + 0.25*0.5*0.5*20 = 6.875.
        {"tension continuity bias",
         {{0, 0, S}, {100, 10, S, 0.5f, 0.5f, 0.5f}, {200, 30, S}},
         1,
         1,
         {0, 5.625f, 26.5625f},
         {12.1875f, 6.875f, 0}},
        // Uneven spacing: half = 150, fp = 2/3, fn = 4/3: in = 10, out = 20.
        {"uneven spacing", {{0, 0, S}, {100, 10, S}, {300, 30, S}}, 1, 1, {0, 10, 20}, {10, 20, 0}},
        // Negative continuity: weights use |C| = 0.5 (fp = 5/6, fn = 7/6), the blend the signed C.
        {"negative continuity",
         {{0, 0, S}, {100, 10, S, 0, -0.5f}, {300, 30, S}},
         1,
         1,
         {0, 6.25f + 25.0f / 6, (60 - (35.0f / 12 + 17.5f)) / 2},
         {(30 - (6.25f + 25.0f / 6)) / 2, 35.0f / 12 + 17.5f, 0}},
        // Mode 3 first key: previous key n-2 at 200, next key 1 at 100: tn -> 400, tp -> -100, half = 250,
        // fp = 0.4, fn = 1.6, d0 = -30, d1 = 10: in = -6 + 2, out = -24 + 8.
        {"first key across the wrap",
         {{0, 0, S}, {100, 10, S}, {200, 30, S}, {300, 0, S}},
         3,
         1,
         {-4, 15, -5, -42.5f},
         {-16, 15, -5, 0}},
        // The same keys, held before: start rule (30 - 15)/2.
        {"first key held",
         {{0, 0, S}, {100, 10, S}, {200, 30, S}, {300, 0, S}},
         1,
         1,
         {0, 15, -5, -42.5f},
         {7.5f, 15, -5, 0}},
        // Mode 3 last key: previous 200, next key 1 at 100 -> 400: half = 100, fp = fn = 1,
        // d0 = -30, d1 = 10: in = out = -10.
        {"last key across the wrap",
         {{0, 0, S}, {100, 10, S}, {200, 30, S}, {300, 0, S}},
         1,
         3,
         {0, 15, -5, -10},
         {7.5f, 15, -5, -10}},
        // A linear key between smooth ones: step 5 gives its out by the start rule ((3*(0 - 10) - 0)/2),
        // step 6 key 0's out ((3*10 - 0)/2), step 7 its in by the end rule ((30 - 15)/2), step 8 the last
        // key's in ((3*(0 - 10) + 15)/2).
        {"linear key between smooth ones",
         {{0, 0, S}, {100, 10, L}, {200, 0, S}},
         1,
         1,
         {0, 7.5f, -7.5f},
         {15, -15, 0}},
    };
    for (const TangentCase& c : cases) {
        TrackFixture f(c.keys, c.before, c.after);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_NEAR(f.in(int(i)), c.in[i], 1e-4f) << c.what << " key " << i;
            EXPECT_NEAR(f.out(int(i)), c.out[i], 1e-4f) << c.what << " key " << i;
        }
    }
}

TEST(AnimTrack, TangentsDependOnWhatEarlierPreparationsLeft)
{
    // Linear then smooth: the start rule reads the smooth key's in tangent before the end rule renews it.
    TrackFixture f({{0, 0, L}, {100, 10, S}});
    EXPECT_NEAR(f.out(0), 15, 1e-5f);
    EXPECT_NEAR(f.in(1), 7.5f, 1e-5f);
    f.track->prepare_tangents();
    EXPECT_NEAR(f.out(0), 11.25f, 1e-5f);  // (30 - 7.5)/2
    EXPECT_NEAR(f.in(1), 9.375f, 1e-5f);   // (30 - 11.25)/2
    EXPECT_NEAR(f.at(50), 5 + 0.125f * 11.25f - 0.125f * 9.375f, 1e-5f);
}

TEST(AnimTrack, ModeThreeChangesTheCurveNearTheWrap)
{
    // With the first key's tangents across the wrap (out -16, see TangentRules), at u = 0.5:
    // 0.5*10 + 0.125*(-16) - 0.125*15.
    TrackFixture wrapped({{0, 0, S}, {100, 10, S}, {200, 30, S}, {300, 0, S}}, 3, 3);
    EXPECT_NEAR(wrapped.at(50), 1.125f, 1e-4f);
    EXPECT_NEAR(wrapped.at(350), 1.125f, 1e-4f);
    // Last key in -10, key 2 out -5: 15 + 0.125*(-5) - 0.125*(-10).
    EXPECT_NEAR(wrapped.at(250), 15.625f, 1e-4f);
    TrackFixture held({{0, 0, S}, {100, 10, S}, {200, 30, S}, {300, 0, S}}, 2, 2);
    EXPECT_NEAR(held.at(350), 4.0625f, 1e-4f);
}

TEST(AnimTrack, SharedTimesGiveFiniteValues)
{
    struct SharedCase {
        const char* what;
        std::vector<KeyRow> keys;
        int before, after, tick;
        float expected;
    };
    const SharedCase cases[] = {
        {"first and last at one time, wrap before", {{100, 5, S}, {100, 7, S}}, 2, 2, 0, 5},
        {"first and last at one time, wrap after", {{100, 5, S}, {100, 7, S}}, 3, 3, 200, 7},
        {"first and last at one time, at it", {{100, 5, L}, {100, 7, L}}, 2, 2, 100, 7},
        {"three keys at one time, mode 3", {{50, 1, S}, {50, 2, S}, {50, 3, S}}, 3, 3, 10, 1},
        {"three keys at one time, after", {{50, 1, S}, {50, 2, S}, {50, 3, S}}, 3, 3, 60, 3},
        {"inner neighbours at one time", {{0, 0, S}, {100, 10, S}, {100, 20, S}, {200, 0, S}}, 1, 1, 100, 20},
    };
    for (const SharedCase& c : cases) {
        TrackFixture f(c.keys, c.before, c.after);
        for (int i = 0; i < f.track->get_key_count(); ++i) {
            EXPECT_TRUE(std::isfinite(f.in(i)) && std::isfinite(f.out(i))) << c.what << " key " << i;
        }
        EXPECT_NEAR(f.at(c.tick), c.expected, 1e-5f) << c.what;
        int whole = -1;
        f.track->get_int(&whole, c.tick);
        EXPECT_EQ(whole, int(c.expected)) << c.what;
        for (int tick = -300; tick <= 300; tick += 7)
            EXPECT_TRUE(std::isfinite(f.at(tick))) << c.what << " at " << tick;
    }
}

TEST(AnimTrack, AddKeyKeepsTheCurveAndPicksFlagsByType)
{
    TrackFixture f({{0, 0, L}, {100, 10, L}});
    TrackKeyC* key = f.track->add_key(50);
    ASSERT_EQ(f.track->get_key_count(), 3);
    EXPECT_EQ(f.track->get_key(1), key);
    EXPECT_EQ(key->get_flags(), TrackKeyC::kFlagSmooth);
    float value = -1;
    key->get_values(&value);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FLOAT_EQ(f.at(50), 5);

    AnimTrackC* integer = AnimTrackC::create_new(AnimTrackC::kTypeInt);
    TrackKeyC* first = integer->add_key(30);
    EXPECT_EQ(first->get_flags(), TrackKeyC::kFlagHold);
    const float three = 3;
    first->set_values(&three);
    TrackKeyC* second = integer->add_key(70);
    EXPECT_EQ(second->get_flags(), TrackKeyC::kFlagHold);
    second->get_values(&value);
    EXPECT_EQ(value, 3);
    integer->release();

    for (int type : {AnimTrackC::kTypeVec2, AnimTrackC::kTypeVec3, AnimTrackC::kTypeColor}) {
        AnimTrackC* track = AnimTrackC::create_new(type);
        EXPECT_EQ(track->add_key(0)->get_flags(), TrackKeyC::kFlagSmooth) << type;
        track->release();
    }
}

TEST(AnimTrack, TypesAndChannelCounts)
{
    const int channels[] = {0, 1, 1, 2, 3, 4};
    for (int type = 0; type <= 5; ++type) {
        AnimTrackC* track = AnimTrackC::create_new(type);
        EXPECT_EQ(track->get_track_type(), type);
        EXPECT_EQ(track->get_channel_count(), channels[type]);
        EXPECT_EQ(track->get_before_mode(), 1);
        EXPECT_EQ(track->get_after_mode(), 1);
        track->set_track_type(9);  // stored, count unchanged
        EXPECT_EQ(track->get_track_type(), 9);
        EXPECT_EQ(track->get_channel_count(), channels[type]);
        track->release();
    }
    AnimTrackC* color = AnimTrackC::create_new(AnimTrackC::kTypeColor);
    AnimTrackC* plain = static_cast<AnimTrackC*>(color->create());
    EXPECT_EQ(plain->get_track_type(), 0);
    EXPECT_EQ(plain->get_channel_count(), 0);
    plain->release();
    color->release();
}

TEST(AnimTrack, TypedGetters)
{
    AnimTrackC* color = AnimTrackC::create_new(AnimTrackC::kTypeColor);
    const float c0[4] = {0, 0.2f, 0.4f, 1}, c1[4] = {1, 0.4f, 0, 0};
    TrackKeyC* k0 = color->add_key(0);
    TrackKeyC* k1 = color->add_key(100);
    k0->set_values(c0);
    k1->set_values(c1);
    k0->set_flags(TrackKeyC::kFlagLinear);
    k1->set_flags(TrackKeyC::kFlagLinear);
    RgbaC rgba(0, 0, 0, 0);
    color->get_color(&rgba, 50);
    EXPECT_FLOAT_EQ(rgba.r, 0.5f);
    EXPECT_FLOAT_EQ(rgba.g, 0.3f);
    EXPECT_FLOAT_EQ(rgba.b, 0.2f);
    EXPECT_FLOAT_EQ(rgba.a, 0.5f);
    Vec3C v3;
    color->get_vec3(&v3, 100);
    EXPECT_EQ(v3.x, 1);
    EXPECT_FLOAT_EQ(v3.y, 0.4f);
    EXPECT_EQ(v3.z, 0);
    Vec2C v2;
    color->get_vec2(&v2, 0);
    EXPECT_EQ(v2.x, 0);
    EXPECT_FLOAT_EQ(v2.y, 0.2f);
    float all[4];
    color->evaluate(all, 25);
    EXPECT_FLOAT_EQ(all[3], 0.75f);
    color->release();

    // A narrower track fills the rest of a wider result with zeros.
    TrackFixture f({{0, 2, L}});
    f.track->get_color(&rgba, 0);
    EXPECT_EQ(rgba.r, 2);
    EXPECT_EQ(rgba.g, 0);
    EXPECT_EQ(rgba.b, 0);
    EXPECT_EQ(rgba.a, 0);
}

TEST(AnimTrack, IntegerTruncationIsDefinedForEveryValue)
{
    struct IntCase {
        float value;
        int expected;
    };
    const IntCase cases[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {0.5f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e20f, INT_MAX},
        {-1e20f, INT_MIN},
        {std::numeric_limits<float>::infinity(), INT_MAX},
    };
    for (const IntCase& c : cases) {
        TrackFixture f({{0, c.value, H}}, 1, 1, AnimTrackC::kTypeInt);
        int got = 12345;
        f.track->get_int(&got, 0);
        EXPECT_EQ(got, c.expected) << c.value;
    }
}

TEST(AnimTrack, RangeOfValuesAndTimes)
{
    TrackFixture f({{20, 3, L}, {-10, -2, L}, {40, 7, L}});
    EXPECT_EQ(f.track->get_min_value(), -2);
    EXPECT_EQ(f.track->get_max_value(), 7);
    EXPECT_EQ(f.track->get_first_key_time(), -10);
    EXPECT_EQ(f.track->get_last_key_time(), 40);
    EXPECT_EQ(f.track->find_key(20), f.track->get_key(1));
    EXPECT_EQ(f.track->find_key(21), nullptr);
    EXPECT_EQ(f.track->get_key(3), nullptr);
    EXPECT_EQ(f.track->get_key(-1), nullptr);

    TrackFixture empty({});
    EXPECT_EQ(empty.track->get_min_value(), 0);
    EXPECT_EQ(empty.track->get_max_value(), 0);
    EXPECT_EQ(empty.track->get_first_key_time(), 0);
    EXPECT_EQ(empty.track->get_last_key_time(), 0);

    TrackFixture none({{0, 5, L}}, 1, 1, AnimTrackC::kTypeNone);
    EXPECT_EQ(none.track->get_min_value(), 0);
    EXPECT_EQ(none.track->get_max_value(), 0);
}

TEST(AnimTrack, EditLogRecordsKeysAndNotesEdits)
{
    TrackFixture f({{0, 0, S}, {100, 10, S}});
    HostEditLogC log;
    f.track->set_edit_log(&log);

    // Preparing tangents snapshots every key first and gives each its own log back.
    f.track->prepare_tangents();
    ASSERT_EQ(log.get_count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(log.get_kind(i), HostEditLogC::kSnapshot);
        EXPECT_EQ(log.get_object(i)->get_original(), f.track->get_key(i));
        EXPECT_EQ(f.track->get_key(i)->get_edit_log(), nullptr);
    }

    // add_key: a snapshot of each of the three keys while preparing, then the note "added".
    TrackKeyC* added = f.track->add_key(50);
    ASSERT_EQ(log.get_count(), 6);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(log.get_kind(i), HostEditLogC::kSnapshot);
    EXPECT_EQ(log.get_kind(5), HostEditLogC::kAdded);
    EXPECT_EQ(log.get_object(5), added);

    f.track->delete_key(1);
    ASSERT_EQ(log.get_count(), 7);
    EXPECT_EQ(log.get_kind(6), HostEditLogC::kRemoved);
    EXPECT_EQ(log.get_object(6), added);
    EXPECT_TRUE(log.owns(6));
    EXPECT_EQ(f.track->get_key_count(), 2);
    f.track->set_edit_log(nullptr);
}

TEST(AnimTrack, DeleteWithoutLogHandsTheKeyToTheCaller)
{
    TrackFixture f({{0, 0, L}, {100, 10, L}, {200, 20, L}});
    TrackKeyC* key = f.track->get_key(1);
    f.track->delete_key(1);
    EXPECT_EQ(f.track->get_key_count(), 2);
    EXPECT_EQ(f.track->get_key(1)->get_time(), 200);
    EXPECT_EQ(key->get_time(), 100);
    key->release();
    f.track->delete_key(2);
    EXPECT_EQ(f.track->get_key_count(), 2);
}

TEST(AnimTrack, UndoSnapshotsShareAndDuplicatesOwn)
{
    TrackFixture f({{0, 0, L}, {100, 10, L}}, 2, 3, AnimTrackC::kTypeVec3);
    TrackKeyC* first = f.track->get_key(0);

    HostEditLogC log;
    f.track->begin_edit(&log);
    ASSERT_EQ(log.get_count(), 1);
    AnimTrackC* snapshot = static_cast<AnimTrackC*>(log.get_object(0));
    EXPECT_EQ(snapshot->get_original(), f.track);
    EXPECT_EQ(snapshot->get_key(0), first);
    EXPECT_EQ(snapshot->get_before_mode(), 2);
    EXPECT_EQ(snapshot->get_after_mode(), 3);
    EXPECT_EQ(snapshot->get_track_type(), AnimTrackC::kTypeVec3);
    EXPECT_EQ(snapshot->get_channel_count(), 0);  // the channel count is not restored
    f.track->set_edit_log(nullptr);

    EditObjectI* direct = f.track->snapshot();
    direct->release();
    EXPECT_EQ(first->get_time(), 0);
    Vec3C v;
    f.track->get_vec3(&v, 50);
    EXPECT_FLOAT_EQ(v.z, 5);

    AnimTrackC* copy = static_cast<AnimTrackC*>(f.track->duplicate());
    EXPECT_EQ(copy->get_original(), nullptr);
    EXPECT_EQ(copy->get_channel_count(), 3);
    EXPECT_EQ(copy->get_before_mode(), 2);
    ASSERT_EQ(copy->get_key_count(), 2);
    EXPECT_NE(copy->get_key(0), first);
    EXPECT_EQ(copy->get_key(0)->get_original(), nullptr);
    copy->get_vec3(&v, 50);
    EXPECT_FLOAT_EQ(v.y, 5);
    copy->release();
    f.track->get_vec3(&v, 50);
    EXPECT_FLOAT_EQ(v.x, 5);

    // Undo puts the modes and keys back; the channel count stays the live track's.
    f.track->set_before_mode(1);
    f.track->set_after_mode(1);
    f.track->restore(snapshot);
    EXPECT_EQ(f.track->get_before_mode(), 2);
    EXPECT_EQ(f.track->get_after_mode(), 3);
    EXPECT_EQ(f.track->get_channel_count(), 3);
    EXPECT_EQ(f.track->get_key(0), first);
}

}  // namespace
