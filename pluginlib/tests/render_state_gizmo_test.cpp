// The render-state group without OpenGL: its 48 parameters as created in both modules' variants, the
// evaluation of every label and of stored values outside them, its chunks, and copies and snapshot shells.
#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kit/color_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "pluginlib/render_state_gizmo.h"
#include "pluginlib/tests/group_chunks.h"
#include "pluginlib/tests/render_state_expected.h"

namespace {

using namespace render_test;
using group_test::Layout;

using GroupPtr = std::unique_ptr<RenderStateGizmoC>;

// Creates a group with a null first argument, id 0 and the scene defaults unless told otherwise.
// The unique_ptr owns the group and deletes it at the end of each test.
GroupPtr make_group(RenderStateDefaults defaults = RenderStateDefaults::kScene)
{
    return GroupPtr(RenderStateGizmoC::create(nullptr, 0, defaults));
}

// The name becomes an id through param_named, which aborts on an unknown name. The static_cast is
// unchecked, so callers pass only names of 'i' rows.
IntParamC* int_param(RenderStateGizmoC& g, const char* name)
{
    return static_cast<IntParamC*>(g.get_param(param_named(name).id));
}

// The default as the pixel copy module creates it: three switches differ.
float variant_default(const Param& p, RenderStateDefaults defaults)
{
    // For the pixel copy variant, ids 1 to 3 ("Lighting", "Flat Model", "Blending") start at 0, 1
    // and 0 instead of the table's -1. Every other row, and every row in the scene variant, uses
    // value[0].
    if (defaults == RenderStateDefaults::kPixelCopy) {
        if (p.id == 1) return 0;  // "Lighting"
        if (p.id == 2) return 1;  // "Flat Model"
        if (p.id == 3) return 0;  // "Blending"
    }
    return p.value[0];
}

// What evaluation stores for a label of a set: the constant its text names, except for the switches and the
// cull side, which keep the index.
double stored_for(const LabelSet& set, const Label& label)
{
    // "N/A" stores -1 in every set, whatever its position.
    if (std::string(label.text) == "N/A") return -1;
    const std::string letter = set.letter;
    // "S", "O" and "C" store the label index itself: "Culling" label 1 ("GL_BACK") stores 1. Every
    // other set stores the named constant, so "Depth Function" label 3 stores the value of
    // GL_LEQUAL.
    if (letter == "S" || letter == "O" || letter == "C") return label.value;
    return double(gl_constant_named(label.text));
}

// Finds the label whose value equals the truncated default. A row without labels, or a default
// that matches no label, gives the value unchanged: "Depth Value" 1.0f gives 1.0, while pixel copy
// "Flat Model" 1 is in "S" and keeps 1.
double stored_for_default(const Param& p, float value)
{
    const LabelSet* set = label_set(p.labels);
    if (set)
        for (const Label& label : set->labels)
            if (label.value == int(value)) return stored_for(*set, label);
    return value;
}

// A value-parameterised suite; each TEST_P below runs once for every RenderStateDefaults value
// listed in INSTANTIATE_TEST_SUITE_P.
class RenderStateVariants : public ::testing::TestWithParam<RenderStateDefaults> {};

TEST_P(RenderStateVariants, EveryParameterIsCreatedAsDescribed)
{
    GroupPtr g = make_group(GetParam());
    ASSERT_TRUE(g);
    EXPECT_STREQ(g->get_name(), "Render");
    EXPECT_EQ(g->get_param_count(), 48);
    ASSERT_EQ(params().size(), 48u);
    for (const Param& p : params()) {
        SCOPED_TRACE(p.name);
        ParameterI* param = g->get_param(p.id);
        ASSERT_NE(param, nullptr);
        EXPECT_STREQ(param->get_name(), p.name);
        EXPECT_EQ(param->get_id(), p.id);
        EXPECT_EQ(param->get_style(), p.style);
        EXPECT_EQ(param->get_parent(), g.get());
        // Colour rows and rows without a range (min equal to max) expect flags 0x280; every other
        // row expects 0x680.
        EXPECT_EQ(param->get_flags(), p.type == 'c' || p.min == p.max ? 0x280u : 0x680u);
        float lo[4] = {}, hi[4] = {};
        const int clamps = param->get_min_max(lo, hi);
        // Colours are checked and skipped before the range checks, because their table min and max
        // are both 0 while get_min_max still reports 1 for them.
        if (p.type == 'c') {
            ASSERT_EQ(param->get_type(), 5);
            // The 9s, and the -99 sentinels below, make an out-parameter that get_value never
            // wrote show up as a mismatch.
            RgbaC value(9, 9, 9, 9);
            static_cast<ColorParamC*>(param)->get_value(0, &value);
            EXPECT_EQ(value.r, p.value[0]);
            EXPECT_EQ(value.g, p.value[1]);
            EXPECT_EQ(value.b, p.value[2]);
            EXPECT_EQ(value.a, p.value[3]);
            EXPECT_EQ(clamps, 1);
            continue;
        }
        EXPECT_EQ(clamps, p.min != p.max ? 1 : 0);
        EXPECT_EQ(lo[0], p.min);
        EXPECT_EQ(hi[0], p.max);
        if (p.type == 'f') {
            ASSERT_EQ(param->get_type(), 2);
            float value = -99;
            static_cast<FloatParamC*>(param)->get_value(0, &value);
            EXPECT_EQ(value, p.value[0]);
            EXPECT_FLOAT_EQ(param->get_increment(), 0.01f);
            continue;
        }
        ASSERT_EQ(param->get_type(), 1);
        IntParamC* ip = static_cast<IntParamC*>(param);
        int value = -99;
        ip->get_value(0, &value);
        EXPECT_EQ(value, int(variant_default(p, GetParam())));
        EXPECT_EQ(param->get_increment(), 1.0f);
        const LabelSet* set = label_set(p.labels);
        // The label count must equal the set's size, or 0 for "-"; the loop then checks each
        // label's value and text by position.
        ASSERT_EQ(ip->get_label_count(), set ? int(set->labels.size()) : 0);
        for (int i = 0; set && i < ip->get_label_count(); ++i) {
            EXPECT_EQ(ip->get_label_value(i), set->labels[size_t(i)].value);
            EXPECT_STREQ(ip->get_label_text(i), set->labels[size_t(i)].text);
        }
    }
}

// Evaluation at time 0 fills the value fields. Each field must equal its variant default passed
// through the same mapping as a label, so "Depth Function" must hold GL_LEQUAL, not 3. Colours
// have no Field and are checked directly after the loop.
TEST_P(RenderStateVariants, AFreshGroupEvaluatesToItsMappedDefaults)
{
    GroupPtr g = make_group(GetParam());
    g->evaluate(0);
    for (const Param& p : params()) {
        if (!p.field) continue;
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.field(*g), stored_for_default(p, variant_default(p, GetParam())));
    }
    EXPECT_EQ(g->ambient.r, 0.2f);
    EXPECT_EQ(g->ambient.a, 1.0f);
    EXPECT_EQ(g->clear_color_value.r, 0.0f);
    EXPECT_EQ(g->clear_color_value.a, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(BothModules, RenderStateVariants,
                         ::testing::Values(RenderStateDefaults::kScene, RenderStateDefaults::kPixelCopy));

// Only ids 0 to 47 resolve; 48, negative ids and the int limits give null. Id 31 is "Scissor Test"
// although that row is created twelfth, which shows the lookup goes by id, not by creation index.
TEST(RenderStateGroup, ParametersAreFoundByIdOnly)
{
    GroupPtr g = make_group();
    for (int id : {48, -1, 49, 1000, INT_MIN, INT_MAX}) EXPECT_EQ(g->get_param(id), nullptr) << id;
    ASSERT_NE(g->get_param(31), nullptr);
    EXPECT_STREQ(g->get_param(31)->get_name(), "Scissor Test");
    EXPECT_STREQ(g->get_param(12)->get_name(), "Clear Depth Buffer");
}

// Lookups with indices or ids outside their tables give null, -1 or the value unchanged, never a read past
// the end (the address sanitizer watches).
TEST(RenderStateGroup, LookupsOutsideTheirTablesStayInside)
{
    // For each table, index -1, count and INT_MAX give null while count-1 gives a label.
    // gl_stored_value returns INT_MIN and INT_MAX as they are, because no label matches them.
    for (const GlLabelSetC* set :
         {&kGlLabelsSwitch, &kGlLabelsOnOff, &kGlLabelsLogicOp, &kGlLabelsCullSide}) {
        EXPECT_EQ(gl_label_at(set, -1), nullptr);
        EXPECT_EQ(gl_label_at(set, set->count), nullptr);
        EXPECT_EQ(gl_label_at(set, INT_MAX), nullptr);
        EXPECT_NE(gl_label_at(set, set->count - 1), nullptr);
        EXPECT_EQ(gl_stored_value(set, INT_MIN), INT_MIN);
        EXPECT_EQ(gl_stored_value(set, INT_MAX), INT_MAX);
    }
    EXPECT_EQ(gl_label_at(nullptr, 0), nullptr);
    EXPECT_EQ(gl_stored_value(nullptr, 5), 5);
    // For ids outside 0..47, both row lookups give -1 and the default lookup gives 0.
    for (int bad : {-1, 48, INT_MIN, INT_MAX}) {
        EXPECT_EQ(render_param_row_of_id(bad), -1);
        EXPECT_EQ(render_param_row_created(bad), -1);
        EXPECT_EQ(render_param_default(bad, RenderStateDefaults::kPixelCopy), 0);
    }
}

// Id 7 and the pixel copy defaults pass through create. Before any evaluation, ambient.r is still
// 0 while both alpha values are already 1.
TEST(RenderStateGroup, ConstructionSetsIdentityAndBothColours)
{
    GroupPtr g(RenderStateGizmoC::create(nullptr, 7, RenderStateDefaults::kPixelCopy));
    EXPECT_EQ(g->get_id(), 7);
    EXPECT_EQ(g->get_flags(), 0x40u);
    EXPECT_EQ(g->get_defaults(), RenderStateDefaults::kPixelCopy);
    EXPECT_EQ(g->ambient.a, 1.0f);
    EXPECT_EQ(g->ambient.r, 0.0f);
    EXPECT_EQ(g->clear_color_value.a, 1.0f);
    // A new default group made through the object keeps its module's defaults.
    std::unique_ptr<RenderStateGizmoC> made(static_cast<RenderStateGizmoC*>(g->create()));
    int lighting = -5;
    int_param(*made, "Lighting")->get_value(0, &lighting);
    EXPECT_EQ(lighting, 0);
}

// One group is reused throughout: each label is set at time 0, evaluated and compared, and the
// next set_value overwrites it.
TEST(RenderStateEvaluate, EveryLabelStoresTheValueItsTextNames)
{
    GroupPtr g = make_group();
    for (const Param& p : params()) {
        const LabelSet* set = label_set(p.labels);
        if (!set) continue;
        for (const Label& label : set->labels) {
            SCOPED_TRACE(std::string(p.name) + " " + label.text);
            // rfind with position 0 is a prefix test. Every "GL_" text must be listed in
            // gl_constant_named; otherwise stored_for would compare against the -2 sentinel and
            // hide the gap.
            if (std::string(label.text).rfind("GL_", 0) == 0) {
                ASSERT_NE(gl_constant_named(label.text), -2);
            }
            static_cast<IntParamC*>(g->get_param(p.id))->set_value(0, label.value);
            g->evaluate(0);
            EXPECT_EQ(p.field(*g), stored_for(*set, label));
        }
    }
}

// Values a document stores are taken without clamping; the mapping passes what no label names unchanged,
// and the switches and the pattern keep their low bits.
TEST(RenderStateEvaluate, StoredValuesOutsideTheLabelsPassThrough)
{
    // Each stored value goes in through a raw version-2 chunk, so set_value's clamping never
    // applies. Traced: "Lighting" 300 gives 44 (300-256), 255 gives -1 and "Normalize" 256 gives
    // 0, which fits keeping the low 8 bits as a signed value. "LS Pattern" 0x12345 gives 0x2345
    // and -1 gives 0xFFFF. "LS Factor" 1000 passes above its maximum of 255.
    struct Case {
        const char* name;
        int32_t stored;
        double evaluated;
    };
    const Case cases[] = {
        {"Src Blend Factor", 20, 20},
        {"Dst Blend Factor", -7, -7},
        {"LogicOpMode", 16, 16},
        {"Stencil dppass", 6, 6},
        {"Depth Function", 8, 8},
        {"Depth Mask", 7, 7},
        {"Red Color Mask", 2, 2},
        {"Lighting", 300, 44},
        {"Lighting", 255, -1},
        {"Normalize", 256, 0},
        {"Culling", 2, 2},
        {"LS Pattern", 0x12345, 0x2345},
        {"LS Pattern", -1, 0xFFFF},
        {"Stencil Mask", 0x7F, 0x7F},
        {"LS Factor", 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
        // A fresh group for each case keeps one case's load from affecting the next.
        GroupPtr g = make_group();
        const Param& p = param_named(c.name);
        ASSERT_EQ(group_test::load_body(*g, Layout().chunk(p.chunk, 2, group_test::int_param_body(c.stored))),
                  1);
        g->evaluate(0);
        EXPECT_EQ(p.field(*g), c.evaluated);
    }
}

// With flag 0x100 added, set_value at times 0 and 100 keeps both values, and evaluate(t) must read
// each parameter at that time. Only the two key times are checked, for one float row and one
// integer row.
TEST(RenderStateEvaluate, KeyedParametersFollowTheirTracks)
{
    GroupPtr g = make_group();
    FloatParamC* width = static_cast<FloatParamC*>(g->get_param(param_named("Line Width").id));
    width->add_flags(0x100);
    width->set_value(0, 2.0f);
    width->set_value(100, 4.0f);
    IntParamC* lighting = int_param(*g, "Lighting");
    lighting->add_flags(0x100);
    lighting->set_value(0, 1);
    lighting->set_value(100, 0);
    g->evaluate(0);
    EXPECT_EQ(g->line_width, 2.0f);
    EXPECT_EQ(g->lighting, 1);
    g->evaluate(100);
    EXPECT_EQ(g->line_width, 4.0f);
    EXPECT_EQ(g->lighting, 0);
}

// A fresh group saves 49 chunks: first base chunk 0x1000, version 2, holding the name "Render" and
// 0x40, then one version-2 chunk per parameter in declared_order(). Each of those bodies must
// match the parameter saved on its own.
TEST(RenderStateChunks, SavesTheBaseThenEveryParameterInDeclaredOrder)
{
    GroupPtr g = make_group();
    int result = -1;
    const auto chunks = group_test::split_chunks(group_test::saved_body(*g, &result));
    EXPECT_EQ(result, 0);
    ASSERT_EQ(chunks.size(), 49u);
    EXPECT_EQ(chunks[0].id, 0x1000u);
    EXPECT_EQ(chunks[0].version, 2u);
    EXPECT_EQ(chunks[0].body, Layout().str("Render").u32(0x40).bytes());
    for (size_t i = 0; i < 48; ++i) {
        const Param& p = param_named(declared_order()[i]);
        SCOPED_TRACE(p.name);
        EXPECT_EQ(chunks[i + 1].id, p.chunk);
        EXPECT_EQ(chunks[i + 1].version, 2u);
        EXPECT_EQ(chunks[i + 1].body, group_test::saved_body(*g->get_param(p.id)));
    }
    // "Culling" sits between "CullFace" and "Line Width".
    EXPECT_EQ(chunks[23].id, 0x9018u);
    EXPECT_EQ(chunks[24].id, 0x9043u);
    EXPECT_EQ(chunks[25].id, 0x9019u);
}

// Integers are set to their maximum (1234 when the row has no range), floats to 0.5 and colours to
// four distinct values. Loading into a pixel-copy group checks that saved values replace that
// variant's differing defaults; for labelled rows the maximum is the last label, so the mapping is
// exercised too.
TEST(RenderStateChunks, ARoundTripKeepsEveryValue)
{
    GroupPtr from = make_group();
    from->set_name("Saved");
    for (const Param& p : params()) {
        ParameterI* param = from->get_param(p.id);
        if (p.type == 'i') static_cast<IntParamC*>(param)->set_value(0, p.max == p.min ? 1234 : int(p.max));
        if (p.type == 'f') static_cast<FloatParamC*>(param)->set_value(0, 0.5f);
        if (p.type == 'c') static_cast<ColorParamC*>(param)->set_value(0, RgbaC(0.25f, 0.5f, 0.75f, 0.125f));
    }
    GroupPtr into = make_group(RenderStateDefaults::kPixelCopy);
    ASSERT_EQ(group_test::load_body(*into, group_test::saved_body(*from)), 1);
    EXPECT_STREQ(into->get_name(), "Saved");
    from->evaluate(0);
    into->evaluate(0);
    for (const Param& p : params())
        if (p.field) {
            EXPECT_EQ(p.field(*into), p.field(*from)) << p.name;
        }
    EXPECT_EQ(into->ambient.b, 0.75f);
    EXPECT_EQ(into->clear_color_value.a, 0.125f);
}

// Each case loads into a fresh scene group, so -1 means the field kept its default. Version-1
// chunks and ids with no parameter are skipped and still return 1. In the "read error" case the
// load returns 5: "Lighting" from the first chunk stays 1, and "Blending" from the third chunk is
// never read.
TEST(RenderStateChunks, LoadReadsKnownChunksOfVersionTwoOnly)
{
    struct Case {
        const char* what;
        Layout body;
        int result;
        int lighting, cull_side, blending;
        const char* name;
    };
    const Case cases[] = {
        {"no chunks", Layout(), 1, -1, -1, -1, "Render"},
        {"culling from 0x9043", Layout().chunk(0x9043, 2, group_test::int_param_body(1)), 1, -1, 1, -1,
         "Render"},
        {"lighting", Layout().chunk(0x5000, 2, group_test::int_param_body(1)), 1, 1, -1, -1, "Render"},
        {"lighting in version 1", Layout().chunk(0x5000, 1, group_test::int_param_body(1)), 1, -1, -1, -1,
         "Render"},
        {"ids not in the table",
         Layout()
             .chunk(0x900A, 2, group_test::int_param_body(1))
             .chunk(0x9044, 2, group_test::int_param_body(1)),
         1, -1, -1, -1, "Render"},
        {"base", Layout().chunk(0x1000, 2, Layout().str("Renamed").u32(0x41)), 1, -1, -1, -1, "Renamed"},
        {"base in version 1", Layout().chunk(0x1000, 1, Layout().str("Renamed").u32(0x41)), 1, -1, -1, -1,
         "Render"},
        // A value chunk claiming more bytes than its parameter's chunk holds: the read error ends the load
        // and what was read before it stays.
        {"read error",
         Layout()
             .chunk(0x5000, 2, group_test::int_param_body(1))
             .chunk(0x7000, 2, Layout().u32(0x2000).u32(1).u32(100).u32(0))
             .chunk(0x9000, 2, group_test::int_param_body(1)),
         5, 1, -1, -1, "Render"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupPtr g = make_group();
        EXPECT_EQ(group_test::load_body(*g, c.body), c.result);
        g->evaluate(0);
        EXPECT_EQ(g->lighting, c.lighting);
        EXPECT_EQ(g->cull_side, c.cull_side);
        EXPECT_EQ(g->blending, c.blending);
        EXPECT_STREQ(g->get_name(), c.name);
    }
}

// A load that names only "Culling" leaves the pixel copy values for "Lighting", "Flat Model" and
// "Blending" untouched.
TEST(RenderStateChunks, MissingChunksKeepThePixelCopyDefaults)
{
    GroupPtr g = make_group(RenderStateDefaults::kPixelCopy);
    ASSERT_EQ(group_test::load_body(*g, Layout().chunk(0x9043, 2, group_test::int_param_body(0))), 1);
    g->evaluate(0);
    EXPECT_EQ(g->lighting, 0);
    EXPECT_EQ(g->flat_model, 1);
    EXPECT_EQ(g->blending, 0);
    EXPECT_EQ(g->cull_side, 0);
}

// copy gives b its own parameter objects, with the same values and name as a. snapshot instead
// returns a shell that is not live and holds a's own pointers for every id. Deleting the shell
// must leave a's parameters intact, which the final read confirms.
TEST(RenderStateCopies, CopyDuplicatesAndSnapshotShares)
{
    GroupPtr a = make_group();
    int_param(*a, "Lighting")->set_value(0, 1);
    a->set_name("A");

    GroupPtr b = make_group(RenderStateDefaults::kPixelCopy);
    b->copy(a.get());
    EXPECT_STREQ(b->get_name(), "A");
    EXPECT_NE(b->get_param(1), a->get_param(1));
    int value = 0;
    int_param(*b, "Lighting")->get_value(0, &value);
    EXPECT_EQ(value, 1);

    std::unique_ptr<RenderStateGizmoC> shell(static_cast<RenderStateGizmoC*>(a->snapshot()));
    ASSERT_TRUE(shell);
    EXPECT_FALSE(shell->is_live());
    for (int id = 0; id < 48; ++id) EXPECT_EQ(shell->get_param(id), a->get_param(id)) << id;
    shell.reset();  // frees none of the shared parameters
    int_param(*a, "Lighting")->get_value(0, &value);
    EXPECT_EQ(value, 1);
}

// A shell made but never restored holds no parameters: nothing it is asked to do may touch them.
TEST(RenderStateCopies, AnEmptyShellNeverDereferencesItsParameters)
{
    // create_from gives a shell with no parameters. Lookups, evaluation, saving (only the base
    // chunk), loading (result 1) and copying in both directions must all work without touching
    // them, and the live group keeps its 48 parameters afterwards.
    GroupPtr live = make_group();
    std::unique_ptr<RenderStateGizmoC> shell(static_cast<RenderStateGizmoC*>(live->create_from(live.get())));
    ASSERT_TRUE(shell);
    for (int id = -1; id <= 48; ++id) EXPECT_EQ(shell->get_param(id), nullptr);
    shell->evaluate(0);
    EXPECT_EQ(shell->ambient.a, 1.0f);
    const auto chunks = group_test::split_chunks(group_test::saved_body(*shell));
    EXPECT_EQ(chunks.size(), 1u);
    EXPECT_EQ(group_test::load_body(*shell, group_test::saved_body(*live)), 1);
    shell->copy(live.get());
    live->copy(shell.get());
    EXPECT_EQ(live->get_param_count(), 48);
}

}  // namespace
