// Complete scene files in the exporter's layout (written by our generator, several exporter versions,
// CR LF and LF): they import with the expected counts, and survive a save and a load node by node.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/scratch_file.h"
#include "kit/tests/chunk_bytes.h"
#include "plugins/orv/import/scene_importer.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"
#include "plugins/orv/import/tools/scene_text_writer.h"

namespace {

// Lists the nodes parent first, then its children in order, top nodes in the importer's order. The
// same order on both importers lets nodes be paired by position.
std::vector<SceneNodeC*> pre_order(SceneImporterC& importer)
{
    std::vector<SceneNodeC*> nodes;
    // std::function lets the lambda call itself, since a lambda cannot name itself.
    std::function<void(SceneNodeC*)> visit = [&](SceneNodeC* node) {
        nodes.push_back(node);
        for (int c = 0; c < node->get_child_count(); ++c) visit(node->get_child(c));
    };
    for (uint32_t i = 0; i < importer.get_top_node_count(); ++i) visit(importer.get_top_node(i));
    return nodes;
}

void expect_same_meshes(MeshNodeC* a, MeshNodeC* b, const std::string& where)
{
    // The counts are asserted first so the loops below index both meshes within range. A failed
    // ASSERT returns from this function.
    ASSERT_EQ(a->get_vertex_count(), b->get_vertex_count()) << where;
    ASSERT_EQ(a->get_face_index_count(), b->get_face_index_count()) << where;
    EXPECT_EQ(a->get_texture_vertex_count(), b->get_texture_vertex_count()) << where;
    EXPECT_EQ(a->get_color_face_index_count(), b->get_color_face_index_count()) << where;
    for (int v = 0; v < a->get_vertex_count(); ++v)
        scene_test::expect_vec3(*b->get_vertex(v), a->get_vertex(v)->x, a->get_vertex(v)->y,
                                a->get_vertex(v)->z);
    for (int i = 0; i < a->get_face_index_count(); ++i)
        EXPECT_EQ(a->get_face_index(i), b->get_face_index(i)) << where;
    // Controllers are compared by presence only, not by their keys.
    EXPECT_EQ(a->get_position_controller() != nullptr, b->get_position_controller() != nullptr) << where;
    EXPECT_EQ(a->get_morph_controller() != nullptr, b->get_morph_controller() != nullptr) << where;
}

TEST(SceneExports, ImportWithTheirCountsAndSurviveSaveAndLoad)
{
    struct Row {
        int version;
        bool lf;
        bool colored;
    };
    // Versions 110 and 200 in both line ends. The colored files are only written as version 200.
    const Row rows[] = {
        {110, false, false}, {110, true, false}, {200, false, true}, {200, true, true}, {200, false, false}};
    scene_test::ModuleStateGuardC state;
    scene_test::RecordingHostC host;
    for (const Row& row : rows) {
        const std::string where = "version " + std::to_string(row.version) + (row.lf ? " LF" : " CR LF");
        scene_text::OptionsC options;
        options.export_version = row.version;
        options.lf = row.lf;
        options.colored = row.colored;
        options.grid = 3;
        options.keys = 4;
        // counts_of gives what the options should produce, so the numbers follow grid and keys
        // rather than being fixed here.
        const scene_text::CountsC expected = scene_text::counts_of(options);
        const std::string text = scene_text::scene_text(options);
        ScratchFileC file("scene_export_test");
        // load_file reads from a path, so the text goes through a scratch file.
        ASSERT_TRUE(file.write_bytes(std::vector<unsigned char>(text.begin(), text.end())));

        SceneImporterC importer;
        ASSERT_TRUE(importer.load_file(file.path(), &host)) << where << ": " << importer.last_error();
        EXPECT_EQ(int(importer.get_top_node_count()), expected.top_nodes) << where;
        EXPECT_EQ(int(importer.get_camera_count()), expected.cameras) << where;
        EXPECT_EQ(int(importer.get_light_count()), expected.lights) << where;
        EXPECT_EQ(int(importer.get_material_count()), expected.materials) << where;
        const std::vector<SceneNodeC*> nodes = pre_order(importer);
        EXPECT_EQ(int(nodes.size()), expected.nodes) << where;
        for (const char* name : {"Mesh0", "Mesh1"}) {
            // Each mesh is searched under the first top node, then the second.
            MeshNodeC* mesh =
                static_cast<MeshNodeC*>(find_node_in_tree(name, importer.get_top_node(0))
                                            ? find_node_in_tree(name, importer.get_top_node(0))
                                            : find_node_in_tree(name, importer.get_top_node(1)));
            ASSERT_TRUE(mesh) << where << " " << name;
            EXPECT_EQ(mesh->get_vertex_count(), expected.vertices_per_mesh) << where;
            EXPECT_EQ(mesh->get_face_index_count(), 3 * expected.faces_per_mesh) << where;
            EXPECT_EQ(mesh->get_corner_normal_count(), 3 * expected.faces_per_mesh) << where;
            // Every mesh is expected to carry a position track with exactly options.keys keys, and
            // it is dereferenced without a check.
            EXPECT_EQ(mesh->get_position_controller()->get_key_count(), options.keys) << where;
            EXPECT_EQ(mesh->get_material_index(), 0);
        }
        EXPECT_EQ(host.requests.back(), "maps/rock.png") << where;
        // Both meshes name the textured material, and so do the two helpers, whose index stays 0.
        EXPECT_EQ(importer.get_object_count(), 4) << where;

        // The importer is saved to a body and loaded into a fresh one. The node-by-node check then
        // compares the pre-order lists position by position.
        const chunk_test::Bytes body = chunk_test::saved_body(importer);
        SceneImporterC loaded;
        ASSERT_TRUE(chunk_ok(chunk_test::load_body(loaded, body))) << where;
        const std::vector<SceneNodeC*> reloaded = pre_order(loaded);
        ASSERT_EQ(reloaded.size(), nodes.size()) << where;
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_STREQ(reloaded[i]->get_name(), nodes[i]->get_name()) << where;
            EXPECT_EQ(reloaded[i]->get_index(), nodes[i]->get_index()) << where;
            EXPECT_EQ(reloaded[i]->get_type(), nodes[i]->get_type()) << where;
            EXPECT_EQ(reloaded[i]->get_child_count(), nodes[i]->get_child_count()) << where;
            EXPECT_EQ(reloaded[i]->get_custom_attribute_count(), nodes[i]->get_custom_attribute_count())
                << where;
            // Nodes whose type is 0x1000 are cast to MeshNodeC and compared as meshes.
            if (nodes[i]->get_type() == 0x1000)
                expect_same_meshes(static_cast<MeshNodeC*>(nodes[i]), static_cast<MeshNodeC*>(reloaded[i]),
                                   where + " " + nodes[i]->get_name());
        }
    }
}

}  // namespace
