// The parameter types without a track in play: construction, ranges and clamping, flags, increments and the
// integer labels.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "kit/anim_track.h"
#include "kit/color_param.h"
#include "kit/file_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/text_param.h"
#include "kit/vec2_param.h"
#include "kit/vec3_param.h"

namespace {

// Short names for the flag bits the cases combine into an expected get_flags word; every freshly
// made parameter carries kDefault, and a case adds kClamp when a range applies and kAnimatable
// when the parameter was built animatable.
constexpr uint32_t kDefault = kParamFlagDefault;
constexpr uint32_t kClamp = kParamFlagClamp;
constexpr uint32_t kAnimatable = kParamFlagAnimatable;
// Quiet NaN for the case that sets an int parameter from a value that is not a number and expects
// 0.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// One row of the table-driven test below: build a parameter, optionally set it, then read every
// channel and the flag word back at time 0.
struct ValueCase {
    const char* what;
    // Returns a new parameter that the test loop owns and releases after checking it.
    ParameterI* (*make)();
    std::vector<float> set;       // passed to set_value_floats at time 0 when not empty
    std::vector<float> expected;  // get_value_floats at time 0
    // The whole flag word expected after make and the optional set, not just the bits the case is
    // about.
    uint32_t flags;
};

// The create_new arguments run parent, name, value, id, style, animatable, min, max, increment. A
// min equal to max means no range: no kClamp, value kept (5 stays 5 under 0..0). A min above max
// still clamps, ending at max (3 under 5..1 holds 1).
const ValueCase kValueCases[] = {
    {"int range 0..2 built with 5 holds 2",
     [] { return (ParameterI*)IntParamC::create_new(nullptr, "i", 5, 1, kParamStylePlain, false, 0, 2, 1); },
     {},
     {2},
     kDefault | kClamp},
    {"int range 0..0 built with 5 holds 5",
     [] { return (ParameterI*)IntParamC::create_new(nullptr, "i", 5, 1, kParamStylePlain, false, 0, 0, 1); },
     {},
     {5},
     kDefault},
    {"int set 2.9 truncates to 2",
     [] { return (ParameterI*)IntParamC::create_new(nullptr, "i", 0, 1, kParamStylePlain, false, 0, 0, 1); },
     {2.9f},
     {2},
     kDefault},
    {"int set -2.9 truncates to -2",
     [] { return (ParameterI*)IntParamC::create_new(nullptr, "i", 0, 1, kParamStylePlain, false, 0, 0, 1); },
     {-2.9f},
     {-2},
     kDefault},
    {"int set NaN gives 0",
     [] { return (ParameterI*)IntParamC::create_new(nullptr, "i", 4, 1, kParamStylePlain, false, 0, 0, 1); },
     {kNaN},
     {0},
     kDefault},
    {"int set beyond the int range gives its end",
     [] { return (ParameterI*)IntParamC::create_new(nullptr, "i", 4, 1, kParamStylePlain, false, 0, 0, 1); },
     {1e20f},
     {float(INT_MAX)},
     kDefault},
    {"int range with min above max ends at max",
     [] { return (ParameterI*)IntParamC::create_new(nullptr, "i", 3, 1, kParamStylePlain, false, 5, 1, 1); },
     {},
     {1},
     kDefault | kClamp},
    {"int animatable sets 0x200",
     [] { return (ParameterI*)IntParamC::create_new(nullptr, "i", 3, 1, kParamStylePlain, true, 0, 0, 1); },
     {},
     {3},
     kDefault | kAnimatable},
    {"float range -1..1 set 3 holds 1",
     [] {
         // The range is given at construction, so kClamp is set and a later set of 3 is pulled
         // down to the max of 1.
         return (ParameterI*)FloatParamC::create_new(nullptr, "f", 0, 1, kParamStylePlain, false, -1, 1,
                                                     0.1f);
     },
     {3},
     {1},
     kDefault | kClamp},
    {"float range -1..1 set -7 holds -1",
     [] {
         return (ParameterI*)FloatParamC::create_new(nullptr, "f", 0, 1, kParamStylePlain, true, -1, 1, 0.1f);
     },
     {-7},
     {-1},
     kDefault | kClamp | kAnimatable},
    {"float without range keeps 1e6",
     [] {
         return (ParameterI*)FloatParamC::create_new(nullptr, "f", 0, 1, kParamStylePlain, false, 0, 0, 0.1f);
     },
     {1e6f},
     {1e6f},
     kDefault},
    {"vec2 one differing component turns clamping on for both",
     [] {
         // Clamping turns on when any one component of min and max differs; here only x does
         // (0..1), so y is clamped to its empty range 0..0 and a set of (2,5) holds (1,0).
         return (ParameterI*)Vec2ParamC::create_new(nullptr, "v", Vec2C(0, 0), 1, kParamStylePlain, false,
                                                    Vec2C(0, 0), Vec2C(1, 0), 0.01f);
     },
     {2, 5},
     {1, 0},
     kDefault | kClamp},
    {"vec2 without range keeps the value",
     [] {
         // Both components have min equal to max, so no range applies and any value passes.
         return (ParameterI*)Vec2ParamC::create_new(nullptr, "v", Vec2C(0, 0), 1, kParamStylePlain, false,
                                                    Vec2C(2, 2), Vec2C(2, 2), 0.01f);
     },
     {-3, 7},
     {-3, 7},
     kDefault},
    {"vec3 built outside its range is clamped",
     [] {
         // Unlike the colour case below, a vec3 built outside its range is clamped at once:
         // (5,-5,0.5) becomes (1,-1,0.5).
         return (ParameterI*)Vec3ParamC::create_new(nullptr, "v", Vec3C(5, -5, 0.5f), 1, kParamStylePosition,
                                                    true, Vec3C(0, -1, -2), Vec3C(1, 1, 2), 0.01f);
     },
     {},
     {1, -1, 0.5f},
     kDefault | kClamp | kAnimatable},
    {"vec3 set clamps per component",
     [] {
         return (ParameterI*)Vec3ParamC::create_new(nullptr, "v", Vec3C(0, 0, 0), 1, kParamStylePosition,
                                                    true, Vec3C(0, -1, -2), Vec3C(1, 1, 2), 0.01f);
     },
     {5, -5, 3},
     {1, -1, 2},
     kDefault | kClamp | kAnimatable},
    {"colour set (2,-1,0.5,1) holds (1,0,0.5,1)",
     [] {
         // A colour set is clamped to 0..1 per channel even though its flag word has no kClamp
         // bit.
         return (ParameterI*)ColorParamC::create_new(nullptr, "c", RgbaC(0, 0, 0, 1), 1, kParamStyleColor,
                                                     true);
     },
     {2, -1, 0.5f, 1},
     {1, 0, 0.5f, 1},
     kDefault | kAnimatable},
    {"colour built out of range keeps its initial value",
     [] {
         // A colour's initial value is not clamped; only a set is.
         return (ParameterI*)ColorParamC::create_new(nullptr, "c", RgbaC(2, 0, 0, 1), 1, kParamStyleColor,
                                                     false);
     },
     {},
     {2, 0, 0, 1},
     kDefault},
    {"colour by default is opaque black",
     [] { return (ParameterI*)new ColorParamC(); },
     {},
     {0, 0, 0, 1},
     kDefault},
};

TEST(NumericParam, ConstructSetAndGet)
{
    for (const ValueCase& c : kValueCases) {
        ParameterI* param = c.make();
        if (!c.set.empty()) {
            // set_value_floats returns 0 when it accepts the floats.
            EXPECT_EQ(param->set_value_floats(0, c.set.data()), 0) << c.what;
        }
        // Prefilled with -99 so a channel that get_value_floats leaves unwritten shows up as a
        // mismatch; each expected vector holds one entry per channel of its type, since the call
        // takes no length.
        std::vector<float> got(c.expected.size(), -99.0f);
        param->get_value_floats(0, got.data());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_FLOAT_EQ(got[i], c.expected[i]) << c.what << " channel " << i;
        EXPECT_EQ(param->get_flags(), c.flags) << c.what;
        // make hands out a new parameter, so each case releases it before the next.
        param->release();
    }
}

TEST(NumericParam, TypedGettersMatchTheChannels)
{
    IntParamC* i = IntParamC::create_new(nullptr, "i", 0, 1, 1, false, -10, 10, 1);
    // 12 lies outside -10..10, so the typed setter clamps it to 10, just as the float-channel
    // setter does.
    i->set_value(0, 12);
    int iv = 0;
    i->get_value(0, &iv);
    EXPECT_EQ(iv, 10);
    EXPECT_EQ(i->get_min(), -10);
    EXPECT_EQ(i->get_max(), 10);

    Vec2ParamC* v =
        Vec2ParamC::create_new(nullptr, "v", Vec2C(1, 2), 1, 1, false, Vec2C(0, 0), Vec2C(4, 4), 0.5f);
    EXPECT_FLOAT_EQ(v->get_min()->x, 0.0f);
    EXPECT_FLOAT_EQ(v->get_max()->y, 4.0f);
    // Narrowing the range to a single point clears kClamp, so the out-of-range (9,-9) set next is
    // kept as given.
    v->set_min_max(Vec2C(3, 3), Vec2C(3, 3));
    EXPECT_EQ(v->get_flags() & kClamp, 0u) << "min equal to max means no range";
    v->set_value(0, Vec2C(9, -9));
    Vec2C vv;
    v->get_value(0, &vv);
    EXPECT_FLOAT_EQ(vv.x, 9.0f);
    EXPECT_FLOAT_EQ(vv.y, -9.0f);
    i->release();
    v->release();
}

// Every type as create() makes it: type code, base fields and a track of its own type.
TEST(Param, DefaultsOfEveryType)
{
    // One type's expected defaults; each row's param is newly allocated and released at the end of
    // the loop.
    struct Row {
        ParameterI* param;
        int type;
        float increment;
        // Text and file parameters carry no track, numeric types carry one whose channel count
        // matches their value width.
        int channels;  // -1: no track
    } rows[] = {
        {new IntParamC(), kParamInt, 1.0f, 1},
        {new FloatParamC(), kParamFloat, 0.01f, 1},
        {new Vec2ParamC(), kParamVec2, 0.01f, 2},
        {new Vec3ParamC(), kParamVec3, 0.01f, 3},
        {new ColorParamC(), kParamColor, 0.00390625f, 4},
        {new TextParamC(), kParamText, 1.0f, -1},
        {new FileParamC(), kParamFile, 1.0f, -1},
    };
    for (Row& row : rows) {
        // create() makes a new default object of the same type; the inner loop checks it and the
        // directly constructed one alike.
        ParameterI* made = static_cast<ParameterI*>(row.param->create());
        for (ParameterI* p : {row.param, made}) {
            EXPECT_EQ(p->get_type(), row.type);
            EXPECT_EQ(p->get_flags(), kDefault) << row.type;
            // 60 is the default int setting of every type, whether constructed or created.
            EXPECT_EQ(p->get_int_setting(), 60) << row.type;
            EXPECT_EQ(p->get_id(), 0) << row.type;
            EXPECT_EQ(p->get_style(), 0u) << row.type;
            EXPECT_STREQ(p->get_name(), "") << row.type;
            EXPECT_EQ(p->get_parent(), nullptr) << row.type;
            EXPECT_FLOAT_EQ(p->get_increment(), row.increment) << row.type;
            EXPECT_EQ(p->get_original(), nullptr) << row.type;
            if (row.channels < 0) {
                EXPECT_EQ(p->get_track(), nullptr) << row.type;
            } else {
                ASSERT_NE(p->get_track(), nullptr) << row.type;
                // Each numeric parameter's track has the same type code as the parameter itself
                // and starts with no keys.
                EXPECT_EQ(p->get_track()->get_track_type(), row.type);
                EXPECT_EQ(p->get_track()->get_channel_count(), row.channels) << row.type;
                EXPECT_EQ(p->get_track()->get_key_count(), 0) << row.type;
            }
        }
        // Both the made copy and the original are owned here and released.
        made->release();
        row.param->release();
    }
}

TEST(Param, GetMinMaxPerType)
{
    struct Row {
        const char* what;
        ParameterI* param;
        int result;
        // An empty vector means get_min_max must leave every slot at its 42 fill.
        std::vector<float> min, max;  // empty: nothing written
    } rows[] = {
        {"int 0..2", IntParamC::create_new(nullptr, "i", 0, 1, 1, false, 0, 2, 1), 1, {0}, {2}},
        {"int no range", IntParamC::create_new(nullptr, "i", 0, 1, 1, false, 4, 4, 1), 0, {4}, {4}},
        {"float -1..1", FloatParamC::create_new(nullptr, "f", 0, 1, 1, false, -1, 1, 0.1f), 1, {-1}, {1}},
        {"vec2",
         Vec2ParamC::create_new(nullptr, "v", Vec2C(), 1, 1, false, Vec2C(0, 0), Vec2C(1, 0), 0.1f),
         1,
         {0, 0},
         {1, 0}},
        {"vec3",
         Vec3ParamC::create_new(nullptr, "v", Vec3C(), 1, 1, false, Vec3C(1, 2, 3), Vec3C(4, 5, 6), 0.1f),
         1,
         {1, 2, 3},
         {4, 5, 6}},
        {"colour",
         ColorParamC::create_new(nullptr, "c", RgbaC(0, 0, 0, 0), 1, 16, false),
         1,
         {0, 0, 0, 0},
         {1, 1, 1, 1}},
        {"text", TextParamC::create_new(nullptr, "t", "x", 1, 1), 0, {}, {}},
        {"file", FileParamC::create_new(nullptr, "f", ClassFamilyC(), ClassUidC(), 1, 8), 0, {}, {}},
    };
    for (Row& row : rows) {
        // Filled with 42 so any slot the call does not write can be told apart from one it wrote.
        float min[4] = {42, 42, 42, 42};
        float max[4] = {42, 42, 42, 42};
        EXPECT_EQ(row.param->get_min_max(min, max), row.result) << row.what;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(min[i], i < row.min.size() ? row.min[i] : 42.0f) << row.what << " min " << i;
            EXPECT_FLOAT_EQ(max[i], i < row.max.size() ? row.max[i] : 42.0f) << row.what << " max " << i;
        }
        row.param->release();
    }
}

TEST(Param, IncrementPerType)
{
    struct Row {
        ParameterI* param;
        float set;
        float expected;
    } rows[] = {
        {IntParamC::create_new(nullptr, "i", 0, 1, 1, false, 0, 0, 3), 2.7f, 2.0f},
        {IntParamC::create_new(nullptr, "i", 0, 1, 1, false, 0, 0, 3), -2.7f, -2.0f},
        {FloatParamC::create_new(nullptr, "f", 0, 1, 1, false, 0, 0, 0.5f), 0.25f, 0.25f},
        {Vec3ParamC::create_new(nullptr, "v", Vec3C(), 1, 1, false, Vec3C(), Vec3C(), 0.5f), 2.0f, 2.0f},
        {ColorParamC::create_new(nullptr, "c", RgbaC(0, 0, 0, 0), 1, 16, false), 5.0f, 0.00390625f},
        {TextParamC::create_new(nullptr, "t", "", 1, 1), 5.0f, 1.0f},
        {FileParamC::create_new(nullptr, "f", ClassFamilyC(), ClassUidC(), 1, 8), 5.0f, 1.0f},
    };
    for (Row& row : rows) {
        row.param->set_increment(row.set);
        EXPECT_FLOAT_EQ(row.param->get_increment(), row.expected) << row.param->get_type();
        row.param->release();
    }
}

TEST(Param, FlagsIntSettingAndNames)
{
    FloatParamC param(nullptr, "Size", 1, 7, kParamStyleScale, false, 0, 0, 0.1f);
    EXPECT_STREQ(param.get_name(), "Size");
    EXPECT_EQ(param.get_id(), 7);
    EXPECT_EQ(param.get_style(), kParamStyleScale);
    // Traced: set 0x81, add 0x100 gives 0x181, delete 0x1 gives 0x180, and toggling 0x180 clears
    // both bits to 0.
    param.set_flags(0x81);
    param.add_flags(0x100);
    param.del_flags(0x1);
    param.toggle_flags(0x180);
    EXPECT_EQ(param.get_flags(), 0u);
    // Toggling a bit that is clear sets it.
    param.toggle_flags(0x400);
    EXPECT_EQ(param.get_flags(), 0x400u);

    // Pairs of set and expected int setting: any value below 1 is raised to 1.
    const int settings[][2] = {{7, 7}, {1, 1}, {0, 1}, {-5, 1}};
    for (const auto& s : settings) {
        param.set_int_setting(s[0]);
        EXPECT_EQ(param.get_int_setting(), s[1]) << s[0];
    }
    // A null name is stored as an empty string, not kept as null.
    param.set_name(nullptr);
    EXPECT_STREQ(param.get_name(), "");
}

TEST(IntParam, LabelsStaySortedWithUniqueValues)
{
    IntParamC param(nullptr, "Mode", 0, 1, kParamStyleLabels, false, 0, 0, 1);
    // Setting a label for a value that already has one replaces its text, so after these three
    // calls value 1 reads "C" and only two labels exist, ordered by value.
    param.set_label(1, "A");
    param.set_label(0, std::string("B"));
    param.set_label(1, "C");
    ASSERT_EQ(param.get_label_count(), 2);
    EXPECT_EQ(param.get_label_value(0), 0);
    EXPECT_STREQ(param.get_label_text(0), "B");
    EXPECT_EQ(param.get_label_value(1), 1);
    EXPECT_STREQ(param.get_label_text(1), "C");

    param.set_label(-3, "neg");
    // A null label text is stored as the empty string checked at index 3.
    param.set_label(10, nullptr);
    const int values[] = {-3, 0, 1, 10};
    ASSERT_EQ(param.get_label_count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(param.get_label_value(i), values[i]);
    EXPECT_STREQ(param.get_label_text(3), "");

    // Removing a value that has no label leaves the list unchanged; removing 0 shifts the later
    // labels down one index.
    param.remove_label(5);
    EXPECT_EQ(param.get_label_count(), 4);
    param.remove_label(0);
    EXPECT_EQ(param.get_label_count(), 3);
    EXPECT_EQ(param.get_label_value(1), 1);

    // Out-of-range indices give null and 0 rather than reading past the list.
    for (int index : {-1, 3, 1000}) {
        EXPECT_EQ(param.get_label_text(index), nullptr) << index;
        EXPECT_EQ(param.get_label_value(index), 0) << index;
    }
    // Labels do not restrict the value.
    param.set_value(0, 77);
    int value = 0;
    param.get_value(0, &value);
    EXPECT_EQ(value, 77);

    param.clear_labels();
    EXPECT_EQ(param.get_label_count(), 0);
}

TEST(Param, NullOutputsAreIgnored)
{
    FloatParamC param(nullptr, "f", 1, 1, 1, false, 0, 0, 0.1f);
    // Null output pointers are ignored rather than written through; the value is still 1
    // afterwards, so the null set changed nothing.
    param.get_value(0, nullptr);
    param.get_value_floats(0, nullptr);
    EXPECT_EQ(param.set_value_floats(0, nullptr), 0);
    // With null outputs get_min_max returns 0, the same as for a float built without a range.
    EXPECT_EQ(param.get_min_max(nullptr, nullptr), 0);
    float value = 0;
    param.get_value(0, &value);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

}  // namespace
