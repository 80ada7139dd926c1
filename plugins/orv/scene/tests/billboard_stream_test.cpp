// Billboards and streams off screen: the viewer-facing corners under known modelview matrices, the
// attributes they bind and read, the billboard's quads, and the stream's flares from a fresh module seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/color_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "plugins/orv/scene/billboard_mesh.h"
#include "plugins/orv/scene/facing_quad.h"
#include "plugins/orv/scene/gl_array_formats.h"
#include "plugins/orv/scene/stream_node.h"
#include "plugins/orv/scene/stream_random.h"
#include "plugins/orv/scene/tests/scene_test_support.h"

namespace {

// Column-major, as OpenGL uses; under the identity the facing axes lie along x and y.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr float kZero[16] = {};

// Each component is checked on its own and labelled with what and i, so a failing case names
// itself.
void expect_near(const Vec3C& got, const Vec3C& want, const char* what, int i = 0, float tolerance = 1e-5f)
{
    EXPECT_NEAR(got.x, want.x, tolerance) << what << " " << i;
    EXPECT_NEAR(got.y, want.y, tolerance) << what << " " << i;
    EXPECT_NEAR(got.z, want.z, tolerance) << what << " " << i;
}

ParameterI* int_attribute(const char* name, int value)
{
    return IntParamC::create_new(nullptr, name, value, 0, 1, true, 0, 0, 1);
}
ParameterI* float_attribute(const char* name, float value)
{
    return FloatParamC::create_new(nullptr, name, value, 0, 1, true, 0.0f, 0.0f, 0.01f);
}

TEST(FacingQuad, CornersUnderKnownModelviewMatrices)
{
    // Column-major: a turn of 90 degrees about z, and a view scaled by 2 with a translation that plays no part.
    const float turned[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float scaled[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 7, 8, 9, 1};
    struct Case {
        const char* what;
        const float* m;
        float angle, sx, sy;
        Vec3C c[4];
    };
    // The expected corners take the facing axes from the first two rows of the matrix's 3×3 block,
    // turned by angle: the identity at 90 degrees and the z-turned view at 0 both give right (0,
    // -1, 0) and up (1, 0, 0), so corner 0 = -2·right + 1·up = (1, 2, 0); the scaled rows keep
    // length 2, doubling a size of 1.
    const Case cases[] = {
        {"unrotated view, angle 90",
         kIdentity,
         90,
         2,
         1,
         {Vec3C(1, 2, 0), Vec3C(1, -2, 0), Vec3C(-1, -2, 0), Vec3C(-1, 2, 0)}},
        {"view turned 90 about z",
         turned,
         0,
         2,
         1,
         {Vec3C(1, 2, 0), Vec3C(1, -2, 0), Vec3C(-1, -2, 0), Vec3C(-1, 2, 0)}},
        {"scaled view",
         scaled,
         0,
         1,
         1,
         {Vec3C(-2, 2, 0), Vec3C(2, 2, 0), Vec3C(2, -2, 0), Vec3C(-2, -2, 0)}},
        {"size 0", kIdentity, 45, 0, 0, {Vec3C(), Vec3C(), Vec3C(), Vec3C()}},
        {"zero-length axes", kZero, 45, 2, 1, {Vec3C(), Vec3C(), Vec3C(), Vec3C()}},
    };
    for (const Case& c : cases) {
        // Size 0 and the all-zero matrix both give four zero corners rather than values that are
        // not finite.
        const FacingQuadC q = facing_quad(c.m, c.angle, c.sx, c.sy);
        for (int i = 0; i < 4; ++i) expect_near(q.corner[i], c.c[i], c.what, i);
    }
    const FacingQuadC q = facing_quad(kIdentity, 90, 2, 1);
    expect_near(q.right, Vec3C(0, -1, 0), "right");
    expect_near(q.up, Vec3C(1, 0, 0), "up");
}

TEST(Billboard, BindsAndReadsItsAttributes)
{
    BillboardMeshC b;
    b.set_name("bb");
    {
        // The recorder in this block counts only the boxes raised by the bind inside it.
        BoxRecorderC boxes;
        b.bind_custom_attributes();
        EXPECT_EQ(boxes.boxes.size(), 5u);  // one warning per missing attribute
    }
    b.add_custom_attribute(int_attribute("color_on", 1));
    b.add_custom_attribute(
        ColorParamC::create_new(nullptr, "color_", RgbaC(0.5f, 0.25f, 1, 0.5f), 0, 0x10, true));
    b.add_custom_attribute(float_attribute("size_x", 3));
    b.add_custom_attribute(float_attribute("size_y", 4));
    b.add_custom_attribute(float_attribute("angle", 90));
    BoxRecorderC boxes;
    b.bind_custom_attributes();
    EXPECT_TRUE(boxes.boxes.empty());
    // Angle is the fifth attribute added, so its position is 4.
    EXPECT_EQ(b.attribute_position(BillboardMeshC::kAngle), 4);
    // evaluate reads each bound attribute and marks the vertex array stale.
    b.evaluate(0, 0);
    EXPECT_TRUE(b.color_on());
    EXPECT_EQ(b.color().b, 1.0f);
    EXPECT_EQ(b.size().x, 3.0f);
    EXPECT_EQ(b.size().y, 4.0f);
    EXPECT_EQ(b.angle(), 90.0f);
    EXPECT_TRUE(b.array_stale());
}

TEST(Billboard, FourVerticesPerMeshVertex)
{
    for (bool coloured : {false, true}) {
        BillboardMeshC b;
        for (const Vec3C& v : {Vec3C(0, 0, 0), Vec3C(10, 0, 0), Vec3C(0, 10, 5)}) b.add_vertex(v);
        if (coloured)
            for (const RgbaC& c : {RgbaC(1, 0, 0, 1), RgbaC(0, 1, 0, 1), RgbaC(0, 0, 1, 0.5f)})
                b.add_color_vertex(c);
        ASSERT_TRUE(b.alloc_vertex_array());
        // Three mesh vertices become 12 array vertices, four per quad.
        EXPECT_EQ(b.vertex_array_count(), 12);
        EXPECT_EQ(b.vertex_array_primitive(), kGlQuads);
        // A coloured vertex holds 2 texture, 4 colour, 3 normal and 3 position floats, 12 in all;
        // without colour it holds 8.
        EXPECT_EQ(b.vertex_array_format(), coloured ? kGlT2fC4fN3fV3f : kGlT2fN3fV3f);

        b.evaluate(0, 0);
        b.build_quads(kIdentity);
        // Quad 2 around (0, 10, 5), size (100, 100): corners (-100, 110), (100, 110), (100, -90), (-100, -90).
        const int stride = coloured ? 12 : 8;
        // Quad 2 starts after two quads of four vertices each.
        const float* q = b.vertex_array() + 2 * 4 * stride;
        const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const Vec3C at[4] = {Vec3C(-100, 110, 5), Vec3C(100, 110, 5), Vec3C(100, -90, 5),
                             Vec3C(-100, -90, 5)};
        for (int c = 0; c < 4; ++c) {
            const float* v = q + c * stride;
            EXPECT_EQ(v[0], tex[c][0]);
            EXPECT_EQ(v[1], tex[c][1]);
            if (coloured) {
                // v[2] to v[5] hold the colour, so the third vertex's (0, 0, 1, 0.5) gives blue 1
                // and alpha 0.5.
                EXPECT_EQ(v[4], 1.0f);
                EXPECT_EQ(v[5], 0.5f);
            }
            // In both formats the normal and the position are the last six floats of a vertex.
            const float* n = v + stride - 6;
            EXPECT_EQ(Vec3C(n[0], n[1], n[2]), Vec3C(0, 0, 1));
            EXPECT_EQ(Vec3C(n[3], n[4], n[5]), at[c]) << c;
        }
    }
}

TEST(Billboard, ColourOnReplacesTheColourVertices)
{
    BillboardMeshC b;
    b.add_vertex(Vec3C());
    b.add_vertex(Vec3C());
    b.add_color_vertex(RgbaC(0, 1, 0, 1));  // the second vertex has none and takes white
    b.add_custom_attribute(FloatParamC::create_new(nullptr, "color_on", 1.0f, 0, 1, true, 0, 0, 0.01f));
    b.add_custom_attribute(ColorParamC::create_new(nullptr, "color_", RgbaC(1, 0, 0, 1), 0, 0x10, true));
    BoxRecorderC boxes;
    b.bind_custom_attributes();
    b.alloc_vertex_array();
    b.evaluate(0, 0);
    b.build_quads(kIdentity);
    // With colour on, the first vertex takes the red attribute colour in place of its own green.
    EXPECT_EQ(b.vertex_array()[2], 1.0f);
    EXPECT_EQ(b.vertex_array()[3], 0.0f);

    // Attribute 0 is color_on, the first one added; setting it to 0 brings back the vertex
    // colours.
    static_cast<FloatParamC*>(b.get_custom_attribute(0))->set_value(0, 0.0f);
    b.evaluate(0, 0);
    b.build_quads(kIdentity);
    EXPECT_EQ(b.vertex_array()[2], 0.0f);
    EXPECT_EQ(b.vertex_array()[3], 1.0f);
    // The second quad starts 4 × 12 floats in; its mesh vertex had no colour, so it reads white.
    const float* second = b.vertex_array() + 4 * 12;
    EXPECT_EQ(second[2], 1.0f);
    EXPECT_EQ(second[3], 1.0f);
}

std::vector<Vec3C> flares_of(StreamNodeC& s, int time)
{
    std::vector<Vec3C> out;
    // The flares come back in emit order: thread by thread, and flare by flare within a thread.
    s.for_each_flare(time, [&](const Vec3C& c) { out.push_back(c); });
    return out;
}

TEST(Stream, FlaresFromAFreshModuleSeed)
{
    // Seed 1 is the state the module starts with: 1 × 214013 + 2531011 = 2745024, and 2745024 >>
    // 16 = 41, which becomes the first node's seed.
    stream_random_seed(1);
    StreamNodeC s;
    EXPECT_EQ(s.seed(), 41);
    StreamNodeC next;
    EXPECT_EQ(next.seed(), 18467);
    {
        BoxRecorderC boxes;
        s.bind_custom_attributes();
        // None of the eleven attributes exist, so each lookup raises one box.
        EXPECT_EQ(boxes.boxes.size(), 11u);
    }
    s.evaluate(0, 0);
    // With nothing bound, the defaults stay: 8 threads, 100 flares, size 100 and colour off.
    EXPECT_EQ(s.threads(), 8);
    EXPECT_EQ(s.flares(), 100);
    EXPECT_EQ(s.size().x, 100.0f);
    EXPECT_FALSE(s.color_on());

    // Thread 0, radius 1 (r = 0.01), length 500, speed 40: draws 172, 22420, 5 then 5992, 5768, 8953.
    struct Case {
        int time;
        Vec3C flare0, flare1;
    };
    // For flare 0 at time 0, b = 22420 × 500 × kRandomScale ≈ 342.11 and h = trunc(342.11 × 16) =
    // 5473, with a wrap of 5000, so y = 473 × 0.0625 = 29.5625; at time 1000 the rise adds 40 ×
    // 1000 × 0.001 = 40, giving 6113 % 5000 = 1113 and y = 69.5625; z is -0.03 + cos(0) - 5 ≈
    // -4.03.
    const Case cases[] = {
        {0, Vec3C(-4.7238536f, 29.5625f, -4.0299850f), Vec3C(-4.9709487f, 88.0f, -6.0026755f)},
        {1000, Vec3C(-4.7880902f, 69.5625f, -5.8690562f), Vec3C(-5.6076283f, 128.0f, -4.1627398f)},
    };
    for (const Case& c : cases) {
        const std::vector<Vec3C> flares = flares_of(s, c.time);
        // 8 threads × 100 flares.
        ASSERT_EQ(flares.size(), 800u);
        expect_near(flares[0], c.flare0, "flare 0", c.time, 1e-4f);
        expect_near(flares[1], c.flare1, "flare 1", c.time, 1e-4f);
    }
}

TEST(Stream, SamePatternInEveryDraw)
{
    StreamNodeC a, b;
    const std::vector<Vec3C> first = flares_of(a, 500);
    // Drawing b, which has its own seed, and one more step of the generator move the shared state;
    // a's re-seed at each draw must still repeat its pattern exactly.
    flares_of(b, 500);
    stream_random_next();
    const std::vector<Vec3C> again = flares_of(a, 500);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], again[i]) << i;
}

TEST(Stream, AttributesOfTheirTypesOnly)
{
    StreamNodeC s;
    s.add_custom_attribute(float_attribute("size_x", 3));  // the stream takes sizes from integers only
    s.add_custom_attribute(int_attribute("size_y", 7));
    s.add_custom_attribute(float_attribute("flares", 5));  // likewise the counts
    s.add_custom_attribute(int_attribute("speed", 9));
    // length_ is read as a float value, so an integer attribute sets it.
    s.add_custom_attribute(int_attribute("length_", 20));
    BoxRecorderC boxes;
    s.bind_custom_attributes();
    s.evaluate(0, 0);
    EXPECT_EQ(s.size().x, 100.0f);
    EXPECT_EQ(s.size().y, 7.0f);
    EXPECT_EQ(s.flares(), 100);
    EXPECT_EQ(s.speed(), 9);
    EXPECT_EQ(s.length(), 20.0f);
}

TEST(Stream, SizeIsTheIntegerAttributeAsAFloatFrameAfterFrame)
{
    // An integer attribute sets the size converted to float: 2147483647 is the float 2^31, -2147483648
    // is -2^31 exactly. A float attribute leaves the default of 100. Every frame reads the same size.
    struct CaseC {
        const char* what;
        ParameterI* attribute;
        float size;
    };
    const CaseC cases[] = {
        {"int maximum", int_attribute("size_x", INT32_MAX), 2147483648.0f},
        {"int minimum", int_attribute("size_x", INT32_MIN), -2147483648.0f},
        {"zero", int_attribute("size_x", 0), 0.0f},
        {"16777217, nearest float", int_attribute("size_x", 16777217), 16777216.0f},
        {"float", float_attribute("size_x", 2147483648.0f), 100.0f},
    };
    for (const CaseC& c : cases) {
        StreamNodeC s;
        s.add_custom_attribute(c.attribute);
        BoxRecorderC boxes;
        s.bind_custom_attributes();
        // Three frames in a row must read the same size, so nothing builds on the previous frame's
        // value.
        for (int frame = 0; frame < 3; ++frame) {
            s.evaluate(frame, frame * 100);
            EXPECT_EQ(s.size().x, c.size) << c.what << ", frame " << frame;
            EXPECT_EQ(s.size().y, 100.0f) << c.what << ", frame " << frame;
        }
    }
}

TEST(Stream, RadiusSpreadsTheThreadsAndAShortLengthDoesNotDivide)
{
    // Radius 100 (r = 1): thread 1 sits at the table's (18, 0) itself. Length 0.05 makes the rise's wrap
    // 0, so the flares stay at the threads' height.
    stream_random_seed(1);
    StreamNodeC s;
    s.add_custom_attribute(float_attribute("radius_", 100));
    s.add_custom_attribute(float_attribute("length_", 0.05f));
    s.add_custom_attribute(int_attribute("threads", 2));
    s.add_custom_attribute(int_attribute("flares", 1));
    BoxRecorderC boxes;
    s.bind_custom_attributes();
    // The attributes are read at time 300, and the flares are then drawn at that same time, where
    // t = 3.
    s.evaluate(0, 300);
    const std::vector<Vec3C> flares = flares_of(s, 300);
    // Two threads of one flare each.
    ASSERT_EQ(flares.size(), 2u);
    expect_near(flares[0], Vec3C(-8.8403330f, 0, -8.9884663f), "thread 0", 0, 1e-4f);
    expect_near(flares[1], Vec3C(14.961070f, 0, -3.2576702f), "thread 1", 0, 1e-4f);
}

TEST(Stream, MoreThreadsThanDirectionsDrawAsSixteen)
{
    StreamNodeC s;
    s.add_custom_attribute(int_attribute("threads", 40));
    s.add_custom_attribute(int_attribute("flares", 2));
    BoxRecorderC boxes;
    s.bind_custom_attributes();
    s.evaluate(0, 0);
    // The attribute keeps 40; only for_each_flare limits the threads to the 16 directions, giving
    // 16 × 2 = 32 flares.
    EXPECT_EQ(s.threads(), 40);
    EXPECT_EQ(flares_of(s, 0).size(), 32u);
    // None of the flares of the clamped threads comes out as NaN or infinite.
    for (const Vec3C& f : flares_of(s, 0))
        EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z));
}

}  // namespace
