// The parameter list group: its chunks, matching stored parameters by id and type, bounds of its list
// operations, and independent copies against shared snapshots.
#include <gtest/gtest.h>

#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/tests/param_test_support.h"
#include "kit/vec2_param.h"
#include "plugins/blitfx/param_list_gizmo.h"
#include "plugins/blitfx/tests/blitfx_test_support.h"

namespace {

using chunk_test::Chunk;
using chunk_test::join_chunks;
using chunk_test::split_chunks;
using param_test::Bytes;
using param_test::RecordingEffectC;

// A group of three parameters with ids 0, 1, 2: a vector, an integer and a float, as the effect builds them.
struct ThreeParamGroup {
    explicit ThreeParamGroup(EffectI* parent = nullptr)
        : group(ParamListGizmoC::create(parent, "Attributes", 1))
    {
        vec = Vec2ParamC::create_new(group, "Size", Vec2C(64, 64), 0, 1, true, Vec2C(), Vec2C(), 1.0f);
        integer = IntParamC::create_new(group, "Type", 0, 1, 2, true, 0, 2, 1);
        real = FloatParamC::create_new(group, "Red Scale", 1.0f, 2, 1, true, 0.0f, 100.0f, 0.01f);
        group->add_parameter(vec);
        group->add_parameter(integer);
        group->add_parameter(real);
    }
    ~ThreeParamGroup() { release_object(group); }

    ParamListGizmoC* group;
    Vec2ParamC* vec;
    IntParamC* integer;
    FloatParamC* real;
};

// What a parameter writes into its group's chunk, after the type code.
std::vector<unsigned char> parameter_chunk(uint32_t type, ParameterI* source)
{
    Bytes body;
    body.u32(type);
    const std::vector<unsigned char> own = param_test::save_body(source);
    body.data.insert(body.data.end(), own.begin(), own.end());
    return body.data;
}

TEST(ParamListGizmo, SavesBaseThenOneChunkPerParameterWithItsTypeCode)
{
    ThreeParamGroup g;
    int result = -1;
    const std::vector<Chunk> chunks = split_chunks(param_test::save_body(g.group, &result));
    EXPECT_EQ(result, 0);
    ASSERT_EQ(chunks.size(), 4u);
    const uint32_t ids[] = {0x1000, 0x2000, 0x2001, 0x2002};
    const uint32_t types[] = {0, 3, 1, 2};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(chunks[i].id, ids[i]);
        EXPECT_EQ(chunks[i].version, 1u);
        if (i == 0) continue;
        ASSERT_GE(chunks[i].body.size(), 4u);
        EXPECT_EQ(chunks[i].body[0], types[i]);
        EXPECT_EQ(chunks[i].body[1] | chunks[i].body[2] | chunks[i].body[3], 0);
    }
    // The base chunk holds the name with its 16-bit length, then the flags.
    Bytes base;
    base.str("Attributes").u32(0x40);
    EXPECT_EQ(chunks[0].body, base.data);
}

TEST(ParamListGizmo, RoundTripRestoresValuesOfTheParametersItHolds)
{
    ThreeParamGroup from, into;
    from.vec->set_value(0, Vec2C(3, -4));
    from.integer->set_value(0, 2);
    from.real->set_value(0, 7.5f);
    from.group->set_flags(0x41);
    EXPECT_TRUE(chunk_ok(param_test::round_trip(from.group, into.group)));
    Vec2C v;
    into.vec->get_value(0, &v);
    int i = -1;
    into.integer->get_value(0, &i);
    float f = 0;
    into.real->get_value(0, &f);
    EXPECT_EQ(v, Vec2C(3, -4));
    EXPECT_EQ(i, 2);
    EXPECT_EQ(f, 7.5f);
    EXPECT_EQ(into.group->get_flags(), 0x41u);
    EXPECT_EQ(into.group->get_param_count(), 3);
}

// A stored chunk that names a parameter of another type, or no parameter at all, or a base chunk of another
// version, is passed over; the chunk after it still loads.
TEST(ParamListGizmo, LoadSkipsChunksThatMatchNoParameter)
{
    ThreeParamGroup source;
    source.real->set_value(0, 42.0f);
    source.vec->set_value(0, Vec2C(9, 8));
    const std::vector<unsigned char> real_chunk = parameter_chunk(2, source.real);
    const std::vector<unsigned char> vec_chunk = parameter_chunk(3, source.vec);

    struct Case {
        const char* what;
        Chunk odd;
    } cases[] = {
        {"float stored where the integer is", {0x2001, 1, real_chunk}},
        {"no parameter with id 5", {0x2005, 1, real_chunk}},
        {"id far past the list", {0xFFFFFFFF, 1, real_chunk}},
        {"base chunk of version 2", {0x1000, 2, Bytes().str("Renamed").u32(7).data}},
        {"unknown id below the parameters", {0x1001, 1, real_chunk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThreeParamGroup g;
        const int result = param_test::load_body(g.group, join_chunks({c.odd, Chunk{0x2000, 1, vec_chunk}}));
        EXPECT_TRUE(chunk_ok(result)) << result;
        int i = -1;
        g.integer->get_value(0, &i);
        EXPECT_EQ(i, 0);
        float f = 0;
        g.real->get_value(0, &f);
        EXPECT_EQ(f, 1.0f);
        EXPECT_STREQ(g.group->get_name(), "Attributes");
        EXPECT_EQ(g.group->get_flags(), 0x40u);
        Vec2C v;
        g.vec->get_value(0, &v);
        EXPECT_EQ(v, Vec2C(9, 8));
    }
}

TEST(ParamListGizmo, ParameterChunkVersionIsNotExamined)
{
    ThreeParamGroup source, g;
    source.real->set_value(0, 5.0f);
    EXPECT_TRUE(chunk_ok(
        param_test::load_body(g.group, join_chunks({{0x2002, 9, parameter_chunk(2, source.real)}}))));
    float f = 0;
    g.real->get_value(0, &f);
    EXPECT_EQ(f, 5.0f);
}

TEST(ParamListGizmo, ShortTypeCodeEndsTheLoadWithTheReadError)
{
    ThreeParamGroup g;
    const int result = param_test::load_body(g.group, join_chunks({{0x2002, 1, {2, 0}}}));
    EXPECT_FALSE(chunk_ok(result)) << result;
}

TEST(ParamListGizmo, ListOperationsOutOfRangeChangeNothing)
{
    ThreeParamGroup g;
    EXPECT_EQ(g.group->get_param(-1), nullptr);
    EXPECT_EQ(g.group->get_param(3), nullptr);
    EXPECT_EQ(g.group->get_param(2), g.real);
    g.group->add_parameter(nullptr);
    g.group->remove_parameter(3);
    g.group->remove_parameter(-1);
    EXPECT_EQ(g.group->get_param_count(), 3);

    // Removing takes the entry out, the later ones move up, and the caller owns what it took.
    ParameterI* taken = g.group->get_param(0);
    g.group->remove_parameter(0);
    EXPECT_EQ(g.group->get_param_count(), 2);
    EXPECT_EQ(g.group->get_param(0), g.integer);
    release_object(taken);
}

TEST(ParamListGizmo, DuplicateHoldsIndependentParametersThatReportToItself)
{
    RecordingEffectC effect;
    ThreeParamGroup g(&effect);
    g.vec->set_value(0, Vec2C(1, 2));
    effect.changes.clear();

    ParamListGizmoC* twin = static_cast<ParamListGizmoC*>(g.group->duplicate());
    ASSERT_NE(twin, nullptr);
    ASSERT_EQ(twin->get_param_count(), 3);
    Vec2ParamC* twin_vec = static_cast<Vec2ParamC*>(twin->get_param(0));
    EXPECT_NE(twin_vec, g.vec);
    Vec2C v;
    twin_vec->get_value(0, &v);
    EXPECT_EQ(v, Vec2C(1, 2));
    EXPECT_STREQ(twin->get_name(), "Attributes");

    twin_vec->set_value(0, Vec2C(5, 6));
    g.vec->get_value(0, &v);
    EXPECT_EQ(v, Vec2C(1, 2));
    EXPECT_EQ(twin_vec->get_parent(), twin);
    // The twin has no effect; the original's effect hears nothing of the twin's change.
    EXPECT_TRUE(effect.changes.empty());

    // Copying over a group that already holds parameters replaces them (the old ones are released).
    twin->copy(g.group);
    EXPECT_EQ(twin->get_param_count(), 3);
    release_object(twin);
}

TEST(ParamListGizmo, SnapshotSharesTheParametersAndFreesNone)
{
    ThreeParamGroup g;
    EditObjectI* shot = g.group->snapshot();
    ASSERT_NE(shot, nullptr);
    ParamListGizmoC* shell = static_cast<ParamListGizmoC*>(shot);
    ASSERT_EQ(shell->get_param_count(), 3);
    EXPECT_EQ(shell->get_param(1), g.integer);
    EXPECT_STREQ(shell->get_name(), "Attributes");
    release_object(shell);
    // The original's parameters are still alive.
    g.integer->set_value(0, 1);
    int i = 0;
    g.integer->get_value(0, &i);
    EXPECT_EQ(i, 1);
}

}  // namespace
