// The scene parser's key lines and animation blocks: conversions, the interpolation a short line
// chooses, scale keys filling two controllers, camera and light tracks, material colour tracks.
#include <gtest/gtest.h>

#include <string>

#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"

using scene_test::expect_vec3;
using scene_test::parse;

namespace {

MeshNodeC* animated_mesh(const std::string& animation_lines, std::unique_ptr<scene_test::ParsedSceneC>* keep)
{
    *keep = parse("*GEOMOBJECT {\n\t*NODE_NAME \"A\"\n\t*TM_ANIMATION {\n\t\t*NODE_NAME \"A\"\n" +
                  animation_lines + "\t}\n}\n");
    EXPECT_TRUE((*keep)->ok);
    return (*keep)->top_nodes.empty() ? nullptr : static_cast<MeshNodeC*>((*keep)->top_nodes[0]);
}

TEST(SceneParserKeys, PositionKeysAreConvertedAndShortLinesMakeTheTrackLinear)
{
    struct Row {
        const char* name;
        const char* lines;
        int interpolation;
    };
    const Row rows[] = {
        {"full TCB lines",
         "\t\t\t*CONTROL_TCB_POS_KEY 0\t1\t2\t3\t25\t0\t0\t0\t0\n"
         "\t\t\t*CONTROL_TCB_POS_KEY 160\t4\t5\t6\t25\t0\t0\t0\t0\n",
         4},
        {"one short line",
         "\t\t\t*CONTROL_TCB_POS_KEY 0\t1\t2\t3\t25\t0\t0\t0\t0\n"
         "\t\t\t*CONTROL_POS_KEY 160\t4\t5\t6\n",
         2},
        {"samples", "\t\t\t*CONTROL_POS_SAMPLE 0\t1\t2\t3\n\t\t\t*CONTROL_POS_SAMPLE 160\t4\t5\t6\n", 2},
    };
    for (const Row& row : rows) {
        std::unique_ptr<scene_test::ParsedSceneC> scene;
        MeshNodeC* mesh =
            animated_mesh("\t\t*CONTROL_POS_TRACK {\n" + std::string(row.lines) + "\t\t}\n", &scene);
        Vector3ControllerC* position = mesh->get_position_controller();
        ASSERT_TRUE(position) << row.name;
        ASSERT_EQ(position->get_key_count(), 2) << row.name;
        EXPECT_EQ(position->get_interpolation(), row.interpolation) << row.name;
        EXPECT_EQ(position->get_key(1)->get_time(), 160);
        expect_vec3(position->get_key(0)->get_value(), 1, 3, -2);
        expect_vec3(position->get_key(1)->get_value(), 4, 6, -5);
        expect_vec3(position->evaluate(160), 4, 6, -5);
    }
}

TEST(SceneParserKeys, TcbShapeValuesComeInTheirOrder)
{
    std::unique_ptr<scene_test::ParsedSceneC> scene;
    MeshNodeC* mesh = animated_mesh(
        "\t\t*CONTROL_POS_TCB {\n\t\t\t*CONTROL_TCB_POS_KEY 320\t0\t0\t0\t0.1\t0.2\t0.3\t0.4\t0.5\n"
        "\t\t\t*CONTROL_TCB_POS_KEY 0\t0\t0\t0\t0\t0\t0\t0\t0\n\t\t}\n",
        &scene);
    Vector3ControllerC* position = mesh->get_position_controller();
    ASSERT_EQ(position->get_key_count(), 2);
    // Sorted after the block.
    Vector3CtrlKeyC* key = position->get_key(1);
    EXPECT_EQ(key->get_time(), 320);
    EXPECT_FLOAT_EQ(key->get_tension(), 0.1f);
    EXPECT_FLOAT_EQ(key->get_continuity(), 0.2f);
    EXPECT_FLOAT_EQ(key->get_bias(), 0.3f);
    EXPECT_FLOAT_EQ(key->get_ease_in(), 0.4f);
    EXPECT_FLOAT_EQ(key->get_ease_out(), 0.5f);
}

TEST(SceneParserKeys, ScaleKeysFillTheScaleAndTheScaleAxisControllers)
{
    std::unique_ptr<scene_test::ParsedSceneC> scene;
    MeshNodeC* mesh = animated_mesh(
        "\t\t*CONTROL_SCALE_TRACK {\n\t\t\t*CONTROL_SCALE_SAMPLE 0 1 2 3 0 0 1 0.5\n\t\t}\n", &scene);
    Vector3ControllerC* scale = mesh->get_scale_controller();
    RotationControllerC* axis = mesh->get_scale_axis_controller();
    ASSERT_TRUE(scale && axis);
    ASSERT_EQ(scale->get_key_count(), 1);
    ASSERT_EQ(axis->get_key_count(), 1);
    expect_vec3(scale->get_key(0)->get_value(), 1, 3, 2);
    expect_vec3(axis->get_key(0)->get_axis(), 0, 1, 0);
    EXPECT_FLOAT_EQ(axis->get_key(0)->get_angle(), 0.5f);
    EXPECT_EQ(scale->get_interpolation(), 2);
    EXPECT_EQ(axis->get_interpolation(), 2);
}

TEST(SceneParserKeys, RotationKeysConvertTheirAxis)
{
    std::unique_ptr<scene_test::ParsedSceneC> scene;
    MeshNodeC* mesh = animated_mesh(
        "\t\t*CONTROL_ROT_TCB {\n\t\t\t*CONTROL_TCB_ROT_KEY 0\t1\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "\t\t\t*CONTROL_TCB_ROT_KEY 160\t0\t1\t0\t1.5\t0\t0\t0\t0\t0\n\t\t}\n"
        "\t\t*CONTROL_ROT_TRACK {\n\t\t\t*CONTROL_ROT_SAMPLE 0\t0\t0\t1\t0.25\n\t\t}\n",
        &scene);
    // The second track replaces the first.
    RotationControllerC* rotation = mesh->get_rotation_controller();
    ASSERT_EQ(rotation->get_key_count(), 1);
    expect_vec3(rotation->get_key(0)->get_axis(), 0, 1, 0);
    EXPECT_FLOAT_EQ(rotation->get_key(0)->get_angle(), 0.25f);
    EXPECT_EQ(rotation->get_interpolation(), 2);
}

TEST(SceneParserKeys, CameraTracksFollowTheTargetBlock)
{
    auto scene = parse(
        "*CAMERAOBJECT {\n\t*NODE_NAME \"Cam\"\n\t*TM_ANIMATION {\n\t\t*NODE_NAME \"Cam\"\n"
        "\t\t*CONTROL_POS_TRACK {\n\t\t\t*CONTROL_POS_SAMPLE 0 1 2 3\n\t\t}\n"
        "\t\t*CONTROL_FLOAT_LINEAR {\n\t\t\t*CONTROL_FLOAT_KEY 0 0.5\n\t\t}\n"
        "\t\t*CONTROL_ROT_TRACK {\n\t\t\t*CONTROL_ROT_SAMPLE 0 0 0 1 1\n\t\t}\n\t}\n"
        "\t*TM_ANIMATION {\n\t\t*NODE_NAME \"Cam.Target\"\n"
        "\t\t*CONTROL_POS_TRACK {\n\t\t\t*CONTROL_POS_SAMPLE 0 7 8 9\n\t\t}\n\t}\n}\n");
    ASSERT_EQ(scene->cameras.size(), 1u);
    CameraObjectC* camera = scene->cameras[0];
    ASSERT_TRUE(camera->get_position_controller() && camera->get_target_controller() &&
                camera->get_roll_controller());
    expect_vec3(camera->get_position_controller()->get_key(0)->get_value(), 1, 3, -2);
    expect_vec3(camera->get_target_controller()->get_key(0)->get_value(), 7, 9, -8);
    EXPECT_FLOAT_EQ(camera->get_roll_controller()->get_key(0)->get_value(), 0.5f);
    EXPECT_EQ(camera->get_roll_controller()->get_interpolation(), 2);
}

TEST(SceneParserKeys, LightTargetTracksAreSkipped)
{
    auto scene = parse(
        "*LIGHTOBJECT {\n\t*NODE_NAME \"L\"\n\t*TM_ANIMATION {\n\t\t*NODE_NAME \"L.Target\"\n"
        "\t\t*CONTROL_POS_TRACK {\n\t\t\t*CONTROL_POS_SAMPLE 0 7 8 9\n\t\t}\n\t}\n"
        "\t*TM_ANIMATION {\n\t\t*NODE_NAME \"L\"\n"
        "\t\t*CONTROL_POS_TRACK {\n\t\t\t*CONTROL_POS_SAMPLE 0 1 2 3\n\t\t}\n\t}\n}\n");
    ASSERT_EQ(scene->lights.size(), 1u);
    Vector3ControllerC* position = scene->lights[0]->get_position_controller();
    ASSERT_TRUE(position);
    ASSERT_EQ(position->get_key_count(), 1);
    expect_vec3(position->get_key(0)->get_value(), 1, 3, -2);
}

TEST(SceneParserKeys, MaterialColourTracksTakePoint3AndKeyLines)
{
    auto scene = parse(
        "*MATERIAL_LIST {\n\t*MATERIAL_COUNT 1\n\t*MATERIAL 0 {\n"
        "\t\t*CONTROL_MAT_DIFFUSE {\n\t\t\t*CONTROL_TCB_POINT3_KEY 0 0.1 0.2 0.3 0 0 0 0 0\n"
        "\t\t\t*CONTROL_TCB_POINT3_KEY 160 0.4 0.5 0.6 0 0 0 0 0\n\t\t}\n"
        "\t\t*CONTROL_MAT_SECULAR {\n\t\t\tKEY 0 1 0 0\n\t\t}\n"
        "\t\t*CONTROL_MAT_OPACITY {\n\t\t\t*CONTROL_TCB_FLOAT_KEY 0 0.5 0 0 0 0 0\n\t\t\tKEY 160 1\n\t\t}\n"
        "\t}\n}\n");
    ASSERT_EQ(scene->materials.size(), 1u);
    MaterialC* material = scene->materials[0];
    ASSERT_TRUE(material->get_diffuse_controller() && material->get_specular_controller() &&
                material->get_opacity_controller());
    EXPECT_EQ(material->get_diffuse_controller()->get_interpolation(), 4);
    expect_vec3(material->get_diffuse_controller()->get_key(1)->get_value(), 0.4f, 0.5f, 0.6f);
    EXPECT_EQ(material->get_specular_controller()->get_interpolation(), 2);
    EXPECT_EQ(material->get_opacity_controller()->get_key_count(), 2);
    EXPECT_EQ(material->get_opacity_controller()->get_interpolation(), 2);
    EXPECT_EQ(material->get_ambient_controller(), nullptr);
}

}  // namespace
