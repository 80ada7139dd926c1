// The pixel copy effect without drawing: its groups and parameters, the box and transform its evaluation
// computes, hit test, copy type and frame corners, copies and snapshots, chunks, and the descriptor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kit/int_param.h"
#include "kit/tests/param_test_support.h"
#include "pluginlib/border_gizmo.h"
#include "pluginlib/render_state_gizmo.h"
#include "plugins/blitfx/blitfx_class_ids.h"
#include "plugins/blitfx/param_list_gizmo.h"
#include "plugins/blitfx/pixel_copy_desc.h"
#include "plugins/blitfx/pixel_copy_effect.h"
#include "plugins/blitfx/tests/blitfx_test_support.h"

namespace {

using namespace blitfx_test;
using chunk_test::Chunk;
using chunk_test::join_chunks;
using chunk_test::split_chunks;

// Border group parameter ids.
enum : int {
    kBorderOn = 0,
    kBorderColor = 1,
    kBorderSize = 2,
    kUlShift = 3,
    kUrShift = 4,
    kBrShift = 5,
    kBlShift = 6
};
// The render group's "Clear Depth Buffer".
constexpr int kClearDepth = 12;

// Compares both corners with exact float equality; corner 0 is the minimum and corner 1 the
// maximum in every case below, and the actual values are printed on failure.
void expect_box(const Box2C& box, float x0, float y0, float x1, float y1)
{
    EXPECT_EQ(box.corner[0], Vec2C(x0, y0)) << box.corner[0].x << ", " << box.corner[0].y;
    EXPECT_EQ(box.corner[1], Vec2C(x1, y1)) << box.corner[1].x << ", " << box.corner[1].y;
}

// Four groups in fixed order; the two list groups report ids 0 and 1, while the render and border
// groups both report 0, so a group is found by its index and not by its id.
TEST(PixelCopyEffect, GroupsAndParametersAsCreated)
{
    PixelCopyEffectC effect;
    ASSERT_EQ(effect.get_gizmo_count(), 4);
    const char* names[] = {"Transform", "Attributes", "Render", "Border"};
    const int ids[] = {0, 1, 0, 0};
    // Transform and attributes counts match the rows table (3 and 15), and the border count
    // matches the seven ids in the enum above.
    const int counts[] = {3, 15, 48, 7};
    for (int g = 0; g < 4; ++g) {
        GizmoI* group = effect.get_gizmo(g);
        ASSERT_NE(group, nullptr);
        EXPECT_STREQ(group->get_name(), names[g]);
        EXPECT_EQ(group->get_id(), ids[g]);
        EXPECT_EQ(group->get_param_count(), counts[g]);
    }
    // Indices past the last group and negative indices both give null instead of reading out of
    // range.
    EXPECT_EQ(effect.get_gizmo(4), nullptr);
    EXPECT_EQ(effect.get_gizmo(-1), nullptr);

    // The list groups' parameters by position: name, type, style; all animatable, parented to their group.
    struct Row {
        int group, id;
        const char* name;
        int type;
        uint32_t style;
    } rows[] = {
        {0, 0, "Position", 3, 0x81}, {0, 1, "Pivot", 3, 0x301},   {0, 2, "Scale", 3, 0x21},
        {1, 0, "Size", 3, 1},        {1, 1, "Zoom", 3, 1},        {1, 2, "Type", 1, 2},
        {1, 3, "Red Scale", 2, 1},   {1, 4, "Green Scale", 2, 1}, {1, 5, "Blue Scale", 2, 1},
        {1, 6, "Alpha Scale", 2, 1}, {1, 7, "Depth Scale", 2, 1}, {1, 8, "Red Bias", 2, 1},
        {1, 9, "Green Bias", 2, 1},  {1, 10, "Blue Bias", 2, 1},  {1, 11, "Alpha Bias", 2, 1},
        {1, 12, "Depth Bias", 2, 1}, {1, 13, "Shift", 1, 1},      {1, 14, "Offset", 1, 1},
    };
    // Each parameter is fetched by group index and id, and its own id must equal that id, so the
    // table's order is the order in which the effect builds them.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ParameterI* p = param(&effect, row.group, row.id);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->get_name(), row.name);
        EXPECT_EQ(p->get_id(), row.id);
        EXPECT_EQ(p->get_type(), row.type);
        EXPECT_EQ(p->get_style(), row.style);
        EXPECT_NE(p->get_flags() & kParamFlagAnimatable, 0u);
        EXPECT_EQ(p->get_parent(), effect.get_gizmo(row.group));
    }
    // Only the first and last of the three labels are checked; the index set here is the same one
    // that get_copy_type maps to a copy type further down.
    IntParamC* type = static_cast<IntParamC*>(param(&effect, kAttributes, 2));
    ASSERT_EQ(type->get_label_count(), 3);
    EXPECT_STREQ(type->get_label_text(0), "GL_COLOR");
    EXPECT_STREQ(type->get_label_text(2), "GL_STENCIL");
    EXPECT_EQ(static_cast<RenderStateGizmoC*>(effect.get_gizmo(kRender))->get_defaults(),
              RenderStateDefaults::kPixelCopy);
}

// A value beyond a parameter's range is stored as the nearest limit; for example, Type set to 5 is
// held as 2.
TEST(PixelCopyEffect, RangesClampWhatIsSet)
{
    PixelCopyEffectC effect;
    struct Case {
        int id;
        float set, held;
    } cases[] = {
        {2, 5, 2},           // "Type" 0 .. 2
        {3, 200, 100},       // "Red Scale" 0 .. 100
        {7, -1, 0},          // "Depth Scale"
        {8, 1500, 1000},     // "Red Bias" -1000 .. 1000
        {12, -2000, -1000},  // "Depth Bias"
        {13, 101, 100},      // "Shift" 0 .. 100
        {14, -3, 0},         // "Offset" 0 .. 1000
    };
    for (const Case& c : cases) {
        set(&effect, kAttributes, c.id, {c.set});
        EXPECT_EQ(get(&effect, kAttributes, c.id, 1)[0], c.held) << "parameter " << c.id;
    }
    // Vectors have no range.
    set(&effect, kAttributes, 1, {-1e6f, 1e6f});
    EXPECT_EQ(get(&effect, kAttributes, 1, 2), (std::vector<float>{-1e6f, 1e6f}));
}

// Worked example from the fifth case: the centre is pivot times scale plus position, (-4 × 0.5 +
// 100, 2 × 1 + 50) = (98, 52); the half-extents are 4 and 8, giving the box (94,44)-(102,60).
TEST(PixelCopyEffect, EvaluationGivesTheBoxAndTransform)
{
    struct Case {
        Vec2C position, pivot, scale, size;
        float x0, y0, x1, y1;
    } cases[] = {
        {{0, 0}, {0, 0}, {1, 1}, {64, 64}, -32, -32, 32, 32},
        {{0, 0}, {0, 0}, {2, 2}, {64, 64}, -128, -128, 128, 128},
        {{0, 0}, {10, 0}, {2, 2}, {64, 64}, -108, -128, 148, 128},
        {{0, 0}, {0, 0}, {1, 1}, {-64, 64}, -32, -32, 32, 32},
        // The centre lies at pivot x scale + position.
        {{100, 50}, {-4, 2}, {0.5f, 1}, {32, 16}, 94, 44, 102, 60},
        // A mirrored scale still gives a normalised box.
        {{0, 0}, {0, 0}, {-1, 1}, {20, 10}, -10, -5, 10, 5},
    };
    for (const Case& c : cases) {
        PixelCopyEffectC effect;
        set(&effect, kTransform, 0, {c.position.x, c.position.y});
        set(&effect, kTransform, 1, {c.pivot.x, c.pivot.y});
        set(&effect, kTransform, 2, {c.scale.x, c.scale.y});
        set(&effect, kAttributes, 0, {c.size.x, c.size.y});
        // The box and transform exist only after eval_state, which reads the current parameter
        // values.
        effect.eval_state(0, nullptr);
        expect_box(effect.get_bbox(), c.x0, c.y0, c.x1, c.y1);
        const Affine2C* t = effect.get_transform();
        ASSERT_NE(t, nullptr);
        // The transform is a diagonal scale with a translation row equal to pivot times scale plus
        // position, the same centre the box uses.
        EXPECT_EQ(t->row[0], Vec2C(c.scale.x, 0));
        EXPECT_EQ(t->row[1], Vec2C(0, c.scale.y));
        EXPECT_EQ(t->row[2],
                  Vec2C(c.pivot.x * c.scale.x + c.position.x, c.pivot.y * c.scale.y + c.position.y));
    }
}

// Size (-64,64) still gives the box (-32,-32)-(32,32); points lying exactly on an edge count as
// hits, points 0.01 beyond it miss, and a null point returns 0.
TEST(PixelCopyEffect, HitTestIncludesTheEdges)
{
    PixelCopyEffectC effect;
    set(&effect, kAttributes, 0, {-64, 64});
    effect.eval_state(0, nullptr);
    struct Case {
        Vec2C point;
        int hit;
    } cases[] = {{{32, -32}, 1}, {{-32, 32}, 1}, {{0, 0}, 1}, {{32.01f, 0}, 0}, {{0, -32.01f}, 0}};
    for (const Case& c : cases) {
        Vec2C point = c.point;
        EXPECT_EQ(effect.hit_test(&point), c.hit) << point.x << ", " << point.y;
    }
    EXPECT_EQ(effect.hit_test(nullptr), 0);
}

// The results are the OpenGL enums GL_COLOR, GL_DEPTH and GL_STENCIL; out-of-range types clamp, so
// 7 gives the stencil copy and -3 the colour copy.
TEST(PixelCopyEffect, TypeGivesTheCopyTypeAlsoOutsideItsRange)
{
    struct Case {
        int type, copy_type;
    } cases[] = {{0, 0x1800}, {1, 0x1801}, {2, 0x1802}, {7, 0x1802}, {-3, 0x1800}};
    for (const Case& c : cases) {
        PixelCopyEffectC effect;
        // A document may hold a value outside the range with the clamp flag cleared.
        ParameterI* type = param(&effect, kAttributes, 2);
        // Once the clamp flag is cleared, setting 7 or -3 stores the value as it is, so only
        // get_copy_type's own mapping stands between the value and the copy type.
        type->del_flags(kParamFlagClamp);
        set(&effect, kAttributes, 2, {float(c.type)});
        effect.eval_state(0, nullptr);
        EXPECT_EQ(effect.get_copy_type(), c.copy_type) << "type " << c.type;
    }
}

TEST(PixelCopyEffect, EvaluationReadsZoomAndTransferValues)
{
    PixelCopyEffectC effect;
    // Parameter id n holds n × 0.5, so got[i] must equal (i + 3) × 0.5; this ties the values'
    // field order to parameter ids 3 to 12.
    for (int id = 3; id <= 12; ++id) set(&effect, kAttributes, id, {float(id) * 0.5f});
    set(&effect, kAttributes, 1, {3, -2});
    set(&effect, kAttributes, 13, {4});
    set(&effect, kAttributes, 14, {9});
    effect.eval_state(0, nullptr);
    const PixelCopyValuesC& v = effect.get_values();
    const float got[] = {v.red_scale, v.green_scale, v.blue_scale, v.alpha_scale, v.depth_scale,
                         v.red_bias,  v.green_bias,  v.blue_bias,  v.alpha_bias,  v.depth_bias};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], float(i + 3) * 0.5f) << "parameter " << i + 3;
    EXPECT_EQ(v.zoom, Vec2C(3, -2));
    EXPECT_EQ(v.index_shift, 4);
    EXPECT_EQ(v.index_offset, 9);
}

TEST(PixelCopyEffect, BorderCornersSurroundTheZoomedDestination)
{
    // The defaults: box (-32,-32)-(32,32), position (0,0), zoom 1, border size 2. The block lands at the
    // position and grows right and up the window, which is down the layout's y: (0,-64)-(64,0).
    PixelCopyEffectC effect;
    set(&effect, kBorder, kBorderOn, {1});
    set(&effect, kBorder, kBlShift, {1, 2});
    set(&effect, kBorder, kUrShift, {3, 4});
    effect.eval_state(0, nullptr);
    // The pointer is read once and reused after later evaluations, so the corners are kept inside
    // the effect and updated in place.
    const Vec2C* c = effect.get_border_corners();
    // Corner order: 0 is min x and min y plus the kBlShift shift, 1 is max x and min y, 2 is max x
    // and max y plus the kUrShift shift, 3 is min x and max y; a border size of 2 pushes every
    // corner outward by 2.
    EXPECT_EQ(c[0], Vec2C(0 - 2 + 1, -64 - 2 + 2));
    EXPECT_EQ(c[1], Vec2C(64 + 2, -64 - 2));
    EXPECT_EQ(c[2], Vec2C(64 + 2 + 3, 0 + 2 + 4));
    EXPECT_EQ(c[3], Vec2C(0 - 2, 0 + 2));

    // Zoom (2, 0.5) at (10,20), no border width: the block is (10,-12)-(138,20).
    set(&effect, kAttributes, 1, {2, 0.5f});
    set(&effect, kTransform, 0, {10, 20});
    set(&effect, kBorder, kBorderSize, {0});
    // Width 64 × 2 = 128 gives x from 10 to 138; height 64 × 0.5 = 32 runs from layout y 20 up to
    // -12; with border size 0, corner 1 is exactly (138,-12).
    effect.eval_state(0, nullptr);
    EXPECT_EQ(c[1], Vec2C(138, -12));
    EXPECT_EQ(c[2], Vec2C(138 + 3, 20 + 4));

    // A negative zoom writes left and down the window from the position: zoom (-1, -2) at (10,20) gives
    // (-54,20)-(10,148), and the shifts stay with the min and max corners.
    set(&effect, kAttributes, 1, {-1, -2});
    // Width 64 × -1 runs from x 10 back to -54, and height 64 × -2 = -128 runs from y 20 down to
    // 148; the shifts follow the normalised min and max corners, not the signs of the zoom.
    effect.eval_state(0, nullptr);
    EXPECT_EQ(c[0], Vec2C(-54 + 1, 20 + 2));
    EXPECT_EQ(c[1], Vec2C(10, 20));
    EXPECT_EQ(c[2], Vec2C(10 + 3, 148 + 4));
    EXPECT_EQ(c[3], Vec2C(-54, 148));

    // Switched off, the corners keep the last enabled evaluation's values.
    set(&effect, kBorder, kBorderOn, {0});
    set(&effect, kTransform, 0, {500, 500});
    // With the border off, evaluation does not touch the corners, so moving the position to
    // (500,500) leaves corner 1 at (10,20).
    effect.eval_state(0, nullptr);
    EXPECT_EQ(c[1], Vec2C(10, 20));
}

TEST(PixelCopyEffect, DefaultParametersAndFile)
{
    PixelCopyEffectC effect;
    EXPECT_STREQ(effect.get_default_param(1)->get_name(), "Position");
    EXPECT_STREQ(effect.get_default_param(3)->get_name(), "Scale");
    EXPECT_STREQ(effect.get_default_param(4)->get_name(), "Pivot");
    // Only kinds 1, 3 and 4 have a default parameter; kinds 0, 2, 5 and -1 give null.
    for (int kind : {0, 2, 5, -1}) EXPECT_EQ(effect.get_default_param(kind), nullptr) << kind;
    // A null default file must simply be accepted; nothing is checked after it.
    effect.set_default_file(nullptr);
    EXPECT_EQ(effect.get_class_uid(), ClassUidC(0x080B072D, 0x1BBB471F));
    EXPECT_STREQ(effect.get_class_name(), "Pixel Copy");
    EXPECT_EQ(effect.get_class_family(), ClassFamilyC(0x1000000));
}

TEST(PixelCopyEffect, SavesItsFiveChunksInOrder)
{
    PixelCopyEffectC effect;
    effect.set_name("copy");
    // Chunk ids run 0x1000 to 0x5000, one per block; the four group chunks follow the first chunk
    // in group order.
    const std::vector<Chunk> chunks = split_chunks(param_test::save_body(&effect));
    ASSERT_EQ(chunks.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(chunks[i].id, 0x1000u * uint32_t(i + 1));
        EXPECT_EQ(chunks[i].version, 1u);
    }
    // Inside each group chunk, the group's own base chunk comes first: the list groups' of version 1,
    // the render and border groups' of version 2.
    const uint32_t base_versions[] = {1, 1, 2, 2};
    for (size_t g = 0; g < 4; ++g) {
        const std::vector<Chunk> inner = split_chunks(chunks[g + 1].body);
        ASSERT_FALSE(inner.empty());
        EXPECT_EQ(inner[0].id, 0x1000u);
        EXPECT_EQ(inner[0].version, base_versions[g]);
    }
    // Inner counts are the base chunk plus one chunk per parameter: 1 + 3 = 4 for the transform
    // group and 1 + 15 = 16 for the attributes group.
    EXPECT_EQ(split_chunks(chunks[1].body).size(), 4u);
    EXPECT_EQ(split_chunks(chunks[2].body).size(), 16u);
}

// Changes in every group, saved and loaded into a fresh effect.
void change_everything(EffectI* effect)
{
    // Changes the name and at least one parameter in each of the four groups, so any group lost in
    // a save or load shows up as a default value.
    effect->set_name("Glow copy");
    set(effect, kTransform, 0, {12, -7});
    set(effect, kTransform, 2, {1.5f, 2});
    set(effect, kAttributes, 1, {2, 3});
    set(effect, kAttributes, 2, {2});
    set(effect, kAttributes, 8, {-0.25f});
    set(effect, kAttributes, 13, {3});
    set(effect, kRender, kClearDepth, {0});
    set(effect, kBorder, kBorderOn, {1});
    set(effect, kBorder, kBorderSize, {5});
    set(effect, kBorder, kBorderColor, {1, 0.5f, 0, 1});
}

TEST(PixelCopyEffect, RoundTripKeepsEveryGroup)
{
    PixelCopyEffectC from, into;
    change_everything(&from);
    EXPECT_TRUE(chunk_ok(param_test::round_trip(&from, &into)));
    EXPECT_STREQ(into.get_name(), "Glow copy");
    EXPECT_EQ(get(&into, kTransform, 0, 2), (std::vector<float>{12, -7}));
    EXPECT_EQ(get(&into, kTransform, 2, 2), (std::vector<float>{1.5f, 2}));
    EXPECT_EQ(get(&into, kAttributes, 1, 2), (std::vector<float>{2, 3}));
    EXPECT_EQ(get(&into, kAttributes, 2, 1)[0], 2);
    EXPECT_EQ(get(&into, kAttributes, 8, 1)[0], -0.25f);
    EXPECT_EQ(get(&into, kAttributes, 13, 1)[0], 3);
    EXPECT_EQ(get(&into, kRender, kClearDepth, 1)[0], 0);
    EXPECT_EQ(get(&into, kBorder, kBorderOn, 1)[0], 1);
    EXPECT_EQ(get(&into, kBorder, kBorderSize, 1)[0], 5);
    EXPECT_EQ(get(&into, kBorder, kBorderColor, 4), (std::vector<float>{1, 0.5f, 0, 1}));
    into.eval_state(0, nullptr);
    // Type 2 survives the load and still maps to GL_STENCIL's value.
    EXPECT_EQ(into.get_copy_type(), 0x1802);
}

TEST(PixelCopyEffect, MissingOrUnknownChunksLeaveTheConstructorValues)
{
    PixelCopyEffectC from;
    change_everything(&from);
    std::vector<Chunk> chunks = split_chunks(param_test::save_body(&from));
    ASSERT_EQ(chunks.size(), 5u);
    chunks.pop_back();                                 // no 0x5000: the border stays at its defaults
    chunks[1].version = 2;                             // a transform chunk of another version is skipped
    chunks.push_back(Chunk{0x6000, 1, {1, 2, 3, 4}});  // an unknown id is skipped
    PixelCopyEffectC into;
    EXPECT_TRUE(chunk_ok(param_test::load_body(&into, join_chunks(chunks))));
    // The transform chunk was skipped because its version did not match, so position is back at
    // (0,0), while the attributes chunk after it was still read.
    EXPECT_EQ(get(&into, kTransform, 0, 2), (std::vector<float>{0, 0}));
    EXPECT_EQ(get(&into, kAttributes, 1, 2), (std::vector<float>{2, 3}));
    EXPECT_EQ(get(&into, kBorder, kBorderOn, 1)[0], 0);
    EXPECT_EQ(get(&into, kBorder, kBorderSize, 1)[0], 2);
}

TEST(PixelCopyEffect, ReadErrorInAGroupEndsTheLoad)
{
    PixelCopyEffectC from;
    set(&from, kTransform, 0, {4, 4});
    std::vector<unsigned char> body = param_test::save_body(&from);
    const std::vector<Chunk> chunks = split_chunks(body);
    ASSERT_EQ(chunks.size(), 5u);
    // The document ends in the middle of the attributes group, inside the "Type" parameter.
    size_t cut = 0;
    // Each chunk takes a 12-byte header before its body; this skips the first chunk and the
    // transform group's chunk whole.
    for (size_t i = 0; i < 2; ++i) cut += 12 + chunks[i].body.size();
    const std::vector<Chunk> inner = split_chunks(chunks[2].body);
    // This adds the attributes chunk's own header, then its base, Size and Zoom inner chunks, so
    // cut lands at the start of the Type chunk.
    cut += 12;
    for (size_t i = 0; i < 3; ++i) cut += 12 + inner[i].body.size();
    // The body keeps Type's 12-byte header and only 2 bytes of its body, so the read fails partway
    // through a parameter.
    body.resize(cut + 12 + 2);
    PixelCopyEffectC into;
    const int result = param_test::load_body(&into, body);
    EXPECT_FALSE(chunk_ok(result)) << result;
    // The groups read before the error keep what they read.
    EXPECT_EQ(get(&into, kTransform, 0, 2), (std::vector<float>{4, 4}));
}

TEST(PixelCopyEffect, SnapshotShellWithoutGroupsNeverTouchesThem)
{
    PixelCopyEffectC live;
    // create_from returns a shell with no groups; every call below must cope with the null groups
    // instead of dereferencing them.
    EditObjectI* made = live.create_from(&live);
    ASSERT_NE(made, nullptr);
    PixelCopyEffectC* shell = static_cast<PixelCopyEffectC*>(made);
    for (int g = 0; g < 4; ++g) EXPECT_EQ(shell->get_gizmo(g), nullptr);
    for (int kind : {1, 3, 4}) EXPECT_EQ(shell->get_default_param(kind), nullptr);
    shell->eval_state(0, nullptr);
    // Without groups, evaluation gives (-32,-32)-(32,32), the box for a 64 by 64 size.
    expect_box(shell->get_bbox(), -32, -32, 32, 32);
    shell->render(nullptr);
    shell->copy(&live);
    const std::vector<unsigned char> body = param_test::save_body(shell);
    // Even without groups, the save still writes all five chunks, and loading a full body into the
    // shell reports success.
    EXPECT_EQ(split_chunks(body).size(), 5u);
    EXPECT_TRUE(chunk_ok(param_test::load_body(shell, param_test::save_body(&live))));
    Vec2C point(0, 0);
    EXPECT_EQ(shell->hit_test(&point), 1);
    release_object(shell);
}

TEST(PixelCopyEffect, SnapshotSharesGroupsAndDuplicateOwnsNewOnes)
{
    PixelCopyEffectC live;
    set(&live, kAttributes, 0, {10, 20});

    // A snapshot holds the live effect's own group pointers; releasing it must leave those groups
    // alive, as the following read of Size shows.
    EditObjectI* shot = live.snapshot();
    ASSERT_NE(shot, nullptr);
    PixelCopyEffectC* shell = static_cast<PixelCopyEffectC*>(shot);
    for (int g = 0; g < 4; ++g) EXPECT_EQ(shell->get_gizmo(g), live.get_gizmo(g));
    release_object(shell);
    EXPECT_EQ(get(&live, kAttributes, 0, 2), (std::vector<float>{10, 20}));

    // duplicate builds new groups with copied values, so changing the twin's Size leaves the live
    // effect at (10,20).
    PixelCopyEffectC* twin = static_cast<PixelCopyEffectC*>(live.duplicate());
    ASSERT_NE(twin, nullptr);
    for (int g = 0; g < 4; ++g) EXPECT_NE(twin->get_gizmo(g), live.get_gizmo(g));
    EXPECT_EQ(get(twin, kAttributes, 0, 2), (std::vector<float>{10, 20}));
    set(twin, kAttributes, 0, {1, 1});
    EXPECT_EQ(get(&live, kAttributes, 0, 2), (std::vector<float>{10, 20}));
    // The twin's parameters report to the twin's groups, and those to the twin.
    EXPECT_EQ(param(twin, kAttributes, 0)->get_parent(), twin->get_gizmo(kAttributes));
    twin->eval_state(0, nullptr);
    // Size (1,1) gives a box of plus and minus 0.5, which shows the twin evaluates from its own
    // groups.
    expect_box(twin->get_bbox(), -0.5f, -0.5f, 0.5f, 0.5f);
    release_object(twin);
}

TEST(PixelCopyDesc, AnswersAsTheModulesOneClass)
{
    PixelCopyDescC& desc = g_pixel_copy_desc;
    EXPECT_EQ(desc.get_class_type(), 1);
    EXPECT_EQ(desc.get_class_uid(), kPixelCopyEffectUid);
    EXPECT_EQ(desc.get_class_family(), ClassFamilyC(0x1000000));
    EXPECT_STREQ(desc.get_name(), "Pixel Copy");
    EXPECT_STREQ(desc.get_description(), "Pixel copy effect");
    EXPECT_STREQ(desc.get_help_path(), "res://blitfx_help.html");
    EXPECT_EQ(desc.get_extension_count(), 0);
    EXPECT_EQ(desc.get_extension(0), nullptr);
    EXPECT_EQ(desc.get_required_device_count(), 1);
    // Exactly one device is required; indices out of range, including -1, return a pointer to a
    // zero uid rather than null, which is why the result can be dereferenced.
    EXPECT_EQ(*desc.get_required_device_uid(0), ClassUidC(0, 10000));
    EXPECT_EQ(*desc.get_required_device_uid(1), ClassUidC(0, 0));
    EXPECT_EQ(*desc.get_required_device_uid(-1), ClassUidC(0, 0));
    RootObjectI* made = desc.create();
    ASSERT_NE(made, nullptr);
    EffectI* effect = static_cast<EffectI*>(made);
    EXPECT_EQ(effect->get_gizmo_count(), 4);
    // create returns a full effect whose last group exists, unlike the shell from create_from.
    EXPECT_NE(effect->get_gizmo(3), nullptr);
    release_object(made);
}

}  // namespace
