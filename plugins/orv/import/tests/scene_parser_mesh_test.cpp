// The scene parser's mesh and morph blocks: counted lists, conversions, smoothing groups, the index checks
// and the morph key lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"

using scene_test::expect_vec3;
using scene_test::parse;

namespace {

// A geometry object moved by (5, 0, 0) whose mesh block holds the given lines.
std::string object_with_mesh(const std::string& mesh_lines, const std::string& after = "")
{
    return scene_test::filled(R"(*GEOMOBJECT {
	*NODE_NAME "M"
	*NODE_TM {
		*TM_POS 5 0 0
		*TM_SCALE 1 1 1
	}
	*MESH {
		*TIMEVALUE 0
<mesh_lines>	}
<after>}
)",
                              {{"mesh_lines", mesh_lines}, {"after", after}});
}

const std::string kTriangle =
    R"(		*MESH_NUMVERTEX 3
		*MESH_NUMFACES 1
		*MESH_VERTEX_LIST {
			*MESH_VERTEX    0	6	1	2
			*MESH_VERTEX    1	7	0	0
			*MESH_VERTEX    2	5	1	0
		}
		*MESH_FACE_LIST {
			*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    1	 *MESH_SMOOTHING 1 	*MESH_MTLID 0
		}
)";

MeshNodeC* only_mesh(const scene_test::ParsedSceneC& scene)
{
    EXPECT_EQ(scene.top_nodes.size(), 1u);
    return scene.top_nodes.empty() ? nullptr : static_cast<MeshNodeC*>(scene.top_nodes[0]);
}

TEST(SceneParserMesh, VerticesComeIntoTheNodesOwnSpace)
{
    auto scene = parse(object_with_mesh(kTriangle));
    ASSERT_TRUE(scene->ok) << scene->error;
    MeshNodeC* mesh = only_mesh(*scene);
    ASSERT_EQ(mesh->get_vertex_count(), 3);
    expect_vec3(*mesh->get_vertex(0), 1, 2, -1);
    expect_vec3(*mesh->get_vertex(1), 2, 0, 0);
    ASSERT_EQ(mesh->get_face_index_count(), 3);
    EXPECT_EQ(mesh->get_face_index(2), 2);
    // No "SG:" on the line: the first face has group 0. The mesh is built at the block's end.
    EXPECT_EQ(mesh->get_smoothing_group(0), 0);
    EXPECT_EQ(mesh->get_corner_normal_count(), 3);
}

TEST(SceneParserMesh, ListsReadExactlyTheirCountAndDropTheNextLine)
{
    auto scene = parse(object_with_mesh(
        "\t\t*MESH_NUMVERTEX 3\n\n"  // a blank line between the count and the list means nothing
        R"(		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0 5 0 0
			*MESH_VERTEX 1 6 0 0
			*MESH_VERTEX 2 7 0 0
			*MESH_VERTEX 3 8 0 0
		}
)"));
    ASSERT_TRUE(scene->ok) << scene->error;
    MeshNodeC* mesh = only_mesh(*scene);
    ASSERT_EQ(mesh->get_vertex_count(), 3);
    expect_vec3(*mesh->get_vertex(2), 2, 0, 0);
}

TEST(SceneParserMesh, CountsLargerThanTheListStopAtItsBrace)
{
    auto scene = parse(object_with_mesh(R"(		*MESH_NUMVERTEX 2000000000
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0 5 0 0
		}
)",
                                        "\t*WIREFRAME_COLOR 0 1 0\n") +
                       R"(*GEOMOBJECT {
	*NODE_NAME "Next"
}
)");
    ASSERT_TRUE(scene->ok) << scene->error;
    ASSERT_EQ(scene->top_nodes.size(), 2u);
    MeshNodeC* mesh = static_cast<MeshNodeC*>(scene->top_nodes[0]);
    EXPECT_EQ(mesh->get_vertex_count(), 1);
    EXPECT_FLOAT_EQ(mesh->get_wire_color().g, 1.0f);
    // A negative count reads no entries, only the closing line.
    auto negative = parse(object_with_mesh(R"(		*MESH_NUMVERTEX -4
		*MESH_VERTEX_LIST {
		}
)"));
    EXPECT_EQ(only_mesh(*negative)->get_vertex_count(), 0);
}

// The text in each of the three line-end forms: CR LF (as the exporter writes), LF and CR.
std::vector<std::unique_ptr<scene_test::ParsedSceneC>> parse_each_line_end(const std::string& text)
{
    std::string cr = text;
    for (char& c : cr)
        if (c == '\n') c = '\r';
    std::vector<std::unique_ptr<scene_test::ParsedSceneC>> scenes;
    scenes.push_back(parse(text));
    scenes.push_back(parse(text, nullptr, true));
    scenes.push_back(parse(cr, nullptr, true));
    return scenes;
}

const char* const kLineEnds[] = {"CR LF", "LF", "CR"};

const std::string kNodeOneHead =
    R"(*GEOMOBJECT {
	*NODE_NAME "One"
	*NODE_TM {
		*TM_SCALE 1 1 1
	}
	*MESH {
		*MESH_NUMVERTEX 3
		*MESH_NUMFACES 1
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0 0 0 0
			*MESH_VERTEX 1 1 0 0
			*MESH_VERTEX 2 0 1 0
		}
)";
const std::string kNodeOneTail = R"(	*WIREFRAME_COLOR 1 0 0
}
*GEOMOBJECT {
	*NODE_NAME "Two"
}
)";

std::vector<std::string> top_names(const scene_test::ParsedSceneC& scene)
{
    std::vector<std::string> names;
    for (SceneNodeC* node : scene.top_nodes) names.push_back(node->get_name());
    return names;
}

// A line without a token after a list's closing line is passed over like any other: the block goes on
// with the line after it, and the list is not read again.
TEST(SceneParserMesh, BlankLineAfterAFaceListIsPassedOver)
{
    const std::string text = kNodeOneHead +
                             R"(		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 1 C: 2 SG: 4
		}

		*MESH_NUMTVERTEX 1
		*MESH_TVERTLIST {
			*MESH_TVERT 0 0.5 0.25 0
		}
	}
)" + kNodeOneTail;
    auto scenes = parse_each_line_end(text);
    for (size_t form = 0; form < scenes.size(); ++form) {
        const scene_test::ParsedSceneC& scene = *scenes[form];
        SCOPED_TRACE(kLineEnds[form]);
        ASSERT_TRUE(scene.ok) << scene.error;
        EXPECT_EQ(top_names(scene), (std::vector<std::string>{"One", "Two"}));
        MeshNodeC* one = static_cast<MeshNodeC*>(scene.node("One"));
        ASSERT_TRUE(one);
        EXPECT_EQ(one->get_vertex_count(), 3);
        ASSERT_EQ(one->get_face_index_count(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(one->get_face_index(i), i) << "corner " << i;
        EXPECT_EQ(one->get_smoothing_group(0), 4);
        ASSERT_EQ(one->get_texture_vertex_count(), 1);
        EXPECT_FLOAT_EQ(one->get_texture_vertex(0)->x, 0.5f);
        EXPECT_FLOAT_EQ(one->get_texture_vertex(0)->y, 0.75f);
        EXPECT_FLOAT_EQ(one->get_wire_color().r, 1.0f);
        EXPECT_EQ(one->get_corner_normal_count(), 3);
    }
}

TEST(SceneParserMesh, BlankLineAfterAVertexListIsPassedOver)
{
    const std::string text = kNodeOneHead +
                             R"(
		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 1 C: 2
		}
	}
)" + kNodeOneTail;
    auto scenes = parse_each_line_end(text);
    for (size_t form = 0; form < scenes.size(); ++form) {
        const scene_test::ParsedSceneC& scene = *scenes[form];
        SCOPED_TRACE(kLineEnds[form]);
        ASSERT_TRUE(scene.ok) << scene.error;
        EXPECT_EQ(top_names(scene), (std::vector<std::string>{"One", "Two"}));
        MeshNodeC* one = static_cast<MeshNodeC*>(scene.node("One"));
        ASSERT_TRUE(one);
        ASSERT_EQ(one->get_vertex_count(), 3);
        // File (0, 1, 0) in the node's space (its transform is the identity).
        expect_vec3(*one->get_vertex(2), 0, 0, -1);
        ASSERT_EQ(one->get_face_index_count(), 3);
        EXPECT_EQ(one->get_face_index(2), 2);
        EXPECT_FLOAT_EQ(one->get_wire_color().r, 1.0f);
    }
}

TEST(SceneParserMesh, BlankLineAfterAMorphListIsPassedOver)
{
    // The key line read as written, with its tab-led line: token 4 is the time, tokens 5 to 11 the shape
    // values, then one weight.
    const std::string text = kNodeOneHead +
                             R"(		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 1 C: 2
		}
	}
	*MORPH {
		*MORPH_NUMKEYS 1
		*MORPH_NUMVERTICES 3
		*MORPH_VERTEX_LIST {
			*MORPH_VERTEX 0 1 0 0
			*MORPH_VERTEX 1 2 0 0
			*MORPH_VERTEX 2 3 0 0
		}

		*MORPH_CONTROLER {
			*MORPH_KEY 0 160 0 2 0 0 0 0 0 1
		}
	}
)" + kNodeOneTail;
    auto scenes = parse_each_line_end(text);
    for (size_t form = 0; form < scenes.size(); ++form) {
        const scene_test::ParsedSceneC& scene = *scenes[form];
        SCOPED_TRACE(kLineEnds[form]);
        ASSERT_TRUE(scene.ok) << scene.error;
        EXPECT_EQ(top_names(scene), (std::vector<std::string>{"One", "Two"}));
        MeshNodeC* one = static_cast<MeshNodeC*>(scene.node("One"));
        ASSERT_TRUE(one);
        ASSERT_EQ(one->get_morph_targets()->size(), 1u);
        const std::vector<Vec3C>& target = (*one->get_morph_targets())[0];
        ASSERT_EQ(target.size(), 3u);
        expect_vec3(target[2], 3, 0, 0);
        MorphControllerC* morph = one->get_morph_controller();
        ASSERT_TRUE(morph);
        ASSERT_EQ(morph->get_key_count(), 1);
        EXPECT_EQ(morph->get_key(0)->get_time(), 160);
        EXPECT_FLOAT_EQ(morph->get_key(0)->get_shape2(), 2.0f);
        ASSERT_EQ(morph->get_key(0)->get_weight_count(), 1);
        EXPECT_FLOAT_EQ(morph->get_key(0)->get_weight(0), 1.0f);
        EXPECT_FLOAT_EQ(one->get_wire_color().r, 1.0f);
    }
}

TEST(SceneParserMesh, TextureAndColourListsAreStoredUnconverted)
{
    auto scene = parse(object_with_mesh(kTriangle + R"(		*MESH_NUMTVERTEX 2
		*MESH_TVERTLIST {
			*MESH_TVERT 0	0.25	0.75	0.0
			*MESH_TVERT 1	1	0	0
		}
		*MESH_NUMTVFACES 1
		*MESH_TFACELIST {
			*MESH_TFACE 0	1	0	1
		}
		*MESH_NUMCVERTEX 2
		*MESH_CVERTLIST {
			*MESH_VERTCOL 0	0.5	0.25	1
			*MESH_VERTCOL 1	0	0	0
		}
		*MESH_NUMCVFACES 1
		*MESH_CFACELIST {
			*MESH_CFACE 0	0	0
		}
)"));
    ASSERT_TRUE(scene->ok) << scene->error;
    MeshNodeC* mesh = only_mesh(*scene);
    ASSERT_EQ(mesh->get_texture_vertex_count(), 2);
    EXPECT_FLOAT_EQ(mesh->get_texture_vertex(0)->x, 0.25f);
    EXPECT_FLOAT_EQ(mesh->get_texture_vertex(0)->y, 0.25f);
    EXPECT_EQ(mesh->get_texture_face_index(1), 0);
    const RgbaC* colour = mesh->get_color_vertex(0);
    EXPECT_FLOAT_EQ(colour->g, 0.25f);
    EXPECT_FLOAT_EQ(colour->a, 1.0f);
    // The colour face line gives two values: the third repeats the last C scanned (the texture face's 1)...
    ASSERT_EQ(mesh->get_color_face_index_count(), 3);
    EXPECT_EQ(mesh->get_color_face_index(0), 0);
    EXPECT_EQ(mesh->get_color_face_index(1), 0);
    EXPECT_EQ(mesh->get_color_face_index(2), 1);
}

TEST(SceneParserMesh, SmoothingGroupsCarryToFacesWithoutOne)
{
    auto scene = parse(object_with_mesh(R"(		*MESH_NUMVERTEX 4
		*MESH_NUMFACES 3
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0 0 0 0
			*MESH_VERTEX 1 1 0 0
			*MESH_VERTEX 2 0 1 0
			*MESH_VERTEX 3 1 1 0
		}
		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 1 C: 2 SG: 4
			*MESH_FACE 1: A: 1 B: 3 C: 2
			*MESH_FACE 2: C: 3 SG: 2
		}
)"));
    ASSERT_TRUE(scene->ok) << scene->error;
    MeshNodeC* mesh = only_mesh(*scene);
    EXPECT_EQ(mesh->get_smoothing_group(0), 4);
    EXPECT_EQ(mesh->get_smoothing_group(1), 4);
    EXPECT_EQ(mesh->get_smoothing_group(2), 2);
    // A and B start at 0 on every face line.
    EXPECT_EQ(mesh->get_face_index(6), 0);
    EXPECT_EQ(mesh->get_face_index(7), 0);
    EXPECT_EQ(mesh->get_face_index(8), 3);
}

TEST(SceneParserMesh, IndicesOutsideTheirListsFailTheImport)
{
    const std::string vertices =
        R"(		*MESH_NUMVERTEX 3
		*MESH_NUMFACES 1
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0 0 0 0
			*MESH_VERTEX 1 1 0 0
			*MESH_VERTEX 2 0 1 0
		}
)";
    const std::string tvertices =
        R"(		*MESH_NUMTVERTEX 1
		*MESH_TVERTLIST {
			*MESH_TVERT 0 0 0 0
		}
)";
    struct Row {
        const char* name;
        std::string lines;
        const char* message;
    };
    const Row rows[] = {
        {"face past the vertices", R"(		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 1 C: 3
		}
)",
         "names 3 of 3"},
        {"negative face index", R"(		*MESH_FACE_LIST {
			*MESH_FACE 0: A: -1 B: 1 C: 2
		}
)",
         "names -1 of 3"},
        {"texture face past the texture vertices",
         R"(		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 1 C: 2
		}
)" + tvertices +
             R"(		*MESH_NUMTVFACES 1
		*MESH_TFACELIST {
			*MESH_TFACE 0 0 0 1
		}
)",
         "texture face corner 2 names 1 of 1"},
    };
    for (const Row& row : rows) {
        auto scene = parse(object_with_mesh(vertices + row.lines));
        EXPECT_FALSE(scene->ok) << row.name;
        EXPECT_NE(scene->error.find(row.message), std::string::npos) << row.name << ": " << scene->error;
        EXPECT_TRUE(scene->top_nodes.empty()) << row.name;
    }
}

const std::string kTwoFaces =
    R"(		*MESH_NUMVERTEX 3
		*MESH_NUMFACES 2
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0 0 0 0
			*MESH_VERTEX 1 1 0 0
			*MESH_VERTEX 2 0 1 0
		}
		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 1 C: 2
			*MESH_FACE 1: A: 2 B: 1 C: 0
		}
)";

TEST(SceneParserMesh, CornerLinesThatDoNotScanRepeatTheLastCornersOfAnyFaceList)
{
    // The face, texture-face and colour-face lists share A, B and C: a texture face without numbers
    // repeats the last face (2 1 0), one with only A keeps B and C, and a colour face that does not
    // scan repeats that texture face (0 1 0).
    auto scene = parse(object_with_mesh(kTwoFaces +
                                        R"(		*MESH_NUMTVERTEX 3
		*MESH_TVERTLIST {
			*MESH_TVERT 0 0 0 0
			*MESH_TVERT 1 1 0 0
			*MESH_TVERT 2 0 1 0
		}
		*MESH_NUMTVFACES 2
		*MESH_TFACELIST {
			*MESH_TFACE
			*MESH_TFACE 1 0
		}
		*MESH_NUMCVERTEX 3
		*MESH_CVERTLIST {
			*MESH_VERTCOL 0 1 0 0
			*MESH_VERTCOL 1 0 1 0
			*MESH_VERTCOL 2 0 0 1
		}
		*MESH_NUMCVFACES 2
		*MESH_CFACELIST {
			*MESH_CFACE 0 x
			*MESH_CFACE 1 2 2 2
		}
)"));
    ASSERT_TRUE(scene->ok) << scene->error;
    MeshNodeC* mesh = only_mesh(*scene);
    const int texture[] = {2, 1, 0, 0, 1, 0};
    const int colour[] = {0, 1, 0, 2, 2, 2};
    ASSERT_EQ(mesh->get_texture_face_index_count(), 6);
    ASSERT_EQ(mesh->get_color_face_index_count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(mesh->get_texture_face_index(i), texture[i]) << "texture corner " << i;
        EXPECT_EQ(mesh->get_color_face_index(i), colour[i]) << "colour corner " << i;
    }
}

TEST(SceneParserMesh, ShortTextureAndColourFaceListsImportWithNeutralCorners)
{
    // One texture face and no colour faces for two faces: the mesh is kept and built; the vertex array
    // gives the corners the lists do not reach texture coordinates (0, 0) and colour (0, 0, 0, 0).
    auto scene = parse(object_with_mesh(kTwoFaces +
                                        R"(		*MESH_NUMTVERTEX 1
		*MESH_TVERTLIST {
			*MESH_TVERT 0 0.5 0.25 0
		}
		*MESH_NUMTVFACES 1
		*MESH_TFACELIST {
			*MESH_TFACE 0 0 0 0
		}
		*MESH_NUMCVERTEX 1
		*MESH_CVERTLIST {
			*MESH_VERTCOL 0 1 1 1
		}
)"));
    ASSERT_TRUE(scene->ok) << scene->error;
    MeshNodeC* mesh = only_mesh(*scene);
    EXPECT_EQ(mesh->get_texture_face_index_count(), 3);
    EXPECT_EQ(mesh->get_color_face_index_count(), 0);
    ASSERT_EQ(mesh->get_corner_normal_count(), 6);
    const float* array = mesh->vertex_array();
    ASSERT_TRUE(array);
    constexpr int kStride = 12;  // texture 2, colour 4, normal 3, vertex 3
    for (int corner = 0; corner < 6; ++corner) {
        const float* v = array + corner * kStride;
        EXPECT_FLOAT_EQ(v[0], corner < 3 ? 0.5f : 0.0f) << "corner " << corner;
        EXPECT_FLOAT_EQ(v[1], corner < 3 ? 0.75f : 0.0f) << "corner " << corner;
        for (int c = 2; c < 6; ++c) EXPECT_FLOAT_EQ(v[c], 0.0f) << "corner " << corner;
    }
}

TEST(SceneParserMesh, EndOfFileInsideAListEndsItAsItsBraceWould)
{
    // The mesh is built from what was read, as when the list's "}" had come there.
    auto scene = parse(
        R"(*GEOMOBJECT {
	*NODE_NAME "M"
	*MESH {
		*MESH_NUMVERTEX 3
		*MESH_NUMFACES 2
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0 0 0 0
			*MESH_VERTEX 1 1 0 0
			*MESH_VERTEX 2 0 1 0
		}
		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 1 C: 2
)");
    ASSERT_TRUE(scene->ok);
    MeshNodeC* mesh = only_mesh(*scene);
    EXPECT_EQ(mesh->get_vertex_count(), 3);
    EXPECT_EQ(mesh->get_face_index_count(), 3);
    EXPECT_EQ(mesh->get_corner_normal_count(), 3);
    EXPECT_TRUE(mesh->vertex_array());
    // Its lists are checked as ever: a face cut off with a bad index fails the import.
    auto cut = parse(
        R"(*GEOMOBJECT {
	*NODE_NAME "M"
	*MESH {
		*MESH_NUMVERTEX 1
		*MESH_NUMFACES 2
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0 0 0 0
		}
		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 0 C: 9
)");
    EXPECT_FALSE(cut->ok);
}

TEST(SceneParserMesh, MorphKeysAndTargets)
{
    // Each key line: tokens 1 to 3 skipped (the line's leading line end, the keyword, the key number),
    // then the time, seven shape values read as integers, and the weights.
    auto scene = parse(object_with_mesh(kTriangle,
                                        R"(	*MORPH {
		*MORPH_NUMKEYS 2
		*MORPH_NUMVERTICES 3
		*MORPH_CONTROLER {
			*MORPH_KEY 0 160 0.5 2 3 4 5 6 7 0.5 0.25
)"
                                        "\t\t\t*MORPH_KEY 1 320 1 1 1 1 1 1 1 0.75 1 \n"  // ends in a space
                                        R"(		}
		*MORPH_VERTEX_LIST {
			*MORPH_VERTEX 0 6 1 2
			*MORPH_VERTEX 1 0 0 0
			*MORPH_VERTEX 2 0 0 0
		}
	}
)"));
    ASSERT_TRUE(scene->ok) << scene->error;
    MeshNodeC* mesh = only_mesh(*scene);
    MorphControllerC* morph = mesh->get_morph_controller();
    ASSERT_TRUE(morph);
    ASSERT_EQ(morph->get_key_count(), 2);
    MorphCtrlKeyC* first = morph->get_key(0);
    EXPECT_EQ(first->get_time(), 160);
    EXPECT_FLOAT_EQ(first->get_tension(), 0.0f);
    EXPECT_FLOAT_EQ(first->get_shape2(), 2.0f);
    EXPECT_FLOAT_EQ(first->get_out_next_factor(), 7.0f);
    ASSERT_EQ(first->get_weight_count(), 2);
    EXPECT_FLOAT_EQ(first->get_weight(0), 0.5f);
    EXPECT_FLOAT_EQ(first->get_weight(1), 0.25f);
    // A space before the line end gives one more weight, 0.
    MorphCtrlKeyC* second = morph->get_key(1);
    ASSERT_EQ(second->get_weight_count(), 3);
    EXPECT_FLOAT_EQ(second->get_weight(2), 0.0f);
    // Targets stay in the converted file space, not moved by the node transform.
    ASSERT_EQ(mesh->get_morph_targets()->size(), 1u);
    expect_vec3((*mesh->get_morph_target(0))[0], 6, 2, -1);
}

TEST(SceneParserMesh, MorphCutOffByTheEndOfTheFileKeepsWhatWasRead)
{
    auto scene = parse(
        R"(*GEOMOBJECT {
	*NODE_NAME "M"
	*MORPH {
		*MORPH_NUMKEYS 3
		*MORPH_CONTROLER {
			*MORPH_KEY 0 0 0 0 0 0 0 0 0 1
)");
    ASSERT_TRUE(scene->ok);
    MorphControllerC* morph = only_mesh(*scene)->get_morph_controller();
    ASSERT_TRUE(morph);
    EXPECT_EQ(morph->get_key_count(), 1);
}

}  // namespace
