// The border group's corner rule seen in pixels: the frame quad an owner draws through the group's corners,
// with shifts, with sizes a document stores at their extremes, and the OpenGL state still usable after.
#include <climits>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "kit/color_param.h"
#include "kit/int_param.h"
#include "kit/vec2_param.h"
#include "pluginlib/border_gizmo.h"
#include "pluginlib/tests/gl_test_context.h"
#include "pluginlib/tests/group_chunks.h"

namespace {

using group_test::Layout;

constexpr int kSize = 64;

struct Shifts {
    float bl[2], br[2], ur[2], ul[2];
};

// A border group switched on, red, with that size (stored as a document would, so any value goes) and shifts.
std::unique_ptr<BorderGizmoC> make_border(int32_t size, const Shifts& s)
{
    std::unique_ptr<BorderGizmoC> g(BorderGizmoC::create(nullptr, 0));
    const Layout body = Layout()
                            .chunk(0x5000, 2, group_test::int_param_body(1))
                            .chunk(0x7000, 2, group_test::int_param_body(size));
    if (group_test::load_body(*g, body) != 1) return nullptr;
    static_cast<ColorParamC*>(g->get_param(1))->set_value(0, RgbaC(1, 0, 0, 1));
    static_cast<Vec2ParamC*>(g->get_param(6))->set_value(0, Vec2C(s.bl[0], s.bl[1]));
    static_cast<Vec2ParamC*>(g->get_param(5))->set_value(0, Vec2C(s.br[0], s.br[1]));
    static_cast<Vec2ParamC*>(g->get_param(4))->set_value(0, Vec2C(s.ur[0], s.ur[1]));
    static_cast<Vec2ParamC*>(g->get_param(3))->set_value(0, Vec2C(s.ul[0], s.ul[1]));
    g->evaluate(0);
    return g;
}

// Draws the frame as the owners do: one quad in the border colour through the four corners, over black.
void draw_frame(const BorderGizmoC& g, float min_x, float min_y, float max_x, float max_y)
{
    const Vec2C base[4] = {Vec2C(min_x, min_y), Vec2C(max_x, min_y), Vec2C(max_x, max_y),
                           Vec2C(min_x, max_y)};
    Vec2C corners[4];
    g.frame_corners(base, corners);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const float color[4] = {g.color.r, g.color.g, g.color.b, g.color.a};
    glBegin(GL_QUADS);
    glColor4fv(color);
    for (const Vec2C& c : corners) glVertex2f(c.x, c.y);
    glEnd();
}

bool is_red(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return rgba[0] == 255 && rgba[1] == 0 && rgba[2] == 0;
}

// Compares every pixel with the expected coverage; reports the first few that differ.
void expect_coverage(const std::function<bool(int, int)>& covered)
{
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (is_red(x, y) != covered(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") should be "
                              << (covered(x, y) ? "red" : "black");
    EXPECT_EQ(wrong, 0);
}

class BorderGl : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GlTestContextC::shared().ok()) << "no OpenGL context";
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, kSize, 0, kSize, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_DEPTH_TEST);
    }
    void TearDown() override
    {
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        if (!GlTestContextC::shared().ok()) return;
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
    }
};

// Base box (16, 16) .. (48, 40), size 4: the frame reaches 4 beyond it; the shifts of the two left corners
// move the left edge 2 further, those of the two bottom corners the bottom edge 3 further.
TEST_F(BorderGl, ShiftsMoveTheEdgesTheirCornersShare)
{
    auto g = make_border(4, Shifts{{-2, -3}, {0, -3}, {0, 0}, {-2, 0}});
    ASSERT_TRUE(g);
    draw_frame(*g, 16, 16, 48, 40);
    expect_coverage([](int x, int y) { return x >= 10 && x < 52 && y >= 9 && y < 44; });
}

TEST_F(BorderGl, ANegativeStoredSizeDrawsInsideTheBase)
{
    auto g = make_border(-4, Shifts{});
    ASSERT_TRUE(g);
    draw_frame(*g, 16, 16, 48, 40);
    expect_coverage([](int x, int y) { return x >= 20 && x < 44 && y >= 20 && y < 36; });
}

// Only the (max x, max y) corner moves, by (6, 6): the quad leans out to the upper right.
TEST_F(BorderGl, OneShiftPullsOutOneCorner)
{
    auto g = make_border(0, Shifts{{0, 0}, {0, 0}, {6, 6}, {0, 0}});
    ASSERT_TRUE(g);
    draw_frame(*g, 16, 16, 48, 40);
    EXPECT_TRUE(is_red(20, 20));
    EXPECT_TRUE(is_red(50, 35));   // beyond the base's right edge, inside the leaning one
    EXPECT_TRUE(is_red(40, 42));   // above the base's top edge, below the leaning one
    EXPECT_FALSE(is_red(52, 20));  // right of the leaning edge at that height
    EXPECT_FALSE(is_red(15, 20));  // the left edge did not move
    EXPECT_FALSE(is_red(20, 15));  // nor the bottom one
    EXPECT_FALSE(is_red(60, 60));
}

// Sizes far outside the range still give a frame and drawing goes on; a size well beyond the viewport covers
// all of it (at the int limits the corners lie some 2^31 units out, where how much of the quad survives
// clipping is the driver's business).
TEST_F(BorderGl, ExtremeStoredSizesNeitherCrashNorWedgeTheState)
{
    for (int32_t size : {100000, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(size);
        auto g = make_border(size, Shifts{});
        ASSERT_TRUE(g);
        draw_frame(*g, 16, 16, 48, 40);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        if (size == 100000) expect_coverage([](int, int) { return true; });
        glColor4f(0, 1, 0, 1);
        glBegin(GL_QUADS);
        glVertex2f(2, 2);
        glVertex2f(6, 2);
        glVertex2f(6, 6);
        glVertex2f(2, 6);
        glEnd();
        unsigned char rgba[4] = {};
        glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        EXPECT_EQ(rgba[1], 255);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

}  // namespace
