// A missing or extra closing brace loses nothing: a statement (an object, the scene, a material list, a
// group) ends every other block left open before it, as their "}" lines would, whichever block that is, and
// a "}" at the top level closes nothing; in each line-end form. Also the rules of the brace forms that the
// whole-file and fuzzed properties use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/parameter.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"
#include "plugins/orv/import/tests/scene_summary.h"
#include "plugins/orv/import/tests/scene_text_braces.h"

namespace {

// Two materials; "Parent" ends with its mesh, whose last list is its texture face list, and has a keyed
// custom attribute and a position track; "Child" (below "Parent") ends with a skipped block inside its
// mesh; "Tracked" ends with its rotation track and "Flagged" with its custom attributes; the group "Rig"
// is headed by its helper, with "Arm" and "Hand" below it; a camera ends with its settings, and a light.
const std::string kScene = R"(*3DSMAX_ASCIIEXPORT	200
*COMMENT "AsciiExport Version  2,00"
*SCENE {
	*SCENE_FILENAME "braces.max"
	*SCENE_FIRSTFRAME 0
	*SCENE_LASTFRAME 100
	*SCENE_FRAMESPEED 30
	*SCENE_TICKSPERFRAME 160
}
*MATERIAL_LIST {
	*MATERIAL_COUNT 2
	*MATERIAL 0 {
		*MATERIAL_NAME "Rock"
		*MATERIAL_SHINE 0.25
		*MAP_DIFFUSE {
			*MAP_NAME "Map #1"
			*BITMAP "maps/rock.png"
		}
	}
	*MATERIAL 1 {
		*MATERIAL_NAME "Glass"
		*CONTROL_MAT_OPACITY {
			KEY 0	1.0
			KEY 160	0.5
		}
	}
}
*GEOMOBJECT {
	*NODE_NAME "Parent"
	*NODE_TM {
		*NODE_NAME "Parent"
		*TM_POS 1 2 3
		*TM_SCALE 1 1 1
	}
	*CUSTOM_ATTRIBUTES {
		*CA_NAME "glow" {
			*CA_TYPE "TYPE_FLOAT"
			*CA_VALUE 0.5
			*CONTROL_FLOAT_LINEAR {
				*CONTROL_FLOAT_KEY 0	0.5
				*CONTROL_FLOAT_KEY 160	1.0
			}
		}
	}
	*TM_ANIMATION {
		*NODE_NAME "Parent"
		*CONTROL_POS_TRACK {
			*CONTROL_POS_SAMPLE 0	1	2	3
			*CONTROL_POS_SAMPLE 160	2	2	3
		}
	}
	*MATERIAL_REF 1
	*MESH {
		*MESH_NUMVERTEX 3
		*MESH_NUMFACES 1
		*MESH_VERTEX_LIST {
			*MESH_VERTEX    0	0	0	0
			*MESH_VERTEX    1	1	0	0
			*MESH_VERTEX    2	0	1	0
		}
		*MESH_FACE_LIST {
			*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    1 SG: 4
		}
		*MESH_NUMTVERTEX 3
		*MESH_TVERTLIST {
			*MESH_TVERT 0	0	0	0
			*MESH_TVERT 1	1	0	0
			*MESH_TVERT 2	0	1	0
		}
		*MESH_NUMTVFACES 1
		*MESH_TFACELIST {
			*MESH_TFACE 0	0	1	2
		}
	}
}
*GEOMOBJECT {
	*NODE_NAME "Child"
	*NODE_PARENT "Parent"
	*NODE_TM {
		*TM_POS 4 5 6
		*TM_SCALE 1 1 1
	}
	*MESH {
		*MESH_NUMVERTEX 3
		*MESH_NUMFACES 1
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0	4	5	6
			*MESH_VERTEX 1	5	5	6
			*MESH_VERTEX 2	4	6	6
		}
		*MESH_FACE_LIST {
			*MESH_FACE 0:	A: 0 B: 1 C: 2
		}
		*MESH_NORMALS {
			*MESH_FACENORMAL 0	0	0	1
			*MESH_VERTEXNORMAL 0	0	0	1
		}
	}
}
*GEOMOBJECT {
	*NODE_NAME "Tracked"
	*MATERIAL_REF 0
	*TM_ANIMATION {
		*NODE_NAME "Tracked"
		*CONTROL_ROT_TRACK {
			*CONTROL_ROT_SAMPLE 0	0	0	1	0
			*CONTROL_ROT_SAMPLE 160	0	0	1	1.5
		}
	}
}
*GEOMOBJECT {
	*NODE_NAME "Flagged"
	*CUSTOM_ATTRIBUTES {
		*CA_NAME "on" {
			*CA_TYPE "TYPE_BOOL"
			*CA_VALUE 1
		}
		*CA_NAME "tint" {
			*CA_TYPE "TYPE_COLOR"
			*CA_COLOR_VALUE 1 0.5 0
			*CONTROL_COLOR_LINEAR {
				*CONTROL_COLOR_KEY 0	1	0.5	0
				*CONTROL_COLOR_KEY 160	0	0.5	1
			}
		}
	}
}
*GROUP "Rig" {
	*HELPEROBJECT {
		*NODE_NAME "Rig"
		*HELPER_CLASS "Dummy"
		*NODE_TM {
			*TM_POS 0 0 1
			*TM_SCALE 1 1 1
		}
	}
	*GEOMOBJECT {
		*NODE_NAME "Arm"
		*NODE_PARENT "Rig"
		*NODE_TM {
			*TM_POS 0 0 2
			*TM_SCALE 1 1 1
		}
	}
	*GEOMOBJECT {
		*NODE_NAME "Hand"
		*NODE_PARENT "Rig"
	}
}
*CAMERAOBJECT {
	*NODE_NAME "Camera01"
	*NODE_TM {
		*NODE_NAME "Camera01"
		*TM_POS 0 -10 0
	}
	*CAMERA_SETTINGS {
		*CAMERA_FOV 0.8
	}
}
*LIGHTOBJECT {
	*NODE_NAME "Omni01"
	*LIGHT_SETTINGS {
		*LIGHT_COLOR 1 0.5 0.25
	}
}
)";

// True for a line holding only "}" after its spaces and tabs. Anything after the brace, a CR
// included, makes it false, so it works on the LF text before a line-end form is applied.
bool is_close_line(const std::string& text, size_t start, size_t end)
{
    const std::string line = text.substr(start, end - start);
    // An empty or blank line has no such character and is not a closing line.
    const size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line.substr(first) == "}";
}

// The text without the `count` "}" lines that stand nearest before the statement line the text `statement`
// starts (0: the whole run of them).
std::string without_braces_before(const std::string& text, const std::string& statement, int count)
{
    // Only the first occurrence counts, and it must start a line, or the lines walked back from it
    // would not be the ones meant.
    const size_t at = text.find(statement);
    EXPECT_NE(at, std::string::npos) << statement;
    EXPECT_TRUE(at == 0 || text[at - 1] == '\n') << statement;
    std::string out = text;
    size_t end = at;
    // end is the start of the line just above the removed run, and the walk goes one line up per
    // round. With count 0 it goes until a line is not "}" or the text begins.
    for (int removed = 0; end > 0 && (count == 0 || removed < count); ++removed) {
        // end - 1 is the line end of the line above, so the search starts one byte before it. For
        // "a\n}\n*S" with the statement at 4, the search from 2 finds the '\n' at 1, so the line
        // is [2, 3), "}", and it is erased. The next round finds no '\n' at 0, so the line starts
        // at 0.
        const size_t start = out.rfind('\n', end - 2) == std::string::npos ? 0 : out.rfind('\n', end - 2) + 1;
        // A line that is not a closing brace stops the cut even when fewer than count lines are
        // gone.
        if (!is_close_line(out, start, end - 1)) break;
        out.erase(start, end - start);
        end = start;
    }
    // At least one line must be taken out, or the row would compare the scene with itself.
    EXPECT_LT(out.size(), text.size()) << statement;
    return out;
}

// Replaces the first occurrence only, and expects that there is one.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(SceneClosingBraces, TheBalancedSceneIsWhatWasWritten)
{
    scene_test::ModuleStateGuardC state;
    for (const scene_test::LineEndFormC& end : scene_test::kLineEndForms) {
        SCOPED_TRACE(end.name);
        scene_test::RecordingHostC host;
        // Each form of line end is parsed in turn; the host records the texture requests made in
        // that parse.
        auto scene = scene_test::parse(scene_test::in_form(kScene, end), &host, true);
        ASSERT_TRUE(scene->ok) << scene->error;
        std::vector<std::string> top;
        for (SceneNodeC* node : scene->top_nodes) top.push_back(node->get_name());
        // Child, Arm and Hand are missing because they hang below Parent and Rig. The light is not
        // among the top nodes either.
        EXPECT_EQ(top, (std::vector<std::string>{"Parent", "Tracked", "Flagged", "Rig", "Camera01"}));
        MeshNodeC* parent = static_cast<MeshNodeC*>(scene->node("Parent"));
        ASSERT_EQ(parent->get_child_count(), 1);
        // One triangle gives 3 face indices. The texture face list, the mesh's last list, gives 3
        // more.
        EXPECT_EQ(parent->get_face_index_count(), 3);
        EXPECT_EQ(parent->get_texture_face_index_count(), 3);
        // The index comes from *MATERIAL_REF 1.
        EXPECT_EQ(parent->get_material_index(), 1);
        EXPECT_EQ(parent->get_custom_attribute_count(), 1);
        ASSERT_TRUE(parent->get_position_controller());
        EXPECT_EQ(static_cast<MeshNodeC*>(scene->node("Child"))->get_face_index_count(), 3);
        ASSERT_TRUE(static_cast<MeshNodeC*>(scene->node("Tracked"))->get_rotation_controller());
        EXPECT_EQ(scene->node("Flagged")->get_custom_attribute_count(), 2);
        SceneNodeC* rig = scene->node("Rig");
        ASSERT_EQ(rig->get_child_count(), 2);
        // Children keep file order: Arm at 0, Hand at 1.
        EXPECT_STREQ(rig->get_child(1)->get_name(), "Hand");
        ASSERT_EQ(scene->materials.size(), 2u);
        EXPECT_TRUE(scene->materials[1]->get_opacity_controller());
        ASSERT_EQ(scene->cameras.size(), 1u);
        EXPECT_FLOAT_EQ(scene->cameras[0]->get_fov(), 0.8f);
        ASSERT_EQ(scene->lights.size(), 1u);
        EXPECT_EQ(host.requests, (std::vector<std::string>{"maps/rock.png", ""}));
        // Taken from *SCENE_TICKSPERFRAME 160.
        EXPECT_EQ(scene->ticks_per_frame, 160);
    }
}

TEST(SceneClosingBraces, BlocksLeftOpenBeforeAStatementEndThereWhateverTheyAre)
{
    struct Cut {
        const char* statement;  // the text the statement's line starts
        int count;              // "}" lines taken out before it, the nearest first; 0: all of them
    };
    struct Row {
        const char* place;
        std::vector<Cut> cuts;
        const char* from = "";  // a change to the scene that both forms share
        const char* to = "";
    };
    const Cut material_list{"*GEOMOBJECT {\n\t*NODE_NAME \"Parent\"", 1};
    // Counting goes nearest first. Before "Child" the lines are the texture face list's "}", the
    // mesh's "\t}" and the object's "}", read bottom up. So count 2 drops the object's and the
    // mesh's braces, and 0 drops all three. Before "Rig", count 3 drops the object's, the
    // attributes block's and the attribute's braces, and keeps the key block's.
    const Row rows[] = {
        {"the scene block", {{"*MATERIAL_LIST {", 0}}},
        {"a material list after its last material (an exporter's form)", {material_list}},
        {"a material list and its last material", {{"*GEOMOBJECT {\n\t*NODE_NAME \"Parent\"", 0}}},
        {"an object, its mesh and the mesh's last list", {{"*GEOMOBJECT {\n\t*NODE_NAME \"Child\"", 0}}},
        {"an object and its mesh", {{"*GEOMOBJECT {\n\t*NODE_NAME \"Child\"", 2}}},
        {"an object only", {{"*GEOMOBJECT {\n\t*NODE_NAME \"Child\"", 1}}},
        {"a skipped block in a mesh", {{"*GEOMOBJECT {\n\t*NODE_NAME \"Tracked\"", 0}}},
        {"a key block in a track", {{"*GEOMOBJECT {\n\t*NODE_NAME \"Flagged\"", 0}}},
        {"a custom attribute's key block", {{"*GROUP \"Rig\" {", 0}}},
        {"a custom attribute", {{"*GROUP \"Rig\" {", 3}}},
        {"a camera's settings", {{"*LIGHTOBJECT {", 0}}},
        {"several blocks at once",
         {material_list,
          {"*GEOMOBJECT {\n\t*NODE_NAME \"Child\"", 0},
          {"*GEOMOBJECT {\n\t*NODE_NAME \"Flagged\"", 0},
          {"*LIGHTOBJECT {", 0}}},
        {"a material list whose count asks for more materials than follow",
         {material_list},
         "*MATERIAL_COUNT 2",
         "*MATERIAL_COUNT 3"},
        {"a material list whose count asks for more, with its last material",
         {{"*GEOMOBJECT {\n\t*NODE_NAME \"Parent\"", 0}},
         "*MATERIAL_COUNT 2",
         "*MATERIAL_COUNT 5"},
        {"the objects of a group, the group's own kept",
         {{"\t*GEOMOBJECT {\n\t\t*NODE_NAME \"Arm\"", 0}, {"\t*GEOMOBJECT {\n\t\t*NODE_NAME \"Hand\"", 0}}},
    };
    scene_test::ModuleStateGuardC state;
    for (const Row& row : rows) {
        // An empty from means the row changes nothing, so only its first byte is tested.
        const std::string balanced = *row.from ? replaced(kScene, row.from, row.to) : kScene;
        std::string open = balanced;
        // Cuts apply in order, each to the text the one before left, and each finds its
        // statement's first occurrence.
        for (const Cut& cut : row.cuts) open = without_braces_before(open, cut.statement, cut.count);
        for (const scene_test::LineEndFormC& end : scene_test::kLineEndForms) {
            // first_difference gives "" when both imports are described alike, so anything else
            // names the first place where the open text read differently.
            EXPECT_EQ(
                scene_test::first_difference(scene_test::described_import(scene_test::in_form(balanced, end)),
                                             scene_test::described_import(scene_test::in_form(open, end))),
                "")
                << row.place << " left open, " << end.name;
        }
    }
}

TEST(SceneClosingBraces, AClosingBraceAtTheTopLevelClosesNothing)
{
    // A "}" before every line that opens a statement at the top level, and at the end.
    std::string extra;
    // kScene ends with a line end, so each find succeeds and next stays past at.
    for (size_t at = 0; at < kScene.size();) {
        const size_t next = kScene.find('\n', at) + 1;
        const std::string line = kScene.substr(at, next - at);
        // rfind(keyword, 0) == 0 is a starts-with test. Lines inside the group start with a tab
        // and never match, and the trailing space keeps "*SCENE_FILENAME" from matching "*SCENE ".
        for (const char* keyword :
             {"*SCENE ", "*MATERIAL_LIST ", "*GEOMOBJECT ", "*GROUP ", "*CAMERAOBJECT ", "*LIGHTOBJECT "})
            if (line.rfind(keyword, 0) == 0) extra += "}\n";
        extra += line;
        at = next;
    }
    extra += "}\n";
    // Nine statement lines (one scene, one material list, four objects, one group, one camera, one
    // light) plus the end give 10 extra lines of "}\n", 2 bytes each.
    ASSERT_EQ(extra.size(), kScene.size() + 10 * 2);
    scene_test::ModuleStateGuardC state;
    for (const scene_test::LineEndFormC& end : scene_test::kLineEndForms) {
        EXPECT_EQ(scene_test::first_difference(scene_test::described_import(scene_test::in_form(kScene, end)),
                                               scene_test::described_import(scene_test::in_form(extra, end))),
                  "")
            << end.name;
    }
}

TEST(SceneClosingBraces, AClosingBraceInAGroupStillEndsTheGroup)
{
    // "Out" comes after the group's "}", so it is not attached to the head while the group is read: it
    // goes where its name puts it, after the head is attached.
    const std::string text = R"(*GROUP "G" {
	*HELPEROBJECT {
		*NODE_NAME "G"
	}
	*GEOMOBJECT {
		*NODE_NAME "In"
		*NODE_PARENT "G"
	}
}
*GEOMOBJECT {
	*NODE_NAME "Top"
}
}
)";
    auto scene = scene_test::parse(text);
    // The group's head "G" and "Top" are the only top nodes. The stray "}" after Top adds and
    // removes nothing.
    ASSERT_EQ(scene->top_nodes.size(), 2u);
    EXPECT_STREQ(scene->top_nodes[0]->get_name(), "G");
    EXPECT_STREQ(scene->top_nodes[1]->get_name(), "Top");
    // "In" names "G" as its parent and sits below it.
    EXPECT_EQ(scene->top_nodes[0]->get_child_count(), 1);
}

// The rules the whole-file and fuzzed properties rest on, worked by hand.
TEST(SceneClosingBraces, FormsTakeOutAndPutInTheBracesTheRuleAllows)
{
    using scene_test::GroupScopeC;
    // The length of the longest piece of a line kept in one read, so the "}" after it is the rest
    // of a cut line.
    const std::string piece(1000, 'x');
    struct Row {
        const char* name;
        std::string text;
        GroupScopeC scope;
        std::string without;
        std::string extra;
    };
    // The rows expect each "}" put in to be "}\n" with a LF, even in CR LF or CR text. Lines
    // without a token between a "}" and a statement still let it be taken out, and a NUL line
    // between keeps it. With before_first_group, nothing is changed after the first group except
    // the brace at the end. With counted, a "}" before a statement inside a group is taken out,
    // but not the group's own "}" before the statement after it.
    const Row rows[] = {
        {"before statements and at the end", "*SCENE {\n}\n*GEOMOBJECT {\n *A\n }\n}\n",
         GroupScopeC::before_first_group, "*SCENE {\n*GEOMOBJECT {\n *A\n",
         "}\n*SCENE {\n}\n}\n*GEOMOBJECT {\n *A\n }\n}\n}\n"},
        {"not before other lines", "*A {\n}\n*B\n}\n", GroupScopeC::before_first_group, "*A {\n}\n*B\n",
         "*A {\n}\n*B\n}\n}\n"},
        {"lines without a token between", "*A {\r\n}\r\n \r\n\r\n*LIGHTOBJECT {\r\n",
         GroupScopeC::before_first_group, "*A {\r\n \r\n\r\n*LIGHTOBJECT {\r\n",
         "*A {\r\n}\r\n \r\n\r\n}\n*LIGHTOBJECT {\r\n}\n"},
        {"CR lines, none ended at the end", "*A {\r}\r*GROUP \"g\" {\r*B", GroupScopeC::before_first_group,
         "*A {\r*GROUP \"g\" {\r*B", "*A {\r}\r}\n*GROUP \"g\" {\r*B\n}\n"},
        {"in a group only counted", "*GROUP \"g\" {\n*B {\n}\n*GEOMOBJECT {\n}\n}\n*SCENE {\n",
         GroupScopeC::before_first_group, "*GROUP \"g\" {\n*B {\n}\n*GEOMOBJECT {\n}\n}\n*SCENE {\n",
         "}\n*GROUP \"g\" {\n*B {\n}\n*GEOMOBJECT {\n}\n}\n*SCENE {\n}\n"},
        {"counted: not the group's own", "*GROUP \"g\" {\n*B {\n}\n*GEOMOBJECT {\n}\n}\n*SCENE {\n",
         GroupScopeC::counted, "*GROUP \"g\" {\n*B {\n*GEOMOBJECT {\n}\n}\n*SCENE {\n",
         "}\n*GROUP \"g\" {\n*B {\n}\n*GEOMOBJECT {\n}\n}\n}\n*SCENE {\n}\n"},
        {"the rest of a cut line is no line", piece + "}\n*SCENE {\n", GroupScopeC::before_first_group,
         piece + "}\n*SCENE {\n", piece + "}\n}\n*SCENE {\n}\n"},
        {"a line end right after a full piece is its own", piece + "\n}\n*SCENE {\n",
         GroupScopeC::before_first_group, piece + "\n*SCENE {\n", piece + "\n}\n}\n*SCENE {\n}\n"},
        {"UTF-16 texts stay as they are", std::string("}\0\n\0*SCENE {", 12), GroupScopeC::before_first_group,
         std::string("}\0\n\0*SCENE {", 12), std::string("}\0\n\0*SCENE {", 12)},
        {"nor what would look like UTF-16", std::string("*A\n}\n\0\n*SCENE\n", 14),
         GroupScopeC::before_first_group, std::string("*A\n}\n\0\n*SCENE\n", 14),
         std::string("*A\n}\n\0\n}\n*SCENE\n}\n", 18)},
    };
    // Each row checks both forms against the same text and scope.
    for (const Row& row : rows) {
        EXPECT_EQ(scene_test::without_closing_braces(row.text, row.scope), row.without) << row.name;
        EXPECT_EQ(scene_test::with_extra_closing_braces(row.text, row.scope), row.extra) << row.name;
    }
}

}  // namespace
