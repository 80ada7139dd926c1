// The scene player's "Transform" and "Fog" groups without OpenGL: their parameters as created, the chunk
// layout they save, what loading skips, the fog mode as OpenGL takes it, and the fog group's answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/color_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/tests/param_test_support.h"
#include "kit/vec2_param.h"
#include "pluginlib/tests/group_chunks.h"
#include "plugins/orv/player/fog_gizmo.h"
#include "plugins/orv/player/transform_gizmo.h"

namespace {

using group_test::Layout;

// A parameter as the group should hold it.
struct ExpectedParamC {
    // Table-driven checks of the Transform and Fog groups. expect_params walks one table of
    // expected parameters against a live group. param_bytes builds reference save bytes from a
    // parameter made here with the same arguments. The tests compare saved chunks with those
    // bytes, rebuild chunk bodies to test what loading skips, map stored fog modes to OpenGL
    // values, and check change forwarding and the difference between copy and restore.
    int id;
    const char* name;
    int type;
    float value[4];
    float min, max;
    uint32_t style;
    uint32_t flags;
    float increment;
};

// Min and max of 0 for both rows; the Position step is 0.1 and the Scale step 0.01, with Scale
// defaulting to (1, 1).
const ExpectedParamC kTransformRows[] = {
    {0, "Position", 3, {0, 0}, 0, 0, 0x81, 0x280, 0.1f},
    {1, "Scale", 3, {1, 1}, 0, 0, 0x21, 0x280, 0.01f},
};

// The Fog defaults: mode 0 in the range 0 … 3, white colour, density 0.05, start 100 and end 1000.
const ExpectedParamC kFogRows[] = {
    {0, "Mode", 1, {0}, 0, 3, 2, 0x680, 1},
    {1, "Color", 5, {1, 1, 1, 1}, 0, 1, 0x10, 0x280, 0.00390625f},
    {2, "Density", 2, {0.05f}, 0, 0, 1, 0x280, 0.01f},
    {3, "Start", 2, {100.0f}, 0, 0, 1, 0x280, 0.01f},
    {4, "End", 2, {1000.0f}, 0, 0, 1, 0x280, 0.01f},
};

void expect_params(GizmoI& group, const char* name, const ExpectedParamC* rows, int count)
{
    EXPECT_STREQ(group.get_name(), name);
    ASSERT_EQ(group.get_param_count(), count);
    // Ids just outside the range, −1 and count, must answer null.
    EXPECT_EQ(group.get_param(-1), nullptr);
    EXPECT_EQ(group.get_param(count), nullptr);
    for (int i = 0; i < count; ++i) {
        const ExpectedParamC& row = rows[i];
        SCOPED_TRACE(row.name);
        ParameterI* param = group.get_param(row.id);
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->get_id(), row.id);
        EXPECT_STREQ(param->get_name(), row.name);
        EXPECT_EQ(param->get_type(), row.type);
        EXPECT_EQ(param->get_style(), row.style);
        EXPECT_EQ(param->get_flags(), row.flags);
        EXPECT_FLOAT_EQ(param->get_increment(), row.increment);
        EXPECT_EQ(param->get_parent(), &group);
        float min[4] = {}, max[4] = {}, value[4] = {};
        param->get_min_max(min, max);
        EXPECT_EQ(min[0], row.min);
        EXPECT_EQ(max[0], row.max);
        param->get_value_floats(0, value);
        // Type 3 (Vec2) is checked on two channels, type 5 (colour) on four, and the others on
        // one.
        const int channels = row.type == 3 ? 2 : row.type == 5 ? 4 : 1;
        for (int c = 0; c < channels; ++c) EXPECT_FLOAT_EQ(value[c], row.value[c]) << "channel " << c;
    }
}

TEST(ScenePlayerGroups, ParametersAreCreatedAsTabled)
{
    TransformGizmoC transform;
    expect_params(transform, "Transform", kTransformRows, 2);
    FogGizmoC fog;
    expect_params(fog, "Fog", kFogRows, 5);

    IntParamC* mode = static_cast<IntParamC*>(fog.get_param(0));
    const char* labels[] = {"Disabled", "GL_LINEAR", "GL_EXP", "GL_EXP2"};
    ASSERT_EQ(mode->get_label_count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mode->get_label_value(i), i);
        EXPECT_STREQ(mode->get_label_text(i), labels[i]);
    }
}

// The body each parameter writes, from a parameter made here from the same row.
std::vector<unsigned char> param_bytes(ParameterI* param)
{
    // The bytes are copied out before release_object frees the parameter made by create_new.
    const std::vector<unsigned char> bytes = group_test::saved_body(*param);
    release_object(param);
    return bytes;
}

TEST(ScenePlayerGroups, SaveWritesTheBaseThenOneChunkPerParameterById)
{
    TransformGizmoC transform;
    // Position is set to (3, 4), so chunk 1 must match a parameter created with that value.
    static_cast<Vec2ParamC*>(transform.get_param(0))->set_value(0, Vec2C(3, 4));
    int result = -1;
    const auto chunks = group_test::split_chunks(group_test::saved_body(transform, &result));
    EXPECT_EQ(result, 0);
    ASSERT_EQ(chunks.size(), 3u);
    const uint32_t ids[] = {0x1000, 0x2000, 0x3000};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chunks[size_t(i)].id, ids[i]);
        EXPECT_EQ(chunks[size_t(i)].version, 1u);
    }
    EXPECT_EQ(chunks[0].body, Layout().str("Transform").u32(0x40).bytes());
    // The id and style arguments, 0 and 0x81 here and 1 and 0x21 for Scale, match the table rows.
    EXPECT_EQ(chunks[1].body, param_bytes(Vec2ParamC::create_new(nullptr, "Position", Vec2C(3, 4), 0, 0x81,
                                                                 true, Vec2C(0, 0), Vec2C(0, 0), 0.1f)));
    EXPECT_EQ(chunks[2].body, param_bytes(Vec2ParamC::create_new(nullptr, "Scale", Vec2C(1, 1), 1, 0x21, true,
                                                                 Vec2C(0, 0), Vec2C(0, 0), 0.01f)));

    FogGizmoC fog;
    const auto fog_chunks = group_test::split_chunks(group_test::saved_body(fog));
    ASSERT_EQ(fog_chunks.size(), 6u);
    // Chunk ids are 0x1000 for the base, then 0x2000 … 0x6000, one per Fog parameter.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fog_chunks[size_t(i)].id, 0x1000u + 0x1000u * uint32_t(i));
    // The reference Mode gets the same four labels as the group's own Mode.
    IntParamC* mode = IntParamC::create_new(nullptr, "Mode", 0, 0, 2, true, 0, 3, 1);
    for (int i = 0; i < 4; ++i)
        mode->set_label(i, std::vector<const char*>{"Disabled", "GL_LINEAR", "GL_EXP", "GL_EXP2"}[size_t(i)]);
    EXPECT_EQ(fog_chunks[1].body, param_bytes(mode));
    EXPECT_EQ(fog_chunks[5].body,
              param_bytes(FloatParamC::create_new(nullptr, "End", 1000.0f, 4, 1, true, 0, 0, 0.01f)));
}

TEST(ScenePlayerGroups, LoadTakesVersionOneChunksAndSkipsTheRest)
{
    FogGizmoC saved;
    static_cast<IntParamC*>(saved.get_param(0))->set_value(0, 2);
    static_cast<FloatParamC*>(saved.get_param(2))->set_value(0, 0.5f);
    static_cast<FloatParamC*>(saved.get_param(4))->set_value(0, 50.0f);
    // The name travels in the base chunk and comes back as "Misty".
    saved.set_name("Misty");
    const auto chunks = group_test::split_chunks(group_test::saved_body(saved));
    ASSERT_EQ(chunks.size(), 6u);

    // Density stored as version 2 and an unknown id between: both skipped.
    Layout body;
    body.chunk(0x1000, 1, Layout().append(Layout{chunks[0].body}));
    body.chunk(0x2000, 1, Layout{chunks[1].body});
    // Density is stored as version 2, so it is skipped and keeps its default 0.05.
    body.chunk(0x4000, 2, Layout{chunks[3].body});
    // Id 0x2800 matches no parameter and is skipped.
    body.chunk(0x2800, 1, Layout().u32(7));
    body.chunk(0x6000, 1, Layout{chunks[5].body});
    FogGizmoC loaded;
    EXPECT_TRUE(chunk_ok(group_test::load_body(loaded, body)));
    EXPECT_STREQ(loaded.get_name(), "Misty");
    // The stored mode 2 reaches OpenGL as GL_EXP, 0x800.
    EXPECT_EQ(loaded.get_gl_mode(0), 0x800);
    EXPECT_FLOAT_EQ(loaded.get_density(0), 0.05f);
    EXPECT_FLOAT_EQ(loaded.get_end(0), 50.0f);

    // A short parameter chunk ends the load with the reader's error.
    Layout cut;
    // The header promises 40 bytes, but only 4 follow.
    cut.header(0x2000, 1, 40).u32(1);
    FogGizmoC broken;
    EXPECT_FALSE(chunk_ok(group_test::load_body(broken, cut)));
}

TEST(ScenePlayerGroups, FogModeIsOpenGLsOwnValue)
{
    struct Case {
        int stored;
        int gl;
    };
    // Values outside 0 .. 3 can only come from a document, whose loads are not clamped.
    const Case cases[] = {{0, 0}, {1, 0x2601}, {2, 0x800}, {3, 0x801}, {7, 7}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The source range is 0 … 0, so only the round trip, not set_value, can put these values
        // into the fog's Mode.
        IntParamC stored_mode(nullptr, "Mode", c.stored, 0, 2, true, 0, 0, 1);
        FogGizmoC fog;
        ASSERT_TRUE(chunk_ok(param_test::round_trip(&stored_mode, fog.get_param(0))));
        EXPECT_EQ(fog.get_gl_mode(0), c.gl);
    }
}

TEST(ScenePlayerGroups, FogForwardsChangesAndAnswersZero)
{
    param_test::RecordingEffectC effect;
    effect.answer = 5;
    FogGizmoC fog(&effect, 3);
    // The fog's set_value answers 0 even though the effect answers 5, and the change reaches the
    // effect with the group id 3, the parameter id 3 and the extra 40.
    EXPECT_EQ(static_cast<FloatParamC*>(fog.get_param(3))->set_value(40, 12.0f), 0);
    ASSERT_EQ(effect.changes.size(), 1u);
    EXPECT_EQ(effect.changes[0].gizmo_id, 3);
    EXPECT_EQ(effect.changes[0].param_id, 3);
    EXPECT_EQ(effect.changes[0].extra, 40);

    TransformGizmoC transform(&effect, 0);
    // The transform group passes on the effect's answer, 5.
    EXPECT_EQ(static_cast<Vec2ParamC*>(transform.get_param(1))->set_value(0, Vec2C(2, 2)), 5);
}

TEST(ScenePlayerGroups, CopyTakesValuesRestoreSharesParameters)
{
    TransformGizmoC a, b;
    static_cast<Vec2ParamC*>(a.get_param(0))->set_value(0, Vec2C(7, 8));
    // copy keeps b's own parameters and takes a's values into them.
    b.copy(&a);
    EXPECT_NE(b.get_param(0), a.get_param(0));
    EXPECT_EQ(b.get_position(0), Vec2C(7, 8));

    std::unique_ptr<EditObjectI> shell(a.create_from(&a));
    TransformGizmoC* snapshot = static_cast<TransformGizmoC*>(shell.get());
    // The shell from create_from has no parameters; restore then shares a's parameter objects.
    EXPECT_EQ(snapshot->get_param(0), nullptr);
    snapshot->restore(&a);
    EXPECT_EQ(snapshot->get_param(0), a.get_param(0));
    EXPECT_EQ(snapshot->get_scale(0), Vec2C(1, 1));
}

}  // namespace
