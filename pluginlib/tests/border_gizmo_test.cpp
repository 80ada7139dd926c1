// The border group without OpenGL: its parameters, evaluation with the switch on and off, the corner rule
// (also for stored sizes at their extremes), its chunks and snapshot shells.
#include <climits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kit/color_param.h"
#include "kit/int_param.h"
#include "kit/vec2_param.h"
#include "pluginlib/border_gizmo.h"
#include "pluginlib/tests/group_chunks.h"

namespace {

using group_test::Layout;
using BorderPtr = std::unique_ptr<BorderGizmoC>;

// Each test gets its own group with no parent and id 0, deleted by the unique_ptr at scope end.
BorderPtr make_border() { return BorderPtr(BorderGizmoC::create(nullptr, 0)); }

// The casts rely on the parameter at that id having that type; the first test checks the types.
IntParamC* int_param(BorderGizmoC& g, int id) { return static_cast<IntParamC*>(g.get_param(id)); }
Vec2ParamC* shift_param(BorderGizmoC& g, int id) { return static_cast<Vec2ParamC*>(g.get_param(id)); }

// The corners of the box (0, 0) .. (100, 50) in the group's corner order.
void box_corners(Vec2C out[4])
{
    // Order is (min x, min y), (max x, min y), (max x, max y), (min x, max y); the shift tests
    // show corner 0 takes BL, 1 BR, 2 UR and 3 UL.
    out[0] = Vec2C(0, 0);
    out[1] = Vec2C(100, 0);
    out[2] = Vec2C(100, 50);
    out[3] = Vec2C(0, 50);
}

void expect_corners(const BorderGizmoC& g, const Vec2C (&base)[4], const float (&expected)[4][2])
{
    Vec2C out[4];
    g.frame_corners(base, out);
    for (int i = 0; i < 4; ++i) {
        // Exact float comparison holds because every expected corner is a small integer sum.
        EXPECT_EQ(out[i].x, expected[i][0]) << "corner " << i;
        EXPECT_EQ(out[i].y, expected[i][1]) << "corner " << i;
    }
}

TEST(BorderGroup, ParametersAreCreatedAsDescribed)
{
    // Expected attributes as the getters report them; the type, style and flag codes are compared
    // as given.
    struct Row {
        const char* name;
        int id;
        int type;
        float min, max;
        float increment;
        uint32_t style;
        uint32_t flags;
    };
    const Row rows[] = {
        {"Border", 0, 1, 0, 1, 1, 2, 0x680},   {"Color", 1, 5, 0, 1, 0.00390625f, 0x10, 0x280},
        {"Size", 2, 1, 0, 10000, 1, 1, 0x680}, {"UL Shift", 3, 3, 0, 0, 1, 1, 0x280},
        {"UR Shift", 4, 3, 0, 0, 1, 1, 0x280}, {"BR Shift", 5, 3, 0, 0, 1, 1, 0x280},
        {"BL Shift", 6, 3, 0, 0, 1, 1, 0x280},
    };
    BorderPtr g = make_border();
    EXPECT_STREQ(g->get_name(), "Border");
    EXPECT_EQ(g->get_param_count(), 7);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ParameterI* p = g->get_param(r.id);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->get_name(), r.name);
        EXPECT_EQ(p->get_id(), r.id);
        EXPECT_EQ(p->get_type(), r.type);
        EXPECT_EQ(p->get_style(), r.style);
        EXPECT_EQ(p->get_flags(), r.flags);
        EXPECT_EQ(p->get_parent(), g.get());
        EXPECT_EQ(p->get_increment(), r.increment);
        float lo[4] = {}, hi[4] = {};
        p->get_min_max(lo, hi);
        EXPECT_EQ(lo[0], r.min);
        EXPECT_EQ(hi[0], r.max);
    }
    IntParamC* border = int_param(*g, 0);
    ASSERT_EQ(border->get_label_count(), 2);
    EXPECT_EQ(border->get_label_value(0), 0);
    EXPECT_STREQ(border->get_label_text(0), "Disabled");
    EXPECT_EQ(border->get_label_value(1), 1);
    EXPECT_STREQ(border->get_label_text(1), "Enabled");
    // Any id outside 0..6, including both int extremes, must give null.
    for (int id : {7, -1, INT_MIN, INT_MAX}) EXPECT_EQ(g->get_param(id), nullptr) << id;

    // Sentinel -1 shows that get_value actually wrote the default 0.
    int value = -1;
    border->get_value(0, &value);
    EXPECT_EQ(value, 0);
    int_param(*g, 2)->get_value(0, &value);
    EXPECT_EQ(value, 2);
    RgbaC color(9, 9, 9, 9);
    static_cast<ColorParamC*>(g->get_param(1))->get_value(0, &color);
    EXPECT_EQ(color.r, 0.0f);
    EXPECT_EQ(color.a, 1.0f);
}

// Size is set to 9, yet evaluation leaves size 0 and the colour and shifts at their construction
// values: with the switch off, only the switch is updated.
TEST(BorderGroup, AFreshGroupEvaluatesOnlyTheSwitch)
{
    BorderPtr g = make_border();
    int_param(*g, 2)->set_value(0, 9);
    g->evaluate(123);
    EXPECT_FALSE(g->enabled);
    EXPECT_EQ(g->size, 0);
    EXPECT_EQ(g->color.a, 1.0f);
    EXPECT_EQ(g->corner_shifts[0].x, 0.0f);
}

// The default size 2 pushes each corner outward by 2 on both axes, e.g. (100, 50) becomes (102,
// 52).
TEST(BorderGroup, EnabledWithDefaultsFramesTheBoxBySize)
{
    BorderPtr g = make_border();
    int_param(*g, 0)->set_value(0, 1);
    g->evaluate(0);
    EXPECT_TRUE(g->enabled);
    EXPECT_EQ(g->size, 2);
    EXPECT_EQ(g->color.r, 0.0f);
    EXPECT_EQ(g->color.a, 1.0f);
    Vec2C base[4];
    box_corners(base);
    expect_corners(*g, base, {{-2, -2}, {102, -2}, {102, 52}, {-2, 52}});
}

TEST(BorderGroup, EachShiftMovesItsOwnCorner)
{
    BorderPtr g = make_border();
    int_param(*g, 0)->set_value(0, 1);
    int_param(*g, 2)->set_value(0, 0);
    shift_param(*g, 3)->set_value(0, Vec2C(-5, 3));  // UL: corner (min x, max y)
    g->evaluate(0);
    Vec2C base[4];
    box_corners(base);
    expect_corners(*g, base, {{0, 0}, {100, 0}, {100, 50}, {-5, 53}});

    shift_param(*g, 6)->set_value(0, Vec2C(1, 2));  // BL: (min x, min y)
    shift_param(*g, 5)->set_value(0, Vec2C(3, 4));  // BR: (max x, min y)
    shift_param(*g, 4)->set_value(0, Vec2C(5, 6));  // UR: (max x, max y)
    int_param(*g, 2)->set_value(0, 10);
    g->evaluate(0);
    // Worked: size 10 pushes each corner outward by 10, then its shift is added. BL (0, 0) plus
    // (1, 2) gives (-9, -8); BR (100, 0) plus (3, 4) gives (113, -6); UR gives (115, 66); UL (0,
    // 50) plus (-5, 3) gives (-15, 63).
    expect_corners(*g, base, {{-9, -8}, {113, -6}, {115, 66}, {-15, 63}});
}

// Turning the switch off freezes size, colour and shifts at their last enabled values, even though
// the parameters have since changed.
TEST(BorderGroup, SwitchingOffKeepsTheLastEnabledValues)
{
    BorderPtr g = make_border();
    int_param(*g, 0)->set_value(0, 1);
    int_param(*g, 2)->set_value(0, 7);
    static_cast<ColorParamC*>(g->get_param(1))->set_value(0, RgbaC(1, 0.5f, 0, 1));
    shift_param(*g, 4)->set_value(0, Vec2C(8, 9));
    g->evaluate(0);
    int_param(*g, 0)->set_value(0, 0);
    int_param(*g, 2)->set_value(0, 1);
    shift_param(*g, 4)->set_value(0, Vec2C(0, 0));
    g->evaluate(50);
    EXPECT_FALSE(g->enabled);
    EXPECT_EQ(g->size, 7);
    EXPECT_EQ(g->color.g, 0.5f);
    EXPECT_EQ(g->corner_shifts[2].x, 8.0f);
}

// A document may store any size, the range notwithstanding; the corner products never overflow.
TEST(BorderGroup, StoredSizesAtTheirExtremesGiveFiniteCorners)
{
    struct Case {
        int32_t size;
        float far;  // the offset of corner 2 on each axis; corner 0 gets its negation
    };
    const Case cases[] = {{0, 0.0f}, {-7, -7.0f}, {INT_MAX, 2147483647.0f}, {INT_MIN, -2147483648.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        BorderPtr g = make_border();
        // Chunk 0x5000 holds the switch (id 0) and 0x7000 the size (id 2); loading writes -7 and
        // the int extremes even though the size range starts at 0.
        const Layout body = Layout()
                                .chunk(0x5000, 2, group_test::int_param_body(1))
                                .chunk(0x7000, 2, group_test::int_param_body(c.size));
        ASSERT_EQ(group_test::load_body(*g, body), 1);
        g->evaluate(0);
        EXPECT_EQ(g->size, c.size);
        const Vec2C zero[4];
        // With all base corners at zero, each corner is just plus or minus the size on each axis.
        expect_corners(*g, zero, {{-c.far, -c.far}, {c.far, -c.far}, {c.far, c.far}, {-c.far, c.far}});
    }
}

// Shifts 6 and 5 get distinct values so that a swap of their chunks would be caught: declared
// order puts BL (id 6) in 0x8002 before BR (id 5) in 0x8003.
TEST(BorderChunks, SavesTheBaseThenTheParametersInDeclaredOrder)
{
    BorderPtr g = make_border();
    shift_param(*g, 6)->set_value(0, Vec2C(6, 6));
    shift_param(*g, 5)->set_value(0, Vec2C(5, 5));
    const auto chunks = group_test::split_chunks(group_test::saved_body(*g));
    const uint32_t ids[] = {0x1000, 0x5000, 0x3000, 0x7000, 0x8000, 0x8001, 0x8002, 0x8003};
    const int param_ids[] = {-1, 0, 1, 2, 3, 4, 6, 5};
    ASSERT_EQ(chunks.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(chunks[i].id, ids[i]) << i;
        EXPECT_EQ(chunks[i].version, 2u) << i;
        if (param_ids[i] >= 0) {
            EXPECT_EQ(chunks[i].body, group_test::saved_body(*g->get_param(param_ids[i]))) << i;
        }
    }
    // The base chunk body is compared byte for byte with the group's name string followed by one
    // 32-bit word.
    EXPECT_EQ(chunks[0].body, Layout().str("Border").u32(0x40).bytes());
}

TEST(BorderChunks, RoundTripAndSkippedChunks)
{
    BorderPtr from = make_border();
    int_param(*from, 0)->set_value(0, 1);
    int_param(*from, 2)->set_value(0, 33);
    shift_param(*from, 6)->set_value(0, Vec2C(-1, -2));
    BorderPtr into = make_border();
    ASSERT_EQ(group_test::load_body(*into, group_test::saved_body(*from)), 1);
    into->evaluate(0);
    EXPECT_TRUE(into->enabled);
    EXPECT_EQ(into->size, 33);
    EXPECT_EQ(into->corner_shifts[0].y, -2.0f);

    BorderPtr skipped = make_border();
    // The version-1 switch chunk and the unknown id 0x7001 are both skipped, so only the size
    // chunk takes effect: the switch stays 0 and the size becomes 5.
    const Layout body = Layout()
                            .chunk(0x5000, 1, group_test::int_param_body(1))
                            .chunk(0x7001, 2, group_test::int_param_body(1))
                            .chunk(0x7000, 2, group_test::int_param_body(5));
    ASSERT_EQ(group_test::load_body(*skipped, body), 1);
    int value = -1;
    int_param(*skipped, 0)->get_value(0, &value);
    EXPECT_EQ(value, 0);
    int_param(*skipped, 2)->get_value(0, &value);
    EXPECT_EQ(value, 5);

    BorderPtr broken = make_border();
    const Layout bad = Layout()
                           .chunk(0x7000, 2, group_test::int_param_body(5))
                           .chunk(0x5000, 2, Layout().u32(0x2000).u32(1).u32(100).u32(0))
                           .chunk(0x3000, 2, Layout());
    // The switch chunk's body cannot be read as an integer parameter, so load passes on code 5
    // instead of the end code 1; the size chunk read before it keeps its value.
    EXPECT_EQ(group_test::load_body(*broken, bad), 5);
    int_param(*broken, 2)->get_value(0, &value);
    EXPECT_EQ(value, 5);
}

TEST(BorderCopies, ShellsShareAndEmptyShellsTouchNothing)
{
    BorderPtr live = make_border();
    // The snapshot shares the live group's parameter pointers; resetting it must leave them
    // intact, as the name check shows.
    std::unique_ptr<BorderGizmoC> shell(static_cast<BorderGizmoC*>(live->snapshot()));
    for (int id = 0; id < 7; ++id) EXPECT_EQ(shell->get_param(id), live->get_param(id));
    shell.reset();
    EXPECT_STREQ(live->get_param(6)->get_name(), "BL Shift");

    // create_from gives an empty shell: evaluating it leaves the switch off, saving writes only
    // the base chunk, loading skips every parameter chunk, and copying in either direction touches
    // nothing.
    std::unique_ptr<BorderGizmoC> empty(static_cast<BorderGizmoC*>(live->create_from(live.get())));
    for (int id = 0; id < 7; ++id) EXPECT_EQ(empty->get_param(id), nullptr);
    empty->evaluate(0);
    EXPECT_FALSE(empty->enabled);
    EXPECT_EQ(group_test::split_chunks(group_test::saved_body(*empty)).size(), 1u);
    EXPECT_EQ(group_test::load_body(*empty, group_test::saved_body(*live)), 1);
    empty->copy(live.get());
    live->copy(empty.get());

    BorderPtr copy = make_border();
    int_param(*live, 2)->set_value(0, 44);
    copy->copy(live.get());
    // Copying between live groups copies values, not pointers: the slots stay distinct while the
    // size 44 arrives.
    EXPECT_NE(copy->get_param(2), live->get_param(2));
    int value = 0;
    int_param(*copy, 2)->get_value(0, &value);
    EXPECT_EQ(value, 44);
}

}  // namespace
