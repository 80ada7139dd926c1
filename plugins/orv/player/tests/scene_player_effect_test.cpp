// The scene player effect and its "Attributes" group without drawing: the group's parameters, what a
// scene change and a document load rebuild (custom-attribute groups, camera labels, frame speed), the
// playback speed's time scale, the scene tick, the effect's area, its chunks and its module state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/file_param.h"
#include "kit/int_param.h"
#include "kit/tests/param_test_support.h"
#include "kit/time_base.h"
#include "kit/contracts/chunk_reader.h"
#include "pluginlib/border_gizmo.h"
#include "pluginlib/tests/group_chunks.h"
#include "plugins/orv/player/attributes_gizmo.h"
#include "plugins/orv/scene/camera_object.h"
#include "plugins/orv/player/fog_gizmo.h"
#include "plugins/orv/module/orv_class_ids.h"
#include "plugins/orv/import/scene_importer.h"
#include "plugins/orv/import/scene_module_state.h"
#include "plugins/orv/player/scene_player_effect.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"
#include "plugins/orv/player/tests/scene_player_test_support.h"

namespace {

using namespace player_test;
using group_test::Layout;

// Tests for the scene player effect, built on a few helpers and one fixture. The enum gives the
// position of each of the five fixed groups in the effect. The helpers cast the Attributes group
// and its parameters to their concrete types. The fixture imports a three-camera scene for each
// test and wraps it in a file handle. Most tests hand that handle to the effect with
// set_default_file, call eval_state and read back the result. The chunk tests save an effect with
// saved_body and feed the bytes, whole or rebuilt, to load_body.
enum : int { kTransform = 0, kAttributes = 1, kRender = 2, kFog = 3, kBorder = 4 };

// The cast is sound only while the effect keeps the Attributes group at position 1, which
// ScenePlayerIdentity checks by name.
AttributesGizmoC* attributes(ScenePlayerEffectC& effect)
{
    return static_cast<AttributesGizmoC*>(effect.get_gizmo(kAttributes));
}
IntParamC* int_param(ScenePlayerEffectC& effect, int id)
{
    return static_cast<IntParamC*>(attributes(effect)->get_param(id));
}
FileParamC* scene_param(ScenePlayerEffectC& effect)
{
    return static_cast<FileParamC*>(attributes(effect)->get_param(AttributesGizmoC::kScene));
}
// Starting at -99 means a get_value that writes nothing shows up as an obviously wrong number
// instead of a plausible 0.
int int_value(ScenePlayerEffectC& effect, int id)
{
    int value = -99;
    int_param(effect, id)->get_value(0, &value);
    return value;
}

// filled puts the name in place of <name>, so each call gives one float custom attribute under
// that name; no test reads the value 1.5.
std::string custom_float(const std::string& name)
{
    return scene_test::filled(R"(	*CUSTOM_ATTRIBUTES {
		*CA_NAME "<name>" {
			*CA_TYPE "TYPE_FLOAT"
			*CA_VALUE 1.5
		}
	}
)",
                              {{"name", name}});
}

// Three cameras A, B, C; custom attributes on a child of the first top node and on the second top node.
std::string three_camera_scene(int first_frame = 0)
{
    // Child copies First's corners and gets First as parent, so it is nested; Second is a second
    // top node. These two carry the "glow" and "speed" attributes.
    MeshC first, child, second;
    first.name = "First";
    first.corners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    child = first;
    child.name = "Child";
    child.parent = "First";
    child.extra = custom_float("glow");
    second = first;
    second.name = "Second";
    second.extra = custom_float("speed");
    // The effect tests read 30 as the scene's frame speed and 160 as ticks per frame; first_frame
    // shifts the scene tick by first_frame × 160. The cameras differ only in their third
    // coordinate, 10, 20 and 30.
    return scene_block(30, 160, first_frame, 100) + material_list({{1, 1, 1}}) +
           camera_block("A", 0, 0, 10, 0, 0, 0) + camera_block("B", 0, 0, 20, 0, 0, 0) +
           camera_block("C", 0, 0, 30, 0, 0, 0) + geom_object(first) + geom_object(child) +
           geom_object(second);
}

// Members are destroyed in reverse order, so handle_ goes before the scene it wraps and the
// module-state guard outlives everything else.
class ScenePlayerEffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before its body runs if the import fails.
        scene_ = import_scene(three_camera_scene(), &host_);
        ASSERT_NE(scene_, nullptr);
        handle_ = handle_of(scene_.get());
    }

    scene_test::ModuleStateGuardC module_state_{true};
    TestHostC host_;
    std::unique_ptr<SceneImporterC> scene_;
    std::unique_ptr<FileHandleC> handle_;
};

// Style and flags are compared as raw numbers. The loop also checks that each parameter's id
// equals its row index.
TEST(ScenePlayerAttributes, ParametersAreCreatedAsTabled)
{
    AttributesGizmoC group;
    EXPECT_STREQ(group.get_name(), "Attributes");
    ASSERT_EQ(group.get_param_count(), 6);
    struct Row {
        const char* name;
        int type;
        uint32_t style, flags;
        float min, max, increment;
    };
    const Row rows[] = {
        {"Size", 3, 1, 0x280, 0, 0, 1},
        {"FPS", 1, 1, 0x80, 0, 0, 1},
        {"Camera", 1, 2, 0x680, 0, 1, 1},
        {"Mode", 1, 2, 0x680, 0, 8, 1},
        {"Wireframe Color", 5, 0x10, 0x280, 0, 1, 0.00390625f},
        {"Scene", 7, 8, 0x80, 0, 0, 0},
    };
    for (int id = 0; id < 6; ++id) {
        SCOPED_TRACE(rows[id].name);
        ParameterI* p = group.get_param(id);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->get_name(), rows[id].name);
        EXPECT_EQ(p->get_id(), id);
        EXPECT_EQ(p->get_type(), rows[id].type);
        EXPECT_EQ(p->get_style(), rows[id].style);
        EXPECT_EQ(p->get_flags(), rows[id].flags);
        // Type 7 is the "Scene" file parameter; it has no range or increment to check.
        if (rows[id].type == 7) continue;
        float min[4] = {}, max[4] = {};
        p->get_min_max(min, max);
        EXPECT_EQ(min[0], rows[id].min);
        EXPECT_EQ(max[0], rows[id].max);
        EXPECT_FLOAT_EQ(p->get_increment(), rows[id].increment);
    }
    EXPECT_EQ(group.get_param(6), nullptr);
    // The defaults: size 320 × 200, 10 fps and a wire colour whose four channels sum to 4, which
    // means all are 1.
    EXPECT_EQ(group.get_size(0), Vec2C(320, 200));
    EXPECT_EQ(group.get_fps(0), 10);
    const RgbaC wire = group.get_wire_color(0);
    EXPECT_EQ(wire.r + wire.g + wire.b + wire.a, 4.0f);
    // Camera has no labels until a scene is assigned.
    EXPECT_EQ(static_cast<IntParamC*>(group.get_param(2))->get_label_count(), 0);
    IntParamC* mode = static_cast<IntParamC*>(group.get_param(3));
    const char* labels[] = {"Wireframe (colored)",
                            "Wireframe (wirecolor)",
                            "Wireframe (fill+wirecolor)",
                            "Material",
                            "Cartoon",
                            "Flat",
                            "Material+Vertex Color",
                            "Vertex Color",
                            "Vertex Arrays"};
    // Nine labels cover the Mode range 0 … 8.
    ASSERT_EQ(mode->get_label_count(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_STREQ(mode->get_label_text(i), labels[i]);
    FileParamC* scene = static_cast<FileParamC*>(group.get_param(5));
    // The file parameter only accepts importable classes with the scene importer's uid.
    EXPECT_EQ(scene->get_family_filter(), ClassFamilyC(kFamilyImportable));
    EXPECT_EQ(scene->get_uid_filter(), kSceneImporterUid);
    EXPECT_EQ(group.get_scene(), nullptr);
    EXPECT_EQ(group.get_camera(0), nullptr);
}

TEST_F(ScenePlayerEffectTest, AssigningASceneRelabelsTheCameraSetsFpsAndAdoptsTheAttributeGroups)
{
    ScenePlayerEffectC effect;
    // Before a scene is set, only the five fixed groups exist.
    ASSERT_EQ(effect.get_gizmo_count(), 5);
    effect.set_default_file(handle_.get());
    EXPECT_EQ(attributes(effect)->get_scene(), scene_.get());

    IntParamC* camera = int_param(effect, AttributesGizmoC::kCamera);
    // One label per scene camera, in the scene's order, with the label value equal to its index.
    ASSERT_EQ(camera->get_label_count(), 3);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(camera->get_label_value(i), i);
        EXPECT_STREQ(camera->get_label_text(i), names[i]);
    }
    EXPECT_EQ(camera->get_min(), 0);
    // The maximum is the camera count, one past the last label.
    EXPECT_EQ(camera->get_max(), 3);
    // The value 3 is in range, but no camera has index 3, so get_camera answers null.
    camera->set_value(0, 3);
    EXPECT_EQ(attributes(effect)->get_camera(0), nullptr);
    camera->set_value(0, 2);
    EXPECT_EQ(attributes(effect)->get_camera(0), scene_->get_camera(2));
    // Assigning the scene replaces the default 10 fps with the scene's frame speed, 30.
    EXPECT_EQ(int_value(effect, AttributesGizmoC::kFps), 30);

    // Depth first: the child of the first top node, then the second top node.
    ASSERT_EQ(effect.get_gizmo_count(), 7);
    // The adopted groups take their position as id, while the fixed groups keep id 0.
    EXPECT_EQ(effect.get_gizmo(5)->get_id(), 5);
    EXPECT_EQ(effect.get_gizmo(6)->get_id(), 6);
    EXPECT_STREQ(effect.get_gizmo(5)->get_param(0)->get_name(), "glow");
    EXPECT_STREQ(effect.get_gizmo(6)->get_param(0)->get_name(), "speed");
    EXPECT_EQ(effect.get_gizmo(5)->get_parent(), &effect);
    EXPECT_EQ(effect.get_gizmo(7), nullptr);

    // The playback speed sets the scene's time scale: frame speed / fps, 1 below 1.
    IntParamC* fps = int_param(effect, AttributesGizmoC::kFps);
    // 30 / 15 gives a time scale of 2.
    fps->set_value(0, 15);
    EXPECT_FLOAT_EQ(scene_param(effect)->get_time_scale(), 2.0f);
    // An fps of 0 also gives 1.
    fps->set_value(0, 0);
    EXPECT_FLOAT_EQ(scene_param(effect)->get_time_scale(), 1.0f);

    // Clearing the scene drops the extra groups and leaves camera and speed as they were.
    fps->set_value(0, 12);
    scene_param(effect)->set_file(nullptr);
    EXPECT_EQ(effect.get_gizmo_count(), 5);
    // Labels stay at 3 and fps stays at the last value set, 12.
    EXPECT_EQ(camera->get_label_count(), 3);
    EXPECT_EQ(int_value(effect, AttributesGizmoC::kFps), 12);
}

TEST_F(ScenePlayerEffectTest, TheFirstEvaluationAfterALoadRebuildsWhatTheSceneGives)
{
    // The saved effect carries fps 15, which the rebuild later overwrites.
    ScenePlayerEffectC saved;
    saved.set_default_file(handle_.get());
    int_param(saved, AttributesGizmoC::kFps)->set_value(0, 15);
    // The lambda below writes the fixture's handle into every patch slot the reader collected, so
    // the loaded scene parameter refers to the same file.
    handle_->set_file_index(0);

    ScenePlayerEffectC loaded;
    const int code = chunk_test::load_body(loaded, chunk_test::saved_body(saved), chunk_test::kOuterId,
                                           [this](ChunkReaderC& reader) {
                                               // What the player does once the document is read.
                                               for (int i = 0; i < reader.get_patch_count(); ++i)
                                                   *reader.get_patch_slot(i) = handle_.get();
                                           });
    ASSERT_TRUE(chunk_ok(code));
    // Right after the load nothing is rebuilt: there are still five groups and the saved fps of
    // 15.
    EXPECT_TRUE(loaded.is_reload_pending());
    EXPECT_EQ(loaded.get_gizmo_count(), 5);
    EXPECT_EQ(int_value(loaded, AttributesGizmoC::kFps), 15);

    TimeBaseC base(120, 4, 2);
    // For TimeBaseC(120, 4, 2), 256 × 120 × 4 / 60 = 2048 ticks a second, so time 2048 is one
    // second in.
    loaded.eval_state(2048, &base);
    EXPECT_FALSE(loaded.is_reload_pending());
    EXPECT_EQ(loaded.get_gizmo_count(), 7);
    // The rebuild took the scene's 30 fps over the loaded 15.
    EXPECT_EQ(int_value(loaded, AttributesGizmoC::kFps), 30);
    EXPECT_EQ(int_param(loaded, AttributesGizmoC::kCamera)->get_label_count(), 3);
    // Played at 30 frames a second: one second is 30 frames of 160 ticks.
    EXPECT_EQ(loaded.get_scene_tick(), 4800);
}

TEST_F(ScenePlayerEffectTest, SceneTickFollowsTheEffectLocalTime)
{
    // This scene starts at frame 10, which adds 10 × 160 = 1600 scene ticks.
    std::unique_ptr<SceneImporterC> late = import_scene(three_camera_scene(10), &host_);
    ASSERT_NE(late, nullptr);
    std::unique_ptr<FileHandleC> handle = handle_of(late.get());
    ScenePlayerEffectC effect;
    effect.set_default_file(handle.get());
    TimeBaseC base(120, 4, 2);
    effect.eval_state(2048, &base);
    EXPECT_EQ(effect.get_scene_tick(), 6400);  // trunc(1 x 30 x 160) + 10 x 160
    effect.eval_state(0, &base);
    // At time 0 only the start offset remains: 10 × 160 = 1600.
    EXPECT_EQ(effect.get_scene_tick(), 1600);
    int_param(effect, AttributesGizmoC::kFps)->set_value(0, 15);
    effect.eval_state(2048, &base);
    // At 15 fps: 1 × 15 × 160 = 2400, plus 1600, gives 4000. The scene advances at the playback
    // speed, not the scene's own speed.
    EXPECT_EQ(effect.get_scene_tick(), 4000);

    ScenePlayerEffectC without_scene;
    // With no scene the tick stays 0 and there is no camera.
    without_scene.eval_state(2048, &base);
    EXPECT_EQ(without_scene.get_scene_tick(), 0);
    EXPECT_EQ(without_scene.get_camera(), nullptr);
}

TEST(ScenePlayerArea, BoxHitTestAspectAndBorderFromTheGroups)
{
    ScenePlayerEffectC effect;
    TimeBaseC base(120, 4, 2);
    set(&effect, kTransform, 0, {100, 50});
    set(&effect, kAttributes, 0, {320, 200});
    set(&effect, kBorder, 0, {1});
    set(&effect, kBorder, 2, {2});
    effect.eval_state(0, &base);
    const Box2C box = effect.get_bbox();
    // The box is centred on the position: 100 − 160 = −60, 50 − 100 = −50, and 100 + 160 = 260, 50
    // + 100 = 150.
    EXPECT_EQ(box.corner[0], Vec2C(-60, -50));
    EXPECT_EQ(box.corner[1], Vec2C(260, 150));
    const Vec2C inside(0, 0), edge(260, 150), outside(261, 0);
    EXPECT_EQ(effect.hit_test(&inside), 1);
    // A point on the far corner counts as inside; one unit past it does not; a null point answers
    // 0.
    EXPECT_EQ(effect.hit_test(&edge), 1);
    EXPECT_EQ(effect.hit_test(&outside), 0);
    EXPECT_EQ(effect.hit_test(nullptr), 0);
    // The border corner lies 2 outside the box corner, the value given to Border parameter 2.
    EXPECT_EQ(effect.get_border_corners()[0], Vec2C(-62, -52));
    EXPECT_EQ(effect.get_aspect(), 1.0f);

    set(&effect, kTransform, 1, {-1, 1});
    effect.eval_state(0, &base);
    EXPECT_EQ(effect.get_bbox().corner[0], Vec2C(260, -50));
    EXPECT_EQ(effect.hit_test(&inside), 0);

    set(&effect, kTransform, 1, {2, 1});
    effect.eval_state(0, &base);
    // The aspect follows the scale ratio 2 / 1.
    EXPECT_EQ(effect.get_aspect(), 2.0f);
    set(&effect, kTransform, 1, {0, 1});
    effect.eval_state(0, &base);
    // A zero x scale gives aspect 1 rather than 0.
    EXPECT_EQ(effect.get_aspect(), 1.0f);
    // The transform's third row holds the translation, the Position.
    EXPECT_EQ(effect.get_transform()->row[2], Vec2C(100, 50));
}

TEST(ScenePlayerIdentity, GroupsClassAndDefaultParameters)
{
    ScenePlayerEffectC effect;
    const char* names[] = {"Transform", "Attributes", "Render", "Fog", "Border"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(effect.get_gizmo(i), nullptr);
        EXPECT_STREQ(effect.get_gizmo(i)->get_name(), names[i]);
        // Every fixed group has id 0 and the effect as its parent.
        EXPECT_EQ(effect.get_gizmo(i)->get_id(), 0);
        EXPECT_EQ(effect.get_gizmo(i)->get_parent(), &effect);
    }
    EXPECT_EQ(effect.get_gizmo(-1), nullptr);
    EXPECT_EQ(effect.get_gizmo(5), nullptr);
    EXPECT_EQ(effect.get_class_uid(), ClassUidC(0x0B492400, 0x52474F00));
    EXPECT_EQ(effect.get_class_family(), ClassFamilyC(0x1000000));
    EXPECT_STREQ(effect.get_class_name(), "ORV Player");
    // Only default parameter slots 1 and 3 are named here, Position and Scale; slot 4 has none.
    EXPECT_STREQ(effect.get_default_param(1)->get_name(), "Position");
    EXPECT_STREQ(effect.get_default_param(3)->get_name(), "Scale");
    EXPECT_EQ(effect.get_default_param(4), nullptr);

    // A snapshot shell has no groups until restore shares the original's.
    std::unique_ptr<EditObjectI> shell(effect.create_from(&effect));
    ScenePlayerEffectC* snapshot = static_cast<ScenePlayerEffectC*>(shell.get());
    EXPECT_EQ(snapshot->get_gizmo(0), nullptr);
    snapshot->restore(&effect);
    // Restore shares the original's group objects; it does not copy them.
    EXPECT_EQ(snapshot->get_gizmo(3), effect.get_gizmo(3));
}

TEST(ScenePlayerModuleState, InitialisationCopiesTheTimeBaseForEveryReason)
{
    scene_test::ModuleStateGuardC guard(false);
    ScenePlayerEffectC effect;
    // Before initialize, the default time base runs at 2048 ticks a second.
    EXPECT_DOUBLE_EQ(default_time_base.ticks_per_second(), 2048.0);
    TimeBaseC base(125, 4, 2);
    effect.initialize(2, nullptr, &base);
    // 256 × 125 × 4 / 60 ≈ 2133.33 ticks a second, copied from the base passed in.
    EXPECT_NEAR(default_time_base.ticks_per_second(), 256.0 * 125 * 4 / 60, 1e-9);
    EXPECT_EQ(default_time_base.get_bpm(), 125);
    // Initialising also marks the player as present.
    EXPECT_EQ(scene_player_present, 1);
}

TEST(ScenePlayerChunks, SaveWritesTheBaseAndTheFiveGroupsInOrder)
{
    ScenePlayerEffectC effect;
    const auto chunks = group_test::split_chunks(chunk_test::saved_body(effect));
    // A base chunk 0x1000, then one chunk per group in group order, 0x2000 … 0x6000.
    const uint32_t ids[] = {0x1000, 0x2000, 0x3000, 0x4000, 0x5000, 0x6000};
    ASSERT_EQ(chunks.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(chunks[size_t(i)].id, ids[i]);
        EXPECT_EQ(chunks[size_t(i)].version, 1u);
    }
    // The groups write their own chunks: "Transform" starts with its base chunk and its name.
    const auto transform = group_test::split_chunks(chunks[1].body);
    ASSERT_FALSE(transform.empty());
    EXPECT_EQ(transform[0].body, Layout().str("Transform").u32(0x40).bytes());
}

TEST(ScenePlayerChunks, LoadSkipsOtherVersionsAndStopsAtAGroupsError)
{
    ScenePlayerEffectC saved;
    set(&saved, kTransform, 0, {7, 8});
    set(&saved, kFog, 0, {2});
    const auto chunks = group_test::split_chunks(chunk_test::saved_body(saved));
    ASSERT_EQ(chunks.size(), 6u);

    // "Fog" stored as version 2 is skipped; "Transform" is read.
    Layout body;
    // The rebuilt body has Transform at version 1, Fog at version 2 and an unknown id 0x7000.
    body.chunk(0x2000, 1, Layout{chunks[1].body});
    body.chunk(0x5000, 2, Layout{chunks[4].body});
    body.chunk(0x7000, 1, Layout().u32(1));
    ScenePlayerEffectC loaded;
    EXPECT_TRUE(chunk_ok(chunk_test::load_body(loaded, body.bytes())));
    TimeBaseC base(120, 4, 2);
    loaded.eval_state(0, &base);
    // The loaded Position (7, 8) minus half the default size (160, 100) gives the corner.
    EXPECT_EQ(loaded.get_bbox().corner[0], Vec2C(7 - 160, 8 - 100));
    // The Fog chunk was skipped, so the mode keeps its default and the saved value 2 never
    // arrives.
    EXPECT_EQ(static_cast<FogGizmoC*>(loaded.get_gizmo(kFog))->get_gl_mode(0), 0);

    // A group cut short: the reader's code ends the load and no reload is set pending.
    Layout cut;
    // The outer header promises its length, but the inner 0x1000 header's 30 bytes never follow,
    // so the read fails.
    cut.header(0x2000, 1, 12 + 40).header(0x1000, 1, 30);
    ScenePlayerEffectC broken;
    EXPECT_FALSE(chunk_ok(chunk_test::load_body(broken, cut.bytes())));
    // A failed load leaves no reload pending.
    EXPECT_FALSE(broken.is_reload_pending());

    // No chunk at all still sets the reload pending.
    ScenePlayerEffectC empty;
    // An empty body still succeeds and marks a reload as pending.
    EXPECT_TRUE(chunk_ok(chunk_test::load_body(empty, {})));
    EXPECT_TRUE(empty.is_reload_pending());
}

// A scene file parameter that names nothing, and a scene without camera: evaluation and drawing go on.
TEST_F(ScenePlayerEffectTest, NoSceneOrNoCameraNeitherCrashesNorDrawsTheScene)
{
    // A scene block and a material list only, so the scene has no camera.
    std::unique_ptr<SceneImporterC> blind = import_scene(scene_block() + material_list({{1, 1, 1}}), &host_);
    ASSERT_NE(blind, nullptr);
    std::unique_ptr<FileHandleC> handle = handle_of(blind.get());
    // This handle names no file.
    std::unique_ptr<FileHandleC> empty(make_file_handle().release());
    TimeBaseC base(120, 4, 2);
    for (FileHandleC* file : {handle.get(), empty.get()}) {
        ScenePlayerEffectC effect;
        effect.set_default_file(file);
        effect.eval_state(100, &base);
        EXPECT_EQ(effect.get_camera(), nullptr);
        // render with a null argument must simply return.
        effect.render(nullptr);
    }
}

}  // namespace
