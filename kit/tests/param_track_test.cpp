// Animated parameters: keyed set_value writes keys into the real track, keyed get_value evaluates it and
// clamps the result, and the static value stays independent of the keys.
#include <gtest/gtest.h>

#include <vector>

#include "kit/anim_track.h"
#include "kit/color_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/track_key.h"
#include "kit/vec2_param.h"
#include "kit/vec3_param.h"

namespace {

// One point in time with a value per channel; the vector's size gives the channel count.
struct Sample {
    int time;
    std::vector<float> value;
};

struct KeyedCase {
    const char* what;
    ParameterI* (*make)();
    std::vector<Sample> sets;      // set_value_floats in this order
    std::vector<Sample> expected;  // get_value_floats afterwards
    // Sets at a time that already has a key change that key, so this can be smaller than the
    // number of sets.
    int key_count;
    uint32_t key_flags;  // flags of every key the sets made
};

// Two smooth keys take their tangents from the chord (two-key rule with tension 0), so the Hermite blend
// between them is a straight line: halfway is the mean. Integer keys hold.
const KeyedCase kKeyedCases[] = {
    {"float smooth keys 0 -> 10",
     [] { return (ParameterI*)FloatParamC::create_new(nullptr, "f", 0, 1, 1, true, 0, 0, 0.1f); },
     {{0, {0}}, {100, {10}}},
     {{50, {5}}, {25, {2.5f}}, {-20, {0}}, {130, {10}}},
     2,
     TrackKeyC::kFlagSmooth},
    {"int keys hold up to the next key",
     [] { return (ParameterI*)IntParamC::create_new(nullptr, "i", 0, 1, 1, true, 0, 0, 1); },
     {{0, {1}}, {100, {5}}},
     {{50, {1}}, {99, {1}}, {100, {5}}, {150, {5}}},
     2,
     TrackKeyC::kFlagHold},
    {"int key takes the truncated value",
     [] { return (ParameterI*)IntParamC::create_new(nullptr, "i", 0, 1, 1, true, 0, 0, 1); },
     {{10, {2.9f}}},
     {{0, {2}}, {10, {2}}},
     1,
     TrackKeyC::kFlagHold},
    {"set at an existing key's time changes it",
     [] { return (ParameterI*)FloatParamC::create_new(nullptr, "f", 0, 1, 1, true, 0, 0, 0.1f); },
     {{0, {0}}, {100, {10}}, {100, {4}}},
     {{100, {4}}, {50, {2}}},
     2,
     TrackKeyC::kFlagSmooth},
    {"float keys hold clamped values",
     [] { return (ParameterI*)FloatParamC::create_new(nullptr, "f", 0, 1, 1, true, 0, 5, 0.1f); },
     {{0, {-3}}, {100, {9}}},
     {{0, {0}}, {100, {5}}, {50, {2.5f}}},
     2,
     TrackKeyC::kFlagSmooth},
    {"vec2 keys",
     [] {
         // Channel 0 goes from 0 to 10 and channel 1 from 4 to -4, so halfway at 50 gives (5, 0).
         return (ParameterI*)Vec2ParamC::create_new(nullptr, "v", Vec2C(), 1, 1, true, Vec2C(), Vec2C(),
                                                    0.1f);
     },
     {{0, {0, 4}}, {100, {10, -4}}},
     {{50, {5, 0}}},
     2,
     TrackKeyC::kFlagSmooth},
    {"vec3 keys",
     [] {
         // Each channel rises on a straight line, so at 50 the values are half of (10, 20, 30).
         return (ParameterI*)Vec3ParamC::create_new(nullptr, "v", Vec3C(), 1, 1, true, Vec3C(), Vec3C(),
                                                    0.1f);
     },
     {{0, {0, 0, 0}}, {100, {10, 20, 30}}},
     {{50, {5, 10, 15}}},
     2,
     TrackKeyC::kFlagSmooth},
    {"colour keys",
     [] { return (ParameterI*)ColorParamC::create_new(nullptr, "c", RgbaC(0, 0, 0, 0), 1, 16, true); },
     {{0, {0, 0, 0, 0}}, {100, {1, 0.5f, 0.25f, 1}}},
     {{50, {0.5f, 0.25f, 0.125f, 0.5f}}},
     2,
     TrackKeyC::kFlagSmooth},
};

TEST(KeyedParam, SetWritesKeysAndGetEvaluatesTheTrack)
{
    for (const KeyedCase& c : kKeyedCases) {
        ParameterI* param = c.make();
        // Only with the keyed flag do set_value_floats write keys; without it they change only the
        // static value.
        param->add_flags(kParamFlagKeyed);
        // Later sets override earlier ones at the same time: in the "existing key" row the key at
        // 100 ends at 4, and halfway reads (0 + 4) / 2 = 2.
        for (const Sample& s : c.sets) param->set_value_floats(s.time, s.value.data());
        AnimTrackC* track = param->get_track();
        ASSERT_EQ(track->get_key_count(), c.key_count) << c.what;
        // Float, vector and colour keys are smooth; integer keys hold.
        for (int k = 0; k < c.key_count; ++k)
            EXPECT_EQ(track->get_key(k)->get_flags(), c.key_flags) << c.what;
        // In the clamped row the keys store 0 and 5 rather than -3 and 9, so the midpoint reads
        // 2.5; clamping only the result of (-3 + 9) / 2 would give 3. Reads before the first key
        // or after the last return that key's value.
        for (const Sample& s : c.expected) {
            // Filled with -99 so a channel the parameter left unwritten fails the comparison.
            std::vector<float> got(s.value.size(), -99.0f);
            param->get_value_floats(s.time, got.data());
            for (size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i], s.value[i], 1e-5) << c.what << " at " << s.time << " channel " << i;
        }
        // These parameters have no group, so each one is released by hand.
        param->release();
    }
}

TEST(KeyedParam, IntegerKeysStoreTheValueAsFloat)
{
    // A stack parameter with the animated argument true; the keyed flag makes the next set write a
    // key at time 30.
    IntParamC param(nullptr, "i", 0, 1, 1, true, 0, 0, 1);
    param.add_flags(kParamFlagKeyed);
    param.set_value(30, 7);
    TrackKeyC* key = param.get_track()->get_key(0);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->get_time(), 30);
    float stored = 0;
    key->get_values(&stored);
    EXPECT_FLOAT_EQ(stored, 7.0f);
}

TEST(KeyedParam, WithoutTheKeyedFlagOnlyTheStaticValueChanges)
{
    FloatParamC param(nullptr, "f", 1, 1, 1, true, 0, 0, 0.1f);
    // Animated but not keyed, so set_value creates no key and the value at any time is simply 3.
    param.set_value(50, 3);
    EXPECT_EQ(param.get_track()->get_key_count(), 0);
    float value = 0;
    param.get_value(50, &value);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST(KeyedParam, StaticValueAndKeysAreIndependent)
{
    FloatParamC param(nullptr, "f", 1, 1, 1, true, 0, 0, 0.1f);
    param.add_flags(kParamFlagKeyed);
    float value = 0;
    param.get_value(0, &value);
    EXPECT_FLOAT_EQ(value, 1.0f) << "keyed with an empty track reads the static value";

    // While keyed, each set writes a key and also updates the static value, which ends at 10 after
    // these two.
    param.set_value(0, 0);
    param.set_value(100, 10);
    param.del_flags(kParamFlagKeyed);
    param.get_value(50, &value);
    EXPECT_FLOAT_EQ(value, 10.0f) << "the last value set, not the curve";
    EXPECT_EQ(param.get_track()->get_key_count(), 2) << "clearing the flag leaves the keys";

    param.add_flags(kParamFlagKeyed);
    param.get_value(50, &value);
    // Keys at 0 and 10 give a straight line, so 50 reads the midpoint, 5.
    EXPECT_FLOAT_EQ(value, 5.0f) << "the keys decide again";
}

TEST(KeyedParam, ValuesFromTheTrackAreClamped)
{
    // A key edited past the range (by the host, or stored so in a document) still reads inside it.
    const struct {
        const char* what;
        ParameterI* param;
        float key_value[4];
        float expected[4];
    } rows[] = {
        {"float 0..5", FloatParamC::create_new(nullptr, "f", 0, 1, 1, true, 0, 5, 0.1f), {9}, {5}},
        {"int 0..3", IntParamC::create_new(nullptr, "i", 0, 1, 1, true, 0, 3, 1), {-8.5f}, {0}},
        {"colour",
         ColorParamC::create_new(nullptr, "c", RgbaC(0, 0, 0, 0), 1, 16, true),
         {2, -1, 0.5f, 7},
         {1, 0, 0.5f, 1}},
    };
    for (const auto& row : rows) {
        row.param->add_flags(kParamFlagKeyed);
        const float zero[4] = {0, 0, 0, 0};
        // This set only creates a key at time 10; the key's values are then written directly, so
        // they are not limited to the range.
        row.param->set_value_floats(10, zero);
        row.param->get_track()->get_key(0)->set_values(row.key_value);
        // The tangents are recomputed after the key's values are edited.
        row.param->get_track()->prepare_tangents();
        float got[4] = {-99, -99, -99, -99};
        row.param->get_value_floats(10, got);
        // One channel for the float and int rows and four for colour; only those are compared. The
        // int -8.5 reads as 0 at the bottom of its range, and each colour channel is limited to
        // 0..1.
        const int channels = row.param->get_track()->get_channel_count();
        for (int i = 0; i < channels; ++i) EXPECT_FLOAT_EQ(got[i], row.expected[i]) << row.what << " " << i;
        row.param->release();
    }
}

TEST(KeyedParam, SetTrackHandsTheParameterANewTrack)
{
    FloatParamC param(nullptr, "f", 1, 1, 1, true, 0, 0, 0.1f);
    // A separate float track with keys at 0 and 100, where key 1 is set to 8.
    AnimTrackC* filled = AnimTrackC::create_new(AnimTrackC::kTypeFloat);
    filled->add_key(0);
    filled->add_key(100);
    const float high = 8;
    filled->get_key(1)->set_values(&high);
    filled->prepare_tangents();
    // The replaced track is released by the parameter (the leak checker would see it otherwise).
    param.set_track(filled);
    // The flag is set after the track is swapped; the read at 100 gives key 1's 8 rather than the
    // static 1.
    param.add_flags(kParamFlagKeyed);
    EXPECT_EQ(param.get_track(), filled);
    float value = 0;
    param.get_value(100, &value);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

}  // namespace
