// The scene parser's key lines and animation blocks: conversions, the interpolation a short line
// chooses, scale keys filling two controllers, camera and light tracks, material colour tracks.
#include <gtest/gtest.h>

#include <string>

#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"

using scene_test::expect_vec3;
using scene_test::parse;

namespace {

// Parses a geometry node "A" whose animation block holds the given lines and keeps the parsed
// scene in *keep, since the returned node belongs to it; returns nullptr when no top node was
// made.
MeshNodeC* animated_mesh(const std::string& animation_lines, std::unique_ptr<scene_test::ParsedSceneC>* keep)
{
    *keep = parse(scene_test::filled(R"(*GEOMOBJECT {
	*NODE_NAME "A"
	*TM_ANIMATION {
		*NODE_NAME "A"
<animation_lines>	}
}
)",
                                     {{"animation_lines", animation_lines}}));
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
    // Interpolation 4 comes only when every line is a full TCB key; a single short key line, or
    // sample lines, give 2.
    const Row rows[] = {
        {"full TCB lines",
         R"(			*CONTROL_TCB_POS_KEY 0	1	2	3	25	0	0	0	0
			*CONTROL_TCB_POS_KEY 160	4	5	6	25	0	0	0	0
)",
         4},
        {"one short line",
         R"(			*CONTROL_TCB_POS_KEY 0	1	2	3	25	0	0	0	0
			*CONTROL_POS_KEY 160	4	5	6
)",
         2},
        {"samples", R"(			*CONTROL_POS_SAMPLE 0	1	2	3
			*CONTROL_POS_SAMPLE 160	4	5	6
)",
         2},
    };
    for (const Row& row : rows) {
        std::unique_ptr<scene_test::ParsedSceneC> scene;
        // The lines go inside a CONTROL_POS_TRACK block, whatever kind of key they hold.
        MeshNodeC* mesh =
            animated_mesh("\t\t*CONTROL_POS_TRACK {\n" + std::string(row.lines) + "\t\t}\n", &scene);
        Vector3ControllerC* position = mesh->get_position_controller();
        ASSERT_TRUE(position) << row.name;
        ASSERT_EQ(position->get_key_count(), 2) << row.name;
        EXPECT_EQ(position->get_interpolation(), row.interpolation) << row.name;
        // Position key times stay as written, 160 here.
        EXPECT_EQ(position->get_key(1)->get_time(), 160);
        // Values go from file (x, y, z) to (x, z, -y), so 1 2 3 becomes 1 3 -2; evaluating at the
        // last key's time gives its value.
        expect_vec3(position->get_key(0)->get_value(), 1, 3, -2);
        expect_vec3(position->get_key(1)->get_value(), 4, 6, -5);
        expect_vec3(position->evaluate(160), 4, 6, -5);
    }
}

TEST(SceneParserKeys, TcbShapeValuesComeInTheirOrder)
{
    std::unique_ptr<scene_test::ParsedSceneC> scene;
    MeshNodeC* mesh = animated_mesh(
        R"(		*CONTROL_POS_TCB {
			*CONTROL_TCB_POS_KEY 320	0	0	0	0.1	0.2	0.3	0.4	0.5
			*CONTROL_TCB_POS_KEY 0	0	0	0	0	0	0	0	0
		}
)",
        &scene);
    Vector3ControllerC* position = mesh->get_position_controller();
    ASSERT_EQ(position->get_key_count(), 2);
    // Sorted after the block.
    Vector3CtrlKeyC* key = position->get_key(1);
    EXPECT_EQ(key->get_time(), 320);
    // After the time and three values, the five numbers are tension, continuity, bias, ease in and
    // ease out.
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
        R"(		*CONTROL_SCALE_TRACK {
			*CONTROL_SCALE_SAMPLE 0 1 2 3 0 0 1 0.5
		}
)",
        &scene);
    Vector3ControllerC* scale = mesh->get_scale_controller();
    RotationControllerC* axis = mesh->get_scale_axis_controller();
    ASSERT_TRUE(scale && axis);
    ASSERT_EQ(scale->get_key_count(), 1);
    ASSERT_EQ(axis->get_key_count(), 1);
    // One sample line fills both controllers: the first three numbers give the scale, then an axis
    // and an angle give the scale axis. Scale swaps y and z without negating, so 1 2 3 gives 1 3
    // 2, while the axis 0 0 1 becomes 0 1 0.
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
        R"(		*CONTROL_ROT_TCB {
			*CONTROL_TCB_ROT_KEY 0	1	0	0	0	0	0	0	0	0
			*CONTROL_TCB_ROT_KEY 160	0	1	0	1.5	0	0	0	0	0
		}
		*CONTROL_ROT_TRACK {
			*CONTROL_ROT_SAMPLE 0	0	0	1	0.25
		}
)",
        &scene);
    // The second track replaces the first.
    RotationControllerC* rotation = mesh->get_rotation_controller();
    ASSERT_EQ(rotation->get_key_count(), 1);
    // A TCB rotation key holds the time, axis, angle and five shape values; the axis 0 0 1
    // converts to 0 1 0, the angle is kept, and sample tracks give interpolation 2.
    expect_vec3(rotation->get_key(0)->get_axis(), 0, 1, 0);
    EXPECT_FLOAT_EQ(rotation->get_key(0)->get_angle(), 0.25f);
    EXPECT_EQ(rotation->get_interpolation(), 2);
}

TEST(SceneParserKeys, CameraTracksFollowTheTargetBlock)
{
    // The float block in the camera's own animation becomes the roll, and the block named
    // "Cam.Target" supplies the target position, converted like any position: 7 8 9 gives 7 9 -8.
    auto scene = parse(
        R"(*CAMERAOBJECT {
	*NODE_NAME "Cam"
	*TM_ANIMATION {
		*NODE_NAME "Cam"
		*CONTROL_POS_TRACK {
			*CONTROL_POS_SAMPLE 0 1 2 3
		}
		*CONTROL_FLOAT_LINEAR {
			*CONTROL_FLOAT_KEY 0 0.5
		}
		*CONTROL_ROT_TRACK {
			*CONTROL_ROT_SAMPLE 0 0 0 1 1
		}
	}
	*TM_ANIMATION {
		*NODE_NAME "Cam.Target"
		*CONTROL_POS_TRACK {
			*CONTROL_POS_SAMPLE 0 7 8 9
		}
	}
}
)");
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
    // The "L.Target" block is skipped even when it comes first, so the light's single position key
    // is its own 1 2 3, converted to 1 3 -2.
    auto scene = parse(
        R"(*LIGHTOBJECT {
	*NODE_NAME "L"
	*TM_ANIMATION {
		*NODE_NAME "L.Target"
		*CONTROL_POS_TRACK {
			*CONTROL_POS_SAMPLE 0 7 8 9
		}
	}
	*TM_ANIMATION {
		*NODE_NAME "L"
		*CONTROL_POS_TRACK {
			*CONTROL_POS_SAMPLE 0 1 2 3
		}
	}
}
)");
    ASSERT_EQ(scene->lights.size(), 1u);
    Vector3ControllerC* position = scene->lights[0]->get_position_controller();
    ASSERT_TRUE(position);
    ASSERT_EQ(position->get_key_count(), 1);
    expect_vec3(position->get_key(0)->get_value(), 1, 3, -2);
}

TEST(SceneParserKeys, MaterialColourTracksTakePoint3AndKeyLines)
{
    // The point3 TCB keys give the diffuse track interpolation 4 with colours left unconverted,
    // and the CONTROL_MAT_SECULAR block fills the specular controller. Bare KEY lines count as
    // short key lines, so opacity, mixing one TCB line with one KEY line, has two keys at
    // interpolation 2. With no ambient block that controller stays null.
    auto scene = parse(
        R"(*MATERIAL_LIST {
	*MATERIAL_COUNT 1
	*MATERIAL 0 {
		*CONTROL_MAT_DIFFUSE {
			*CONTROL_TCB_POINT3_KEY 0 0.1 0.2 0.3 0 0 0 0 0
			*CONTROL_TCB_POINT3_KEY 160 0.4 0.5 0.6 0 0 0 0 0
		}
		*CONTROL_MAT_SECULAR {
			KEY 0 1 0 0
		}
		*CONTROL_MAT_OPACITY {
			*CONTROL_TCB_FLOAT_KEY 0 0.5 0 0 0 0 0
			KEY 160 1
		}
	}
}
)");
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
