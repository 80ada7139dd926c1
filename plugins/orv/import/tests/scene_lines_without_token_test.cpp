// Lines that hold no token (empty, white space, or ended by a NUL before any token) mean nothing wherever
// they stand: at the top level, in block loops, skipped blocks, key blocks and custom attributes, before a
// material's header, inside every kind of list and around its closing line, in each line-end form.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/parameter.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"
#include "plugins/orv/import/tests/scene_summary.h"
#include "plugins/orv/import/tests/scene_text_blank_lines.h"

namespace {

// Two meshes, "Child" below "Parent", one material with a bitmap; the parent has every list kind, a
// skipped normals block, a morph, a keyed custom attribute and a position track.
const std::string kScene = R"(*3DSMAX_ASCIIEXPORT	200
*COMMENT "AsciiExport Version  2,00"
*SCENE {
	*SCENE_FILENAME "two.max"
	*SCENE_FIRSTFRAME 0
	*SCENE_LASTFRAME 100
	*SCENE_FRAMESPEED 30
	*SCENE_TICKSPERFRAME 160
}
*MATERIAL_LIST {
	*MATERIAL_COUNT 1
	*MATERIAL 0 {
		*MATERIAL_NAME "Rock"
		*MATERIAL_SHINE 0.25
		*MATERIAL_SHINESTRENGTH 0.5
		*MAP_DIFFUSE {
			*MAP_NAME "Map #1"
			*BITMAP "maps/rock.png"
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
	*MESH {
		*TIMEVALUE 0
		*MESH_NUMVERTEX 3
		*MESH_NUMFACES 2
		*MESH_VERTEX_LIST {
			*MESH_VERTEX    0	0	0	0
			*MESH_VERTEX    1	1	0	0
			*MESH_VERTEX    2	0	1	0
		}
		*MESH_FACE_LIST {
			*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    1 SG: 4
			*MESH_FACE    1:    A:    2 B:    1 C:    0 AB:    1 BC:    1 CA:    1 SG: 4
		}
		*MESH_NUMTVERTEX 3
		*MESH_TVERTLIST {
			*MESH_TVERT 0	0	0	0
			*MESH_TVERT 1	1	0	0
			*MESH_TVERT 2	0	1	0
		}
		*MESH_NUMTVFACES 2
		*MESH_TFACELIST {
			*MESH_TFACE 0	0	1	2
			*MESH_TFACE 1	2	1	0
		}
		*MESH_NUMCVERTEX 2
		*MESH_CVERTLIST {
			*MESH_VERTCOL 0	1	0	0
			*MESH_VERTCOL 1	0	0	1
		}
		*MESH_NUMCVFACES 2
		*MESH_CFACELIST {
			*MESH_CFACE 0	0	1	1
			*MESH_CFACE 1	1	0	0
		}
		*MESH_NORMALS {
			*MESH_FACENORMAL 0	0	0	1
			*MESH_VERTEXNORMAL 0	0	0	1
		}
	}
	*MORPH {
		*MORPH_NUMKEYS 2
		*MORPH_NUMVERTICES 3
		*MORPH_CONTROLER {
			*MORPH_KEY 0	0	0	0	0	0	0	0	0	1.0
			*MORPH_KEY 1	160	0	0	0	0	0	0	0	0.5
		}
		*MORPH_VERTEX_LIST {
			*MORPH_VERTEX 0	0	0	1
			*MORPH_VERTEX 1	1	0	1
			*MORPH_VERTEX 2	0	1	1
		}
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
	*MATERIAL_REF 0
	*WIREFRAME_COLOR 0.5 0.25 1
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
	}
	*MATERIAL_REF 0
}
)";

// Converts to the chosen form and parses with lf set. parse then adds no CRs, so the LF and CR
// forms reach the parser unchanged.
std::unique_ptr<scene_test::ParsedSceneC> parse_in(const std::string& text,
                                                   const scene_test::LineEndFormC& end,
                                                   scene_test::RecordingHostC* host)
{
    return scene_test::parse(scene_test::in_form(text, end), host, true);
}

// The baseline for the other tests: in all three forms, the scene parses as written.
TEST(SceneLinesWithoutToken, TheSceneWithoutThemIsWhatWasWritten)
{
    // Puts back the player flag, reload answer and time base after the loop, whatever the parses
    // changed.
    scene_test::ModuleStateGuardC state;
    for (const scene_test::LineEndFormC& end : scene_test::kLineEndForms) {
        // Names the line-end form in any failure inside the loop.
        SCOPED_TRACE(end.name);
        scene_test::RecordingHostC host;
        auto scene = parse_in(kScene, end, &host);
        ASSERT_TRUE(scene->ok) << scene->error;
        ASSERT_EQ(scene->top_nodes.size(), 1u);
        // Child names Parent as its parent, so Parent is the only top node.
        MeshNodeC* parent = static_cast<MeshNodeC*>(scene->top_nodes[0]);
        EXPECT_STREQ(parent->get_name(), "Parent");
        ASSERT_EQ(parent->get_child_count(), 1);
        EXPECT_STREQ(parent->get_child(0)->get_name(), "Child");
        EXPECT_EQ(parent->get_vertex_count(), 3);
        // Two faces of three indices each give 6; Child's one face gives the 3 checked below.
        EXPECT_EQ(parent->get_face_index_count(), 6);
        // Face 1 is the second *MESH_FACE line, and its SG is 4.
        EXPECT_EQ(parent->get_smoothing_group(1), 4);
        EXPECT_EQ(parent->get_texture_vertex_count(), 3);
        EXPECT_EQ(parent->get_texture_face_index_count(), 6);
        EXPECT_EQ(parent->get_color_vertex_count(), 2);
        EXPECT_EQ(parent->get_color_face_index_count(), 6);
        // The one *MORPH_VERTEX_LIST gives one target; the two *MORPH_KEY lines are the
        // controller's keys.
        EXPECT_EQ(parent->get_morph_targets()->size(), 1u);
        ASSERT_TRUE(parent->get_morph_controller());
        EXPECT_EQ(parent->get_morph_controller()->get_key_count(), 2);
        ASSERT_TRUE(parent->get_position_controller());
        EXPECT_EQ(parent->get_position_controller()->get_key_count(), 2);
        ASSERT_EQ(parent->get_custom_attribute_count(), 1);
        EXPECT_STREQ(parent->get_custom_attribute(0)->get_name(), "glow");
        // The CONTROL_FLOAT_LINEAR block gives the attribute its track.
        EXPECT_TRUE(parent->get_custom_attribute(0)->get_track());
        EXPECT_FLOAT_EQ(parent->get_wire_color().g, 0.25f);
        EXPECT_EQ(static_cast<MeshNodeC*>(parent->get_child(0))->get_face_index_count(), 3);
        ASSERT_EQ(scene->materials.size(), 1u);
        // Holds the *BITMAP path, not the *MAP_NAME.
        EXPECT_EQ(scene->materials[0]->diffuse_bitmap_name, "maps/rock.png");
        EXPECT_FLOAT_EQ(scene->materials[0]->get_shine(), 0.25f);
        // The bitmap is requested once, although both meshes reference its material.
        EXPECT_EQ(host.requests, (std::vector<std::string>{"maps/rock.png"}));
        EXPECT_EQ(scene->frame_speed, 30);
        EXPECT_EQ(scene->ticks_per_frame, 160);
        EXPECT_EQ(scene->last_frame, 100);
    }
}

// Each row names an anchor. Every tokenless line form goes on a line of its own just after the
// anchor's first occurrence. The import description must then match the one from the untouched
// scene in the same line-end form.
TEST(SceneLinesWithoutToken, ImportAsTheSceneWithoutThemWhereverTheyStand)
{
    struct Row {
        const char* place;
        const char* after;  // the line goes right after the first occurrence of this text
    };
    const Row rows[] = {
        {"at the top level, after a text line", "*COMMENT \"AsciiExport Version  2,00\"\n"},
        {"at the top level, after a block", "\t*SCENE_TICKSPERFRAME 160\n}\n"},
        {"after a number line of the scene block", "\t*SCENE_FIRSTFRAME 0\n"},
        {"before a material's header", "\t*MATERIAL_COUNT 1\n"},
        {"after a material's header", "\t*MATERIAL 0 {\n"},
        {"after a bitmap line", "\t\t\t*BITMAP \"maps/rock.png\"\n"},
        {"after a node name", "\t*NODE_NAME \"Parent\"\n"},
        {"after a parent name", "\t*NODE_PARENT \"Parent\"\n"},
        {"after a line that opens a block", "\t*NODE_TM {\n"},
        {"after a number line", "\t\t*MESH_NUMVERTEX 3\n"},
        {"after a list's opening line", "\t\t*MESH_VERTEX_LIST {\n"},
        {"inside a vertex list", "\t\t\t*MESH_VERTEX    0\t0\t0\t0\n"},
        {"before a list's closing line", "\t\t\t*MESH_VERTEX    2\t0\t1\t0\n"},
        {"after a list's closing line", "\t\t\t*MESH_VERTEX    2\t0\t1\t0\n\t\t}\n"},
        {"inside a face list", "CA:    1 SG: 4\n"},
        {"after a face list", "C:    0 AB:    1 BC:    1 CA:    1 SG: 4\n\t\t}\n"},
        {"inside a texture vertex list", "\t\t\t*MESH_TVERT 0\t0\t0\t0\n"},
        {"inside a texture face list", "\t\t\t*MESH_TFACE 0\t0\t1\t2\n"},
        {"inside a colour vertex list", "\t\t\t*MESH_VERTCOL 0\t1\t0\t0\n"},
        {"inside a colour face list", "\t\t\t*MESH_CFACE 0\t0\t1\t1\n"},
        {"inside a skipped block", "\t\t\t*MESH_FACENORMAL 0\t0\t0\t1\n"},
        {"inside a morph controller list", "\t\t\t*MORPH_KEY 0\t0\t0\t0\t0\t0\t0\t0\t0\t1.0\n"},
        {"inside a morph vertex list", "\t\t\t*MORPH_VERTEX 0\t0\t0\t1\n"},
        {"after a custom attribute's name", "\t\t*CA_NAME \"glow\" {\n"},
        {"inside a custom attribute", "\t\t\t*CA_TYPE \"TYPE_FLOAT\"\n"},
        {"inside an attribute's key block", "\t\t\t\t*CONTROL_FLOAT_KEY 0\t0.5\n"},
        {"inside a key block", "\t\t\t*CONTROL_POS_SAMPLE 0\t1\t2\t3\n"},
        {"after a key block", "\t\t\t*CONTROL_POS_SAMPLE 160\t2\t2\t3\n\t\t}\n"},
    };
    scene_test::ModuleStateGuardC state;
    for (const scene_test::LineEndFormC& end : scene_test::kLineEndForms) {
        // Built once per form from the untouched scene, so any change in the description can only
        // come from the inserted line.
        const std::vector<std::string> expected =
            scene_test::described_import(scene_test::in_form(kScene, end));
        for (const Row& row : rows) {
            // Anchors are found in the LF text before conversion, so the line lands in the same
            // place in all three forms. A missing anchor stops the test.
            const size_t at = kScene.find(row.after);
            ASSERT_NE(at, std::string::npos) << row.place;
            // Every form that line_without_token knows is tried in turn.
            for (unsigned form = 0; form < scene_test::kLineWithoutTokenForms; ++form) {
                const std::string line = scene_test::line_without_token(form);
                std::string text = kScene;
                // Each anchor ends with "\n", so the inserted line starts a line. Its own "\n"
                // becomes the form's line end when in_form runs.
                text.insert(at + std::strlen(row.after), line + "\n");
                // Only an empty result from first_difference passes.
                EXPECT_EQ(scene_test::first_difference(
                              expected, scene_test::described_import(scene_test::in_form(text, end))),
                          "")
                    << row.place << ", " << end.name << ", line of form " << form;
            }
        }
    }
}

// The rule the whole-file and fuzzed properties rest on: the line goes after every line end the reader
// sees, in that line end's form, and nowhere else.
TEST(SceneLinesWithoutToken, GoAfterEveryLineEndAsTheReaderSeesIt)
{
    struct Row {
        const char* name;
        std::string text;
        std::string line;
        std::string expected;
    };
    // 1000 bytes. One row ends the line right after it; another carries the line past it with
    // "yy", and only the real "\n" gets a line.
    const std::string piece(1000, 'x');
    // A line led by NUL gets no copy after the first line end, only after later ones, as that
    // row's expected text shows.
    const std::string nul(1, '\0');
    // Each line end gets the line in its own form. CR LF counts once, while LF then CR counts
    // twice, so "*A\n\r*B" gets " \n" after the LF and " \r" after the CR. Text without a final
    // line end gets nothing at its end, and the UTF-16 text comes back unchanged.
    const Row rows[] = {
        {"CR LF", "*A\r\n*B\r\n", " ", "*A\r\n \r\n*B\r\n \r\n"},
        {"LF, none at the end", "*A\n*B", "", "*A\n\n*B"},
        {"CR", "*A\r*B\r", "\t", "*A\r\t\r*B\r\t\r"},
        {"LF CR is two line ends", "*A\n\r*B", " ", "*A\n \n\r \r*B"},
        {"a line end right after a full piece", piece + "\r\n*B", " ", piece + "\r\n \r\n*B"},
        {"a piece cut from the rest of its line", piece + "yy\n", " ", piece + "yy\n \n"},
        {"a NUL-led line not after the first", "*A\n*B\n", nul + "}", "*A\n*B\n" + nul + "}\n"},
        {"UTF-16", std::string("*\0\r\0\n\0", 6), " ", std::string("*\0\r\0\n\0", 6)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(scene_test::with_line_after_each_line(row.text, row.line), row.expected) << row.name;
}

}  // namespace
