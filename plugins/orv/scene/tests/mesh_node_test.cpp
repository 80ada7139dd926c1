// The mesh node's evaluation: normals with and without smoothing groups, the interleaved array formats and
// contents, the controllers and the morph blend at known ticks, and indices a document gets wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "plugins/orv/scene/gl_array_formats.h"
#include "plugins/orv/scene/mesh_node.h"
#include "plugins/orv/controllers/morph_controller.h"
#include "plugins/orv/controllers/rotation_controller.h"
#include "plugins/orv/scene/tests/scene_test_support.h"
#include "plugins/orv/controllers/vector3_controller.h"

namespace {

// Tolerance for values that pass through a normalization or a square root, such as 1/sqrt(3).
constexpr float kNear = 1e-5f;

// Compares a vector component by component within kNear and tags each failure with a label and an
// index. Callers pass -1 when the value is not a corner.
void expect_near(const Vec3C& got, const Vec3C& want, const char* what, int i)
{
    EXPECT_NEAR(got.x, want.x, kNear) << what << " " << i;
    EXPECT_NEAR(got.y, want.y, kNear) << what << " " << i;
    EXPECT_NEAR(got.z, want.z, kNear) << what << " " << i;
}

// Two triangles sharing the edge from vertex 1 to vertex 2: (0,0,0), (1,0,0), (0,1,0) facing +z, and
// (1,0,0), (1,1,1), (0,1,0) facing (-1,-1,1)/sqrt(3).
std::unique_ptr<MeshNodeC> two_triangles(const std::vector<int>& groups)
{
    std::unique_ptr<MeshNodeC> m(new MeshNodeC());
    for (const Vec3C& v : {Vec3C(0, 0, 0), Vec3C(1, 0, 0), Vec3C(0, 1, 0), Vec3C(1, 1, 1)}) m->add_vertex(v);
    for (int i : {0, 1, 2, 1, 3, 2}) m->add_face_index(i);
    // Groups are added per triangle and may be fewer than the triangles; an empty list leaves the
    // mesh with no groups.
    for (int g : groups) m->add_smoothing_group(g);
    return m;
}

TEST(MeshNormals, SingleTriangleWithAndWithoutGroups)
{
    for (bool grouped : {false, true}) {
        MeshNodeC m;
        for (const Vec3C& v : {Vec3C(0, 0, 0), Vec3C(1, 0, 0), Vec3C(0, 1, 0)}) m.add_vertex(v);
        for (int i : {0, 1, 2}) m.add_face_index(i);
        // A lone triangle has no neighbours to smooth with, so group 4 must give the same normals
        // as no groups.
        if (grouped) m.add_smoothing_group(4);
        m.compute_normals();
        ASSERT_EQ(m.get_face_normal_count(), 1);
        EXPECT_EQ(*m.get_face_normal(0), Vec3C(0, 0, 1));
        ASSERT_EQ(m.get_corner_normal_count(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(*m.get_corner_normal(i), Vec3C(0, 0, 1)) << grouped;
    }
}

TEST(MeshNormals, SmoothingGroupsChooseWhichFacesAddUp)
{
    // Corner i sums its own face normal, then every face normal of a corner on the same vertex whose group
    // shares a bit with its own, its own face again included.
    const float s = 0.57735027f;
    const Vec3C up(0, 0, 1), slant(-s, -s, s);
    // Corner 1 sits on vertex 1 of triangle 0. Its own up, then the corners on vertex 1 (up again,
    // and slant from triangle 1), sum to 2 up + slant before normalizing. t1_edge is the same sum
    // seen from triangle 1.
    const Vec3C t0_edge(-0.21354946f, -0.21354946f, 0.95330649f);  // 2 up + slant
    const Vec3C t1_edge(-0.42709892f, -0.42709892f, 0.79697743f);  // up + 2 slant
    struct Case {
        const char* what;
        std::vector<int> groups;
        Vec3C corners[6];
    };
    // Groups 1 and 3 share bit 1, so they smooth as if there were no groups. Groups 1 and 2 share
    // none, so each corner sums its own face twice and stays flat. Group 0 ANDs to zero with every
    // group, its own included, so triangle 0 adds only its own normal and triangle 1 skips it. A
    // triangle with no stored group counts as -1 and shares a bit with group 1.
    const Case cases[] = {
        {"no groups", {}, {up, t0_edge, t0_edge, t1_edge, slant, t1_edge}},
        {"both in group 1", {1, 1}, {up, t0_edge, t0_edge, t1_edge, slant, t1_edge}},
        {"groups 1 and 3 share a bit", {1, 3}, {up, t0_edge, t0_edge, t1_edge, slant, t1_edge}},
        {"groups 1 and 2", {1, 2}, {up, up, up, slant, slant, slant}},
        {"group 0 stays flat", {0, 1}, {up, up, up, slant, slant, slant}},
        {"a triangle without a stored group smooths with all",
         {1},
         {up, t0_edge, t0_edge, t1_edge, slant, t1_edge}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<MeshNodeC> m = two_triangles(c.groups);
        m->compute_normals();
        ASSERT_EQ(m->get_corner_normal_count(), 6) << c.what;
        expect_near(*m->get_face_normal(1), slant, c.what, -1);
        for (int i = 0; i < 6; ++i) expect_near(*m->get_corner_normal(i), c.corners[i], c.what, i);
    }
}

TEST(MeshNormals, IndicesTheMeshDoesNotHold)
{
    // Triangle 1 names vertex 9 of three; one corner is left over after the last whole triangle.
    MeshNodeC m;
    for (const Vec3C& v : {Vec3C(0, 0, 0), Vec3C(1, 0, 0), Vec3C(0, 1, 0)}) m.add_vertex(v);
    // Indices 9 and -3 lie outside the three vertices, so triangle 1 gets a zero face normal. The
    // seventh index forms no triangle, yet it still counts as a corner.
    for (int i : {0, 1, 2, 0, 9, -3, 2}) m.add_face_index(i);
    m.compute_normals();
    ASSERT_EQ(m.get_face_normal_count(), 2);
    EXPECT_EQ(*m.get_face_normal(1), Vec3C());
    ASSERT_EQ(m.get_corner_normal_count(), 7);
    EXPECT_EQ(*m.get_corner_normal(0), Vec3C(0, 0, 1));  // the bad face adds a zero vector
    EXPECT_EQ(*m.get_corner_normal(4), Vec3C());
    EXPECT_EQ(*m.get_corner_normal(6), Vec3C());

    ASSERT_TRUE(m.alloc_vertex_array());
    const float* a = m.vertex_array();
    ASSERT_NE(a, nullptr);
    // The array has one entry per corner, seven here, the left-over corner included.
    EXPECT_EQ(m.vertex_array_count(), 7);
    // The bad triangle and the left-over corner draw as points at the origin.
    for (int corner = 3; corner < 7; ++corner)
        for (int f = 3; f < 6; ++f) EXPECT_EQ(a[6 * corner + f], 0.0f) << corner;
    EXPECT_EQ(a[6 * 1 + 3], 1.0f);  // corner 1 at vertex 1
}

TEST(MeshArray, FormatFollowsTextureAndColourVertices)
{
    struct Case {
        bool textured, coloured;
        uint32_t format;
        int floats;
    };
    // These are the OpenGL interleaved format values. Each float count is the sum of its parts;
    // for example, T2F C4F N3F V3F is 2 + 4 + 3 + 3 = 12. The format follows only whether any
    // texture or colour vertex exists, since no face index lists are given here.
    const Case cases[] = {{true, true, 0x2A2C, 12},
                          {false, true, 0x2A26, 10},
                          {true, false, 0x2A2B, 8},
                          {false, false, 0x2A25, 6}};
    for (const Case& c : cases) {
        std::unique_ptr<MeshNodeC> m = two_triangles({});
        if (c.textured) m->add_texture_vertex(Vec2C(0.5f, 0.25f));
        if (c.coloured) m->add_color_vertex(RgbaC(1, 0, 0, 1));
        m->compute_normals();
        ASSERT_TRUE(m->alloc_vertex_array());
        EXPECT_EQ(m->vertex_array_format(), c.format);
        EXPECT_EQ(floats_per_array_vertex(c.format), c.floats);
        EXPECT_EQ(m->vertex_array_count(), 6);
        EXPECT_EQ(m->vertex_array_primitive(), kGlTriangles);
    }
}

TEST(MeshArray, EachCornerCarriesItsPartsInFormatOrder)
{
    std::unique_ptr<MeshNodeC> m = two_triangles({1, 2});
    m->add_texture_vertex(Vec2C(0.5f, 0.25f));
    m->add_texture_vertex(Vec2C(1, 1));
    m->add_color_vertex(RgbaC(1, 0, 0, 0.5f));
    m->add_color_vertex(RgbaC(0, 1, 0, 1));
    for (int i : {1, 0, 0, 0, 0, 7}) m->add_texture_face_index(i);  // the last names no texture vertex
    for (int i : {0, 1, 1, 1, 1}) m->add_color_face_index(i);       // one entry short
    m->compute_normals();
    ASSERT_TRUE(m->alloc_vertex_array());
    const float* a = m->vertex_array();
    // Corner 0: texture face index 1 gives (1, 1), colour index 0 gives (1, 0, 0, 0.5), groups 1
    // and 2 keep the normal flat at +z, and vertex 0 comes last.
    const float corner0[12] = {1, 1, 1, 0, 0, 0.5f, 0, 0, 1, 0, 0, 0};
    for (int f = 0; f < 12; ++f) EXPECT_EQ(a[f], corner0[f]) << f;
    const float* corner4 = a + 4 * 12;
    const float s = 0.57735027f;
    // Corner 4: texture index 0, colour index 1, triangle 1's own face normal (groups 1 and 2
    // share no bit), then vertex 3 at (1, 1, 1).
    const float want4[12] = {0.5f, 0.25f, 0, 1, 0, 1, -s, -s, s, 1, 1, 1};
    for (int f = 0; f < 12; ++f) EXPECT_NEAR(corner4[f], want4[f], kNear) << f;
    const float* corner5 = a + 5 * 12;
    for (int f = 0; f < 6; ++f) EXPECT_EQ(corner5[f], 0.0f) << f;  // no texture vertex, no colour entry
    EXPECT_EQ(corner5[10], 1.0f);                                  // vertex 2 is (0, 1, 0)
}

TEST(MeshEvaluate, ControllersDriveTheParts)
{
    MeshNodeC m;
    m.set_position(Vec3C(9, 9, 9));
    m.set_scale(Vec3C(2, 2, 2));
    m.set_position_controller(linear_vec3_controller({{0, Vec3C(0, 0, 0)}, {100, Vec3C(5, 0, 0)}}));
    m.set_scale_controller(linear_vec3_controller({{0, Vec3C(1, 1, 1)}, {100, Vec3C(3, 1, 1)}}));
    RotationControllerC* rotation = new RotationControllerC(kInterpolationLinear);
    RotationCtrlKeyC* key = rotation->add_key();
    key->set_axis(Vec3C(0, 0, 1));
    key->set_angle(3.14159265f);
    rotation->prepare(false);
    m.set_rotation_controller(rotation);
    m.evaluate(50, 0);
    // The controllers override the values set directly. At tick 50, position x is 0.5 * 5 = 2.5
    // and scale x is 1 + 0.5 * 2 = 2, replacing the (9, 9, 9) and (2, 2, 2) set before.
    EXPECT_EQ(*m.get_position(), Vec3C(2.5f, 0, 0));
    EXPECT_EQ(*m.get_scale(), Vec3C(2, 1, 1));
    // One key, a half turn about z: the quaternion's z is sin(pi / 2) = 1.
    EXPECT_NEAR(m.get_rotation()->z, 1.0f, kNear);
    // With no controller for it, the scale axis keeps w = 1.
    EXPECT_EQ(m.get_scale_axis()->w, 1.0f);
    // Nothing changed the vertices, so the array is not marked for rebuilding.
    EXPECT_FALSE(m.array_stale());
}

TEST(MeshEvaluate, MorphBlendAtKnownTicks)
{
    // Keys at 0 and 100 weighting two targets (1, 0) and (0, 1).
    MeshNodeC m;
    for (int i = 0; i < 2; ++i) m.add_vertex(Vec3C());
    m.add_face_index(0);
    m.add_face_index(1);
    m.add_face_index(1);
    m.get_morph_targets()->push_back({Vec3C(0, 0, 0), Vec3C(4, 4, 4)});
    m.get_morph_targets()->push_back({Vec3C(4, 8, 0), Vec3C(0, 0, 0)});
    m.set_morph_controller(morph_controller({{0, {1, 0}}, {100, {0, 1}}}));
    m.compute_normals();
    ASSERT_TRUE(m.alloc_vertex_array());
    struct Case {
        int tick;
        Vec3C v0, v1;
    };
    // At tick 25 the weights are 0.75 and 0.25, so vertex 0 is 0.25 * (4, 8, 0) = (1, 2, 0) and
    // vertex 1 is 0.75 * (4, 4, 4) = (3, 3, 3). Ticks before 0 or after 100 take the nearest key's
    // weights.
    const Case cases[] = {{25, Vec3C(1, 2, 0), Vec3C(3, 3, 3)},
                          {-10, Vec3C(0, 0, 0), Vec3C(4, 4, 4)},
                          {0, Vec3C(0, 0, 0), Vec3C(4, 4, 4)},
                          {100, Vec3C(4, 8, 0), Vec3C(0, 0, 0)},
                          {150, Vec3C(4, 8, 0), Vec3C(0, 0, 0)}};
    for (const Case& c : cases) {
        m.evaluate(c.tick, 0);
        // A morph rewrites the vertices, so every evaluate marks the array stale, and
        // build_vertex_array() must run before the positions in it are current.
        EXPECT_TRUE(m.array_stale());
        EXPECT_EQ(*m.get_vertex(0), c.v0) << c.tick;
        EXPECT_EQ(*m.get_vertex(1), c.v1) << c.tick;
        m.build_vertex_array();
        const float* corner0 = m.vertex_array();
        // With no texture or colour vertices, each corner is normal then position, so floats 3 to
        // 5 of corner 0 hold vertex 0.
        EXPECT_EQ(Vec3C(corner0[3], corner0[4], corner0[5]), c.v0) << c.tick;
    }
    EXPECT_TRUE(m.has_morph());
    // Only targets 0 and 1 exist, so index 2 gives null.
    EXPECT_EQ(m.get_morph_target(2), nullptr);
    EXPECT_EQ(m.get_morph_target(1)->size(), 2u);
}

TEST(MeshAccess, SmoothingGroupOfAMeshWithoutGroupsIsEveryGroup)
{
    std::unique_ptr<MeshNodeC> m = two_triangles({});
    // A mesh with no groups stored reports -1 for every triangle, the value that shares a bit with
    // any group.
    EXPECT_EQ(m->get_smoothing_group(0), -1);
    EXPECT_EQ(m->get_smoothing_group(1), -1);
    EXPECT_EQ(m->get_wire_color().a, 1.0f);
    // A new node's scale is (0, 0, 0), its wire alpha is 1 and its material index is 0.
    EXPECT_EQ(*m->get_scale(), Vec3C(0, 0, 0));
    EXPECT_EQ(m->get_material_index(), 0);
}

}  // namespace
