// Cameras, camera nodes, lights and materials: their chunks typed from the tables, round trips, the
// material's colour bytes and texture patch, and evaluation with and without controllers.
#include <gtest/gtest.h>

#include <memory>

#include "kit/contracts/file_handle.h"
#include "plugins/orv/scene/camera_object.h"
#include "plugins/orv/controllers/float_controller.h"
#include "plugins/orv/scene/helper_object.h"
#include "plugins/orv/scene/light_node.h"
#include "plugins/orv/scene/material.h"
#include "plugins/orv/scene/tests/scene_test_support.h"
#include "plugins/orv/controllers/vector3_controller.h"

namespace {

using chunk_test::Bytes;
using chunk_test::Layout;

// The base chunks of each node: chunk 0x1000 holds the name, an empty parent name and a zero byte;
// chunk 0x3000 holds a 16-bit zero.
Layout node_base(const char* name)
{
    return Layout().chunk(0x1000, 2, Layout().str(name).str("").u8(0)).chunk(0x3000, 2, Layout().u16(0));
}

// A linear 3-component controller's chunks: header (type 2, modes 1) and one 37-byte record per key.
Layout vec3_controller(std::vector<std::pair<int, Vec3C>> keys)
{
    // Each key is 37 bytes: a 1-byte field, 12 bytes of value, a 4-byte time and five zero floats
    // of 4 bytes each (1 + 12 + 4 + 20).
    Layout c;
    c.chunk(0x1000, 1, Layout().u8(2).u8(1).u8(1));
    for (const auto& k : keys)
        c.chunk(0x2000, 1,
                Layout()
                    .u8(1)
                    .f32(k.second.x)
                    .f32(k.second.y)
                    .f32(k.second.z)
                    .i32(k.first)
                    .f32(0)
                    .f32(0)
                    .f32(0)
                    .f32(0)
                    .f32(0));
    return c;
}

TEST(CameraChunks, StoredLayoutAndRoundTrip)
{
    CameraObjectC cam;
    cam.set_name("cam");
    cam.set_position(Vec3C(1, 2, 3));
    cam.set_target(Vec3C(4, 5, 6));
    cam.set_roll(0.5f);
    cam.set_fov(0.75f);
    cam.set_near(1);
    cam.set_far(1000);
    cam.set_target_controller(linear_vec3_controller({{0, Vec3C(4, 5, 6)}, {100, Vec3C(0, 0, 0)}}));
    Affine3C tm;
    tm.set_identity();
    cam.set_target_tm(tm);

    Layout expected;
    // The values chunk holds ten floats: position, target, roll, fov, near and far. The target
    // controller follows in chunk 0x2001.
    expected.chunk(0x1000, 2, node_base("cam"));
    expected.chunk(0x1001, 2,
                   Layout().f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).f32(0.5f).f32(0.75f).f32(1).f32(1000));
    expected.chunk(0x2001, 2, vec3_controller({{0, Vec3C(4, 5, 6)}, {100, Vec3C(0, 0, 0)}}));
    int result = -1;
    const Bytes body = saved_scene_body(cam, &result);
    EXPECT_EQ(body, expected.bytes());
    EXPECT_EQ(result, kChunkOk);

    CameraObjectC again;
    // Setting the roll before the load shows that the loaded 0.5 overwrites it.
    again.set_roll(0.25f);
    ASSERT_EQ(load_scene_body(again, body), kChunkOk);
    EXPECT_STREQ(again.get_name(), "cam");
    EXPECT_EQ(*again.get_position(), Vec3C(1, 2, 3));
    EXPECT_EQ(again.get_fov(), 0.75f);
    EXPECT_EQ(again.get_far(), 1000.0f);
    EXPECT_EQ(again.get_target_tm()->row[0], Vec3C());  // not stored
    EXPECT_EQ(again.get_position_controller(), nullptr);
    again.evaluate(50, 0);
    // The loaded target controller runs linearly from (4,5,6) at tick 0 to 0 at tick 100, so tick
    // 50 gives (2, 2.5, 3).
    EXPECT_EQ(*again.get_target(), Vec3C(2, 2.5f, 3));
    EXPECT_EQ(again.get_roll(), 0.5f);  // no roll controller: the loaded roll stays
}

TEST(CameraNodeChunks, StoredLayoutAndRoundTrip)
{
    HelperObjectC node;
    node.set_name("camnode");
    node.set_camera_index(3);
    Layout expected;
    expected.chunk(0x1000, 1, node_base("camnode"));
    expected.chunk(0x1001, 1, Layout().i32(3));
    EXPECT_EQ(saved_scene_body(node), expected.bytes());
    HelperObjectC again;
    ASSERT_EQ(load_scene_body(again, expected.bytes()), kChunkOk);
    EXPECT_EQ(again.get_camera_index(), 3);
    EXPECT_STREQ(again.get_name(), "camnode");
}

TEST(LightChunks, TheColourAlphaIsNotStored)
{
    LightNodeC light;
    light.set_name("sun");
    light.set_position(Vec3C(0, 10, 0));
    light.set_color(RgbaC(1, 0.5f, 0.25f, 0.1f));
    light.set_intensity(2);
    light.set_position_controller(linear_vec3_controller({{0, Vec3C(0, 0, 0)}, {10, Vec3C(0, 10, 0)}}));
    Layout expected;
    expected.chunk(0x1000, 1, node_base("sun"));
    // The colour is stored as three floats and its 0.1 alpha is dropped; the loaded alpha comes
    // back as 1.
    expected.chunk(0x1001, 1, Layout().f32(0).f32(10).f32(0).f32(1).f32(0.5f).f32(0.25f).f32(2));
    expected.chunk(0x2000, 1, vec3_controller({{0, Vec3C(0, 0, 0)}, {10, Vec3C(0, 10, 0)}}));
    EXPECT_EQ(saved_scene_body(light), expected.bytes());

    LightNodeC again;
    ASSERT_EQ(load_scene_body(again, expected.bytes()), kChunkOk);
    EXPECT_EQ(again.get_color()->g, 0.5f);
    EXPECT_EQ(again.get_color()->a, 1.0f);
    EXPECT_EQ(again.get_intensity(), 2.0f);
    EXPECT_EQ(again.get_type(), 0x3000);
    again.evaluate(5, 0);
    // The position controller runs from 0 at tick 0 to 10 at tick 10, so tick 5 gives y = 5.
    EXPECT_EQ(*again.get_position(), Vec3C(0, 5, 0));
}

TEST(MaterialChunks, ColoursAreStoredAsBytes)
{
    struct Case {
        float channel;
        uint8_t byte;
    };
    // The results fit truncation followed by wrapping to a byte: 0.5 × 255 = 127.5 gives 127, 1.5
    // × 255 = 382.5 gives 382 - 256 = 126, and -0.5 × 255 = -127.5 gives 256 - 127 = 129.
    const Case cases[] = {{1.0f, 255}, {0.5f, 127}, {0.0f, 0}, {1.5f, 126}, {-0.5f, 129}};
    for (const Case& c : cases) EXPECT_EQ(material_color_byte(c.channel), c.byte) << c.channel;

    MaterialC m;
    m.diffuse = RgbaC(1, 0.5f, 0, 1);
    m.opacity = 0.5f;
    m.set_shine(0.25f);
    m.set_spare_value(3);
    Layout expected;
    // Three colours of four bytes each come first; the middle four are the diffuse (1, 0.5, 0, 1)
    // as 255, 127, 0, 255. Then come opacity, shine and the spare value as floats, and -1 where
    // there is no texture.
    expected.chunk(0x1001, 2,
                   Layout()
                       .u8(255)
                       .u8(255)
                       .u8(255)
                       .u8(255)
                       .u8(255)
                       .u8(127)
                       .u8(0)
                       .u8(255)
                       .u8(255)
                       .u8(255)
                       .u8(255)
                       .u8(255)
                       .f32(0.5f)
                       .f32(0.25f)
                       .f32(3)
                       .i32(-1));
    int result = -1;
    EXPECT_EQ(saved_scene_body(m, &result), expected.bytes());
    EXPECT_EQ(result, kChunkOk);

    MaterialC again;
    ASSERT_EQ(
        load_scene_body(again, expected.bytes(), [](ChunkReaderC& r) { EXPECT_EQ(r.get_patch_count(), 0); }),
        kChunkOk);
    EXPECT_EQ(again.diffuse.r, 1.0f);
    // Loading divides the byte by 255, so 0.5 comes back as 127 / 255 and does not round trip
    // exactly.
    EXPECT_FLOAT_EQ(again.diffuse.g, 0.4980392f);
    EXPECT_EQ(again.diffuse.b, 0.0f);
    EXPECT_EQ(again.get_texture(), nullptr);
    EXPECT_EQ(again.get_shine(), 0.25f);
    EXPECT_EQ(again.get_spare_value(), 3.0f);
    EXPECT_EQ(again.get_type(), 0x5000);
}

TEST(MaterialChunks, TextureIndexIsPatchedIntoTheMaterial)
{
    std::unique_ptr<FileHandleC> handle = std::move(make_file_handles(1)[0]);
    handle->set_file_index(6);
    MaterialC m;
    m.set_texture(handle.get());
    const Bytes body = saved_scene_body(m);
    MaterialC again;
    ASSERT_EQ(load_scene_body(again, body,
                              [&](ChunkReaderC& r) {
                                  // The stored texture is a file index (6) that becomes a patch.
                                  // Writing the handle into the patch slot is what sets the
                                  // material's texture.
                                  ASSERT_EQ(r.get_patch_count(), 1);
                                  EXPECT_EQ(r.get_patch_file_index(0), 6);
                                  *r.get_patch_slot(0) = handle.get();
                              }),
              kChunkOk);
    EXPECT_EQ(again.get_texture(), handle.get());
}

TEST(MaterialEvaluate, OnlyControlledValuesChange)
{
    MaterialC m;
    m.ambient = RgbaC(0.1f, 0.2f, 0.3f, 0.4f);
    m.opacity = 0.5f;
    m.set_diffuse_controller(linear_vec3_controller({{0, Vec3C(0, 0, 0)}, {100, Vec3C(1, 0.5f, 0)}}));
    // The 3-component controller sets only rgb: at tick 50 it gives (0.5, 0.25, 0), the alpha
    // stays 1, and the ambient colour and opacity are left alone.
    m.evaluate(50);
    EXPECT_EQ(m.diffuse.r, 0.5f);
    EXPECT_EQ(m.diffuse.g, 0.25f);
    EXPECT_EQ(m.diffuse.a, 1.0f);
    EXPECT_EQ(m.ambient.a, 0.4f);
    EXPECT_EQ(m.opacity, 0.5f);
    m.set_opacity_controller(linear_float_controller({{0, 1.0f}, {100, 0.0f}}));
    m.evaluate(25);
    // Opacity falls linearly from 1 to 0 over 100 ticks, so tick 25 gives 0.75.
    EXPECT_EQ(m.opacity, 0.75f);

    // Saved and loaded, the controllers come back in their chunks.
    MaterialC again;
    ASSERT_EQ(load_scene_body(again, saved_scene_body(m)), kChunkOk);
    ASSERT_NE(again.get_diffuse_controller(), nullptr);
    ASSERT_NE(again.get_opacity_controller(), nullptr);
    EXPECT_EQ(again.get_ambient_controller(), nullptr);
    again.evaluate(50);
    // After the round trip, tick 50 gives the same values from both controllers: g = 0.25 and
    // opacity 1 - 0.5 = 0.5.
    EXPECT_EQ(again.diffuse.g, 0.25f);
    EXPECT_EQ(again.opacity, 0.5f);
}

TEST(SceneObjectChunks, RepeatedControllerChunksReplaceTheFirst)
{
    Layout stored;
    // Chunk 0x2000 is the camera's position controller and the material's diffuse controller. The
    // later chunk replaces the earlier one, so the value comes out as 2.
    stored.chunk(0x2000, 2, vec3_controller({{0, Vec3C(1, 1, 1)}}));
    stored.chunk(0x2000, 2, vec3_controller({{0, Vec3C(2, 2, 2)}}));
    CameraObjectC cam;
    ASSERT_EQ(load_scene_body(cam, stored.bytes()), kChunkOk);
    cam.evaluate(0, 0);
    EXPECT_EQ(*cam.get_position(), Vec3C(2, 2, 2));
    MaterialC m;
    ASSERT_EQ(load_scene_body(m, stored.bytes()), kChunkOk);
    m.evaluate(0);
    EXPECT_EQ(m.diffuse.r, 2.0f);
}

TEST(SceneObjectChunks, ShortValuesEndTheLoad)
{
    Layout stored;
    // The version 2 values chunk holds only 8 bytes of the ten floats it needs, so the load fails.
    stored.chunk(0x1001, 2, Layout().f32(1).f32(2));
    stored.chunk(0x1001, 1, Layout().f32(1));
    CameraObjectC cam;
    EXPECT_EQ(load_scene_body(cam, stored.bytes()), kChunkReadError);
}

}  // namespace
