// The fuzz seeds' scenes (the writer's block groups) import with the objects written into them, in every
// line-end form and exporter version, also with blank or white-space lines after text lines, list ends and
// closing braces; and every seed imports as it does with a line without a token after each of its lines,
// and without the closing braces before its statements and at its end, or with more of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/parameter.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"
#include "plugins/orv/import/tests/scene_summary.h"
#include "plugins/orv/import/tests/scene_text_blank_lines.h"
#include "plugins/orv/import/tests/scene_text_braces.h"
#include "plugins/orv/import/tools/scene_text_seeds.h"
#include "plugins/orv/import/tools/scene_text_writer.h"

namespace {

// What a parsed scene holds, summed over its objects.
struct Census {
    int top_nodes = 0, nodes = 0, cameras = 0, lights = 0, materials = 0;
    int helper_kinds = 0;  // distinct helper classes among the nodes
    int billboards = 0, streams = 0;
    int vertices = 0, texture_vertices = 0, color_vertices = 0;
    int morph_targets = 0, morph_keys = 0, morph_weights = 0;
    int attributes = 0, keyed_attributes = 0;           // of nodes, cameras and lights
    int tracks = 0, track_keys = 0, linear_tracks = 0;  // transform, camera, light and material controllers
    std::vector<std::string> requests;

    std::vector<std::pair<std::string, int>> numbers() const
    {
        return {{"top nodes", top_nodes},
                {"nodes", nodes},
                {"cameras", cameras},
                {"lights", lights},
                {"materials", materials},
                {"helper kinds", helper_kinds},
                {"billboards", billboards},
                {"streams", streams},
                {"vertices", vertices},
                {"texture vertices", texture_vertices},
                {"colour vertices", color_vertices},
                {"morph targets", morph_targets},
                {"morph keys", morph_keys},
                {"morph weights", morph_weights},
                {"attributes", attributes},
                {"keyed attributes", keyed_attributes},
                {"tracks", tracks},
                {"track keys", track_keys},
                {"linear tracks", linear_tracks}};
    }
};

template <class Controller>
void count_track(Census& census, Controller* controller)
{
    if (!controller) return;
    ++census.tracks;
    census.track_keys += controller->get_key_count();
    if (controller->get_interpolation() == 2) ++census.linear_tracks;
}

void count_attributes(Census& census, SceneNodeC* node)
{
    for (int i = 0; i < node->get_custom_attribute_count(); ++i) {
        ++census.attributes;
        if (node->get_custom_attribute(i)->get_flags() & kParamFlagKeyed) ++census.keyed_attributes;
    }
}

void count_node(Census& census, std::set<int>& helper_kinds, SceneNodeC* node)
{
    ++census.nodes;
    count_attributes(census, node);
    if (node->get_type() == kNodeTypeMesh) {
        MeshNodeC* mesh = static_cast<MeshNodeC*>(node);
        if (mesh->get_helper_kind() != 0) helper_kinds.insert(mesh->get_helper_kind());
        census.billboards += mesh->get_object_kind() == 1;
        census.streams += mesh->get_object_kind() == 2;
        census.vertices += mesh->get_vertex_count();
        census.texture_vertices += mesh->get_texture_vertex_count();
        census.color_vertices += mesh->get_color_vertex_count();
        census.morph_targets += int(mesh->get_morph_targets()->size());
        if (MorphControllerC* morph = mesh->get_morph_controller()) {
            census.morph_keys += morph->get_key_count();
            for (int k = 0; k < morph->get_key_count(); ++k)
                census.morph_weights += morph->get_key(k)->get_weight_count();
        }
        count_track(census, mesh->get_position_controller());
        count_track(census, mesh->get_rotation_controller());
        count_track(census, mesh->get_scale_controller());
        count_track(census, mesh->get_scale_axis_controller());
    }
    for (int c = 0; c < node->get_child_count(); ++c) count_node(census, helper_kinds, node->get_child(c));
}

Census census_of(const scene_test::ParsedSceneC& scene, const scene_test::RecordingHostC& host)
{
    Census census;
    std::set<int> helper_kinds;
    census.top_nodes = int(scene.top_nodes.size());
    for (SceneNodeC* node : scene.top_nodes) count_node(census, helper_kinds, node);
    census.helper_kinds = int(helper_kinds.size());
    census.cameras = int(scene.cameras.size());
    for (CameraObjectC* camera : scene.cameras) {
        count_attributes(census, camera);
        count_track(census, camera->get_position_controller());
        count_track(census, camera->get_target_controller());
        count_track(census, camera->get_roll_controller());
    }
    census.lights = int(scene.lights.size());
    for (LightNodeC* light : scene.lights) {
        count_attributes(census, light);
        count_track(census, light->get_position_controller());
    }
    census.materials = int(scene.materials.size());
    for (MaterialC* material : scene.materials) {
        count_track(census, material->get_ambient_controller());
        count_track(census, material->get_diffuse_controller());
        count_track(census, material->get_specular_controller());
        count_track(census, material->get_opacity_controller());
    }
    census.requests = host.requests;
    return census;
}

Census materials_census()
{
    // Three materials; the first textured one's tracks are TCB (diffuse, opacity), a sample track and a
    // "KEY" track (ambient, specular, both linear); the second's point3 and float key lines give linear
    // tracks; the third's "KEY" opacity is linear, its TCB ambient not. Sub-materials and their maps are
    // skipped, so the second requests an empty name; "maps/glow!1!ovt.png" is asked for as "maps/glow.ovt".
    Census c;
    c.materials = 3;
    c.tracks = 8, c.track_keys = 16, c.linear_tracks = 5;
    c.requests = {"maps/rock.png", "", "maps/glow.ovt"};
    return c;
}

Census helpers_census()
{
    // Crane heads its group; Arm, the inner group's head, hangs below it with Hook below Arm, and
    // Compass01 below Crane; Cyl01 finds Hook by name; four helpers stand at the top. Crane's tracks are
    // TCB, Arm's linear keys and Hook's samples make linear tracks (scale and scale axis each).
    Census c;
    c.top_nodes = 5, c.nodes = 9, c.materials = 1;
    c.helper_kinds = 9;
    c.attributes = 1;
    c.tracks = 1 + 3 * 4, c.track_keys = 2 * 13, c.linear_tracks = 8;
    c.requests = {"maps/rock.png"};
    return c;
}

Census special_meshes_census()
{
    // The stream hangs below the billboard; "spark->Bare" is a plain node without geometry. Two
    // triangles with three texture and three colour vertices each; two morph keys of two weights and two
    // targets. The billboard's five attributes, four keyed; the stream's six less the node reference,
    // one keyed. The texture attribute asks for its map.
    Census c;
    c.top_nodes = 2, c.nodes = 3, c.materials = 1;
    c.billboards = 1, c.streams = 1;
    c.vertices = 6, c.texture_vertices = 6, c.color_vertices = 6;
    c.morph_targets = 2, c.morph_keys = 2, c.morph_weights = 4;
    c.attributes = 10, c.keyed_attributes = 5;
    c.tracks = 1, c.track_keys = 2;
    c.requests = {"maps/rock.png", "maps/flare.png"};
    return c;
}

Census cameras_lights_census()
{
    // The free camera's node hangs below the target camera's. Tracks: the target camera's TCB position,
    // its target's linear keys and a TCB roll (its rotation track is skipped); the free camera's sampled
    // position and the linear roll that replaced its sampled one; the lights' linear and sampled
    // positions (the target's track is skipped); the material's diffuse.
    Census c;
    c.top_nodes = 1, c.nodes = 2, c.cameras = 2, c.lights = 2, c.materials = 1;
    c.attributes = 3, c.keyed_attributes = 2;
    c.tracks = 8, c.track_keys = 16, c.linear_tracks = 5;
    c.requests = {"maps/rock.png"};
    return c;
}

TEST(SceneTextSeeds, EveryBlockGroupImportsWhatWasWritten)
{
    struct Row {
        const char* name;
        unsigned blocks;
        Census expected;
    };
    const Row rows[] = {
        {"materials", scene_text::kMaterialBlocks, materials_census()},
        {"helpers", scene_text::kHelperBlocks, helpers_census()},
        {"special meshes", scene_text::kSpecialMeshBlocks, special_meshes_census()},
        {"cameras and lights", scene_text::kCameraLightBlocks, cameras_lights_census()},
    };
    // Blank or white-space lines after text lines, list ends or other closing braces mean nothing.
    struct Filler {
        const char* name;
        unsigned places;
        const char* line;
    };
    const Filler fillers[] = {
        {"", 0, ""},
        {", blank after text", scene_text::kAfterText, ""},
        {", white space after text", scene_text::kAfterText, " \t "},
        {", blank after lists", scene_text::kAfterList, ""},
        {", white space after lists", scene_text::kAfterList, " \t "},
        {", blank after braces", scene_text::kAfterBrace, ""},
        {", white space after braces", scene_text::kAfterBrace, " \t "},
    };
    struct LineEnd {
        const char* name;
        bool lf, cr;
    };
    const LineEnd line_ends[] = {{"CR LF", false, false}, {"LF", true, false}, {"CR", false, true}};
    scene_test::ModuleStateGuardC state;
    BoxRecorderC boxes;  // the stream looks for attributes it was not given
    for (const Row& row : rows) {
        for (const LineEnd& end : line_ends) {
            for (int version : {110, 200}) {
                for (const Filler& filler : fillers) {
                    SCOPED_TRACE(std::string(row.name) + ", " + end.name + ", version " +
                                 std::to_string(version) + filler.name);
                    scene_text::OptionsC options;
                    options.meshes = 0;
                    options.extras = false;
                    options.export_version = version;
                    options.lf = end.lf;
                    options.cr = end.cr;
                    options.blocks = row.blocks;
                    options.filler_places = filler.places;
                    options.filler = filler.line;
                    scene_test::RecordingHostC host;
                    auto scene = scene_test::parse(scene_text::scene_text(options), &host, true);
                    ASSERT_TRUE(scene->ok) << scene->error;
                    const Census census = census_of(*scene, host);
                    EXPECT_EQ(census.numbers(), row.expected.numbers());
                    EXPECT_EQ(census.requests, row.expected.requests);
                    // The writer's own counts, for its other users.
                    const scene_text::CountsC counts = scene_text::counts_of(options);
                    EXPECT_EQ(counts.top_nodes, census.top_nodes);
                    EXPECT_EQ(counts.nodes, census.nodes);
                    EXPECT_EQ(counts.cameras, census.cameras);
                    EXPECT_EQ(counts.lights, census.lights);
                    EXPECT_EQ(counts.materials, census.materials);
                }
            }
        }
    }
}

// Every seed the fuzz target starts from: the seed tool's and the kept findings.
std::vector<scene_text::SeedSceneC> fuzz_seeds()
{
    std::vector<scene_text::SeedSceneC> seeds = scene_text::seed_scenes();
    for (const auto& entry : std::filesystem::directory_iterator(VELMORIX_SCENE_TEXT_KEPT_SEEDS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        seeds.push_back({entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(file),
                                                                       std::istreambuf_iterator<char>())});
    }
    return seeds;
}

TEST(SceneTextSeeds, ALineWithoutATokenAfterEveryLineChangesNothing)
{
    scene_test::ModuleStateGuardC state;
    BoxRecorderC boxes;
    const std::vector<scene_text::SeedSceneC> seeds = fuzz_seeds();
    ASSERT_GT(seeds.size(), scene_text::seed_scenes().size());
    for (const scene_text::SeedSceneC& seed : seeds) {
        const std::vector<std::string> expected = scene_test::described_import(seed.text);
        for (unsigned form = 0; form < scene_test::kLineWithoutTokenForms; ++form) {
            const std::string text =
                scene_test::with_line_after_each_line(seed.text, scene_test::line_without_token(form));
            ASSERT_GT(text.size(), seed.text.size()) << seed.name;
            EXPECT_EQ(scene_test::first_difference(expected, scene_test::described_import(text)), "")
                << seed.name << ", line of form " << form;
        }
    }
}

TEST(SceneTextSeeds, ClosingBracesMissingOrToSpareChangeNothing)
{
    scene_test::ModuleStateGuardC state;
    BoxRecorderC boxes;
    for (const scene_text::SeedSceneC& seed : fuzz_seeds()) {
        const std::vector<std::string> expected = scene_test::described_import(seed.text);
        const std::string without =
            scene_test::without_closing_braces(seed.text, scene_test::GroupScopeC::counted);
        ASSERT_LT(without.size(), seed.text.size()) << seed.name;
        EXPECT_EQ(scene_test::first_difference(expected, scene_test::described_import(without)), "")
            << seed.name << ", without the braces before statements and at the end";
        const std::string extra =
            scene_test::with_extra_closing_braces(seed.text, scene_test::GroupScopeC::counted);
        EXPECT_EQ(scene_test::first_difference(expected, scene_test::described_import(extra)), "")
            << seed.name << ", with a brace before each top-level statement and at the end";
    }
}

}  // namespace
