// The mesh node's chunks: the stored layout typed from its table, saving at tick 0, the older list chunks,
// colours and morph targets, the steps after a complete load, and stored counts and repeated chunks.
#include <gtest/gtest.h>

#include <memory>

#include "plugins/orv/scene/gl_array_formats.h"
#include "plugins/orv/scene/mesh_node.h"
#include "plugins/orv/controllers/morph_controller.h"
#include "plugins/orv/scene/tests/scene_test_support.h"
#include "plugins/orv/controllers/vector3_controller.h"

namespace {

using chunk_test::Bytes;
using chunk_test::Layout;

// The base chunks a SceneNodeC writes when it has no custom-attribute group and no references: the
// version-2 0x1000 chunk with the name, an empty parent name and the kind byte, then a 0x3000
// chunk whose u16 reference count is 0, with no 0x2000 group chunk between them.
Layout node_base(const char* name, uint8_t kind = 0)
{
    return Layout().chunk(0x1000, 2, Layout().str(name).str("").u8(kind)).chunk(0x3000, 2, Layout().u16(0));
}

// Position, rotation, scale, scale axis, wire colour r, g, b.
Layout parts(Vec3C p)
{
    // Seventeen floats in order: position (3), rotation as x, y, z, w with w = 1 last (4), scale
    // (3), scale axis with w = 1 last (4) and wire colour (3). The colour's alpha has no slot, so
    // a loaded node keeps whatever alpha it already held.
    return Layout()
        .f32(p.x)
        .f32(p.y)
        .f32(p.z)
        .f32(0)
        .f32(0)
        .f32(0)
        .f32(1)
        .f32(1)
        .f32(1)
        .f32(1)
        .f32(0)
        .f32(0)
        .f32(0)
        .f32(1)
        .f32(0.5f)
        .f32(0.25f)
        .f32(1);
}

// One triangle (0,0,0), (1,0,0), (0,1,0), one texture vertex, smoothing group 1.
Layout triangle_lists()
{
    // Version-3 0x1002 body, each list preceded by its u32 count: face indices 0, 1, 2; texture
    // face indices 0, 0, 0; three vertices as nine floats; one texture vertex (0.5, 0.5); one
    // smoothing group, 1. It matches triangle() field for field, so saved bytes can be compared
    // with these hand-typed ones.
    return Layout()
        .u32(3)
        .u32(0)
        .u32(1)
        .u32(2)
        .u32(3)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(3)
        .f32(0)
        .f32(0)
        .f32(0)
        .f32(1)
        .f32(0)
        .f32(0)
        .f32(0)
        .f32(1)
        .f32(0)
        .u32(1)
        .f32(0.5f)
        .f32(0.5f)
        .u32(1)
        .u32(1);
}

// The mesh that triangle_lists() and parts(Vec3C(0, 0, 0)) describe, built through the setters.
// The scale is set to (1, 1, 1) because a new node's scale is (0, 0, 0), the wire alpha 0.75 is
// there to show that it is not written, and material index 2 becomes the 0x1003 chunk.
std::unique_ptr<MeshNodeC> triangle()
{
    std::unique_ptr<MeshNodeC> m(new MeshNodeC());
    m->set_name("tri");
    m->set_scale(Vec3C(1, 1, 1));
    m->set_wire_color(RgbaC(0.5f, 0.25f, 1, 0.75f));
    for (const Vec3C& v : {Vec3C(0, 0, 0), Vec3C(1, 0, 0), Vec3C(0, 1, 0)}) m->add_vertex(v);
    for (int i : {0, 1, 2}) {
        m->add_face_index(i);
        m->add_texture_face_index(0);
    }
    m->add_texture_vertex(Vec2C(0.5f, 0.5f));
    m->add_smoothing_group(1);
    m->set_material_index(2);
    return m;
}

TEST(MeshChunks, StoredLayout)
{
    std::unique_ptr<MeshNodeC> m = triangle();
    m->add_color_face_index(0);
    m->add_color_vertex(RgbaC(1, 0.5f, 0, 0.25f));
    Layout expected;
    expected.chunk(0x1000, 1, node_base("tri"));
    expected.chunk(0x1001, 1, parts(Vec3C(0, 0, 0)));
    expected.chunk(0x1002, 3, triangle_lists());
    // The 0x1004 colour chunk comes before the 0x1003 material chunk: u32 count 1 and colour face
    // index 0, then u32 count 1 and one colour as r, g, b only, so its alpha 0.25 is dropped.
    expected.chunk(0x1004, 1, Layout().u32(1).u32(0).u32(1).f32(1).f32(0.5f).f32(0));
    expected.chunk(0x1003, 1, Layout().i32(2));
    int result = -1;
    EXPECT_EQ(saved_scene_body(*m, &result), expected.bytes());
    EXPECT_EQ(result, kChunkOk);
}

TEST(MeshChunks, SaveStoresTheStateOfTickZero)
{
    std::unique_ptr<MeshNodeC> m = triangle();
    m->set_position_controller(linear_vec3_controller({{0, Vec3C(0, 0, 0)}, {100, Vec3C(5, 0, 0)}}));
    m->evaluate(100, 0);
    ASSERT_EQ(*m->get_position(), Vec3C(5, 0, 0));
    // The controller has moved the live position to (5, 0, 0), yet the parts chunk must hold the
    // controller's value at tick 0, which is (0, 0, 0).
    const Bytes body = saved_scene_body(*m);
    // 0x1000 chunk (12 + 41 bytes), then the parts: position x first.
    Layout prefix;
    prefix.chunk(0x1000, 1, node_base("tri")).chunk(0x1001, 1, parts(Vec3C(0, 0, 0)));
    ASSERT_GE(body.size(), prefix.bytes().size());
    EXPECT_EQ(Bytes(body.begin(), body.begin() + long(prefix.bytes().size())), prefix.bytes());

    MeshNodeC again;
    // The controller itself is saved and comes back: tick 50 lies halfway between its keys, so x =
    // 0 + 0.5 * 5 = 2.5.
    ASSERT_EQ(load_scene_body(again, body), kChunkOk);
    ASSERT_NE(again.get_position_controller(), nullptr);
    again.evaluate(50, 0);
    EXPECT_EQ(*again.get_position(), Vec3C(2.5f, 0, 0));
}

TEST(MeshChunks, LoadComputesNormalsAndArrayAtTheEnd)
{
    Layout stored;
    stored.chunk(0x1000, 1, node_base("tri"));
    stored.chunk(0x1001, 1, parts(Vec3C(1, 2, 3)));
    stored.chunk(0x1002, 3, triangle_lists());
    stored.chunk(0x1003, 1, Layout().i32(-4));
    MeshNodeC m;
    m.set_wire_color(RgbaC(0, 0, 0, 0.75f));
    ASSERT_EQ(load_scene_body(m, stored.bytes()), kChunkOk);
    EXPECT_STREQ(m.get_name(), "tri");
    EXPECT_EQ(*m.get_position(), Vec3C(1, 2, 3));
    EXPECT_EQ(m.get_wire_color().a, 0.75f);  // the alpha is not stored
    EXPECT_EQ(m.get_wire_color().g, 0.25f);
    EXPECT_EQ(m.get_material_index(), -4);
    EXPECT_EQ(m.get_smoothing_group(0), 1);
    // Corner normals and the vertex array exist only because the load ran to its end. One triangle
    // gives three corners, and a texture vertex with no colour vertices selects the texture,
    // normal and position format.
    EXPECT_EQ(m.get_corner_normal_count(), 3);
    EXPECT_EQ(m.vertex_array_format(), kGlT2fN3fV3f);
    EXPECT_EQ(m.vertex_array_count(), 3);

    // Saved again, the same bytes.
    EXPECT_EQ(saved_scene_body(m), stored.bytes());
}

TEST(MeshChunks, OlderListChunks)
{
    // Version 2: no smoothing groups. Version 1: stored corner normals between vertices and texture vertices.
    Layout v2 = Layout()
                    .u32(3)
                    .u32(0)
                    .u32(1)
                    .u32(2)
                    .u32(0)
                    .u32(3)
                    .f32(0)
                    .f32(0)
                    .f32(0)
                    .f32(1)
                    .f32(0)
                    .f32(0)
                    .f32(0)
                    .f32(1)
                    .f32(0)
                    .u32(0);
    MeshNodeC m2;
    ASSERT_EQ(load_scene_body(m2, Layout().chunk(0x1002, 2, v2).bytes()), kChunkOk);
    EXPECT_EQ(m2.get_smoothing_group_count(), 0);
    // With no smoothing groups stored, each triangle reports -1, every bit set, so it smooths with
    // all the others.
    EXPECT_EQ(m2.get_smoothing_group(0), -1);
    // With no texture vertices, the array drops the texture part.
    EXPECT_EQ(m2.vertex_array_format(), kGlN3fV3f);

    // Version 1 puts a u32 count and the stored normals, here one (0, 1, 0), between the vertices
    // and the texture vertex list.
    Layout v1 = Layout()
                    .u32(3)
                    .u32(0)
                    .u32(1)
                    .u32(2)
                    .u32(0)
                    .u32(3)
                    .f32(0)
                    .f32(0)
                    .f32(0)
                    .f32(1)
                    .f32(0)
                    .f32(0)
                    .f32(0)
                    .f32(1)
                    .f32(0)
                    .u32(1)
                    .f32(0)
                    .f32(1)
                    .f32(0)
                    .u32(0);
    MeshNodeC m1;
    ASSERT_EQ(load_scene_body(m1, Layout().chunk(0x1002, 1, v1).bytes()), kChunkOk);
    // The stored normal comes first; the computed ones follow it.
    ASSERT_EQ(m1.get_corner_normal_count(), 4);
    EXPECT_EQ(*m1.get_corner_normal(0), Vec3C(0, 1, 0));
    // Corner normal 1 is the first computed one: the triangle (0,0,0), (1,0,0), (0,1,0) faces +z.
    EXPECT_EQ(*m1.get_corner_normal(1), Vec3C(0, 0, 1));
}

TEST(MeshChunks, ColourVerticesComeBackOpaque)
{
    std::unique_ptr<MeshNodeC> m = triangle();
    m->add_color_vertex(RgbaC(0.25f, 0.5f, 0.75f, 0.1f));
    for (int i = 0; i < 3; ++i) m->add_color_face_index(0);
    MeshNodeC again;
    ASSERT_EQ(load_scene_body(again, saved_scene_body(*m)), kChunkOk);
    ASSERT_EQ(again.get_color_vertex_count(), 1);
    EXPECT_EQ(again.get_color_vertex(0)->b, 0.75f);
    // Only r, g, b travel in the 0x1004 chunk, so the loaded alpha is 1 rather than the saved 0.1.
    EXPECT_EQ(again.get_color_vertex(0)->a, 1.0f);
    // A texture vertex and a colour vertex together select the format that carries both parts.
    EXPECT_EQ(again.vertex_array_format(), kGlT2fC4fN3fV3f);
}

TEST(MeshChunks, MorphTargetsAfterTheMorphController)
{
    std::unique_ptr<MeshNodeC> plain = triangle();
    const Bytes without = saved_scene_body(*plain);
    Layout tail_without;
    tail_without.chunk(0x1003, 1, Layout().i32(2));
    // Without a morph controller no 0x1005 chunk is written, so the material chunk ends the body.
    EXPECT_EQ(Bytes(without.end() - long(tail_without.bytes().size()), without.end()), tail_without.bytes());

    // A 0x1005 chunk with t = 2 and v = 3 gives two target lists of three vertices.
    Layout targets = Layout().u32(2).u32(3);
    // Target vertex k is (k, 0, -k) for k = 0..5, filled one target after the other. Target 1,
    // vertex 2 is k = 3 + 2 = 5, which gives (5, 0, -5).
    for (int i = 0; i < 6; ++i) targets.f32(float(i)).f32(0).f32(-float(i));
    Layout stored;
    stored.chunk(0x1002, 3, triangle_lists());
    // The morph controller chunk, placed ahead of the targets just as a save writes it.
    stored.chunk(0x2004, 1, Layout().chunk(0x1000, 1, Layout().u8(0).u8(1).u8(1)));
    stored.chunk(0x1005, 1, targets);
    MeshNodeC m;
    ASSERT_EQ(load_scene_body(m, stored.bytes()), kChunkOk);
    ASSERT_TRUE(m.has_morph());
    ASSERT_EQ(m.get_morph_targets()->size(), 2u);
    EXPECT_EQ((*m.get_morph_target(1))[2], Vec3C(5, 0, -5));

    // Saved with the controller: 0x2004 then 0x1005 close the node.
    const Bytes saved = saved_scene_body(m);
    // Twelve bytes of chunk header plus the targets' body: the saved node must end with exactly
    // the 0x1005 chunk, after the 0x2004 one.
    const Bytes tail(saved.end() - long(12 + targets.bytes().size()), saved.end());
    EXPECT_EQ(tail, Layout().chunk(0x1005, 1, targets).bytes());
}

TEST(MeshChunks, EndOfFileLeavesNoNormalsOrArray)
{
    Layout stored;
    stored.chunk(0x1002, 3, triangle_lists());
    stored.header(0x1003, 1, 16);  // the document ends inside this chunk
    MeshNodeC m;
    const int code = load_scene_body(m, stored.bytes());
    // A truncated chunk must give an error code, which is neither success nor the normal
    // end-of-chunks code.
    EXPECT_NE(code, kChunkOk);
    EXPECT_NE(code, kChunkEnd);
    EXPECT_EQ(m.get_vertex_count(), 3);
    // The lists read before the break stay. Normals and the array are built only after a complete
    // load, so neither exists here.
    EXPECT_EQ(m.get_corner_normal_count(), 0);
    EXPECT_EQ(m.vertex_array(), nullptr);
}

TEST(MeshChunks, StoredCountsBeyondTheChunkAreRefused)
{
    struct Case {
        const char* what;
        Layout chunks;
    };
    // Each stored count asks for far more elements than the bytes that follow. Several make count
    // times element size reach 2^32 or more; for example, 0x40000000 four-byte indices is exactly
    // 2^32 bytes, which would be 0 in 32-bit arithmetic. The last case needs no bytes per target
    // at all and must still be refused.
    const Case cases[] = {
        {"face indices", Layout().chunk(0x1002, 3, Layout().u32(0x40000000).u32(1))},
        {"vertices", Layout().chunk(0x1002, 3, Layout().u32(0).u32(0).u32(0x20000000))},
        {"texture vertices", Layout().chunk(0x1002, 2, Layout().u32(0).u32(0).u32(0).u32(0x7FFFFFFF))},
        {"colour vertices", Layout().chunk(0x1004, 1, Layout().u32(0).u32(0xFFFFFFFF))},
        {"morph targets", Layout().chunk(0x1005, 1, Layout().u32(0x10000).u32(0x10000).f32(1))},
        {"empty morph targets", Layout().chunk(0x1005, 1, Layout().u32(0xFFFFFFFF).u32(0))},
    };
    for (const Case& c : cases) {
        MeshNodeC m;
        EXPECT_EQ(load_scene_body(m, c.chunks.bytes()), kChunkReadError) << c.what;
        // A refused chunk leaves nothing behind: no face indices and no morph targets.
        EXPECT_EQ(m.get_face_index_count(), 0) << c.what;
        EXPECT_EQ(m.get_morph_targets()->size(), 0u) << c.what;
    }
}

TEST(MeshChunks, RepeatedChunksReplaceWhatTheFirstGave)
{
    // Lists, colours, targets and controllers given twice: the second wins, and nothing of the first is
    // kept (the sanitizer's leak check sees a controller that is not freed).
    Layout controller = Layout().chunk(0x1000, 1, Layout().u8(2).u8(1).u8(1));
    Layout stored;
    stored.chunk(0x1002, 3, triangle_lists());
    stored.chunk(0x1002, 3, triangle_lists());
    stored.chunk(0x1004, 1, Layout().u32(1).u32(0).u32(1).f32(1).f32(1).f32(1));
    // An empty colour chunk after a full one must leave zero colour vertices, not the first
    // chunk's one.
    stored.chunk(0x1004, 1, Layout().u32(0).u32(0));
    stored.chunk(0x2000, 1, controller);
    stored.chunk(0x2000, 1, controller);
    stored.chunk(0x2004, 1, controller);
    stored.chunk(0x2004, 1, controller);
    stored.chunk(0x1005, 1, Layout().u32(1).u32(1).f32(1).f32(2).f32(3));
    stored.chunk(0x1005, 1, Layout().u32(1).u32(1).f32(4).f32(5).f32(6));
    MeshNodeC m;
    ASSERT_EQ(load_scene_body(m, stored.bytes()), kChunkOk);
    EXPECT_EQ(m.get_face_index_count(), 3);
    EXPECT_EQ(m.get_vertex_count(), 3);
    // One smoothing group, not two: the second lists chunk replaced the first rather than adding
    // to it.
    EXPECT_EQ(m.get_smoothing_group_count(), 1);
    EXPECT_EQ(m.get_color_vertex_count(), 0);
    ASSERT_EQ(m.get_morph_targets()->size(), 1u);
    EXPECT_EQ((*m.get_morph_target(0))[0], Vec3C(4, 5, 6));
}

}  // namespace
