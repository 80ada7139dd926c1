// The scene parser's structure: timing, blocks and blank lines, line ends and encodings, node
// names and kinds, groups and parents, transforms, materials and texture requests, cameras and lights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>

#include "kit/debug_output.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/scene_tree_limits.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"

using scene_test::expect_vec3;
using scene_test::filled;
using scene_test::parse;

namespace {

// A geometry object without geometry, at file position (x, y, z), optionally below a parent.
std::string geom(const std::string& name, const std::string& parent = "", float x = 0, float y = 0,
                 float z = 0)
{
    // filled swaps each <key> in the template for its value. With an empty parent the whole parent
    // line, with its own newline and tab, is left out, so no NODE_PARENT appears. Coordinates go
    // through std::to_string.
    return filled(R"(*GEOMOBJECT {
	*NODE_NAME "<name>"<parent_line>
	*NODE_TM {
		*NODE_NAME "<name>"
		*TM_POS <x> <y> <z>
		*TM_SCALE 1 1 1
	}
}
)",
                  {{"name", name},
                   {"parent_line", parent.empty() ? "" : "\n\t*NODE_PARENT \"" + parent + "\""},
                   {"x", std::to_string(x)},
                   {"y", std::to_string(y)},
                   {"z", std::to_string(z)}});
}

// A helper object with only a scale in its TM. The default class "Dummy" is the one the
// helper-class test expects to give helper kind 1.
std::string helper(const std::string& name, const std::string& helper_class = "Dummy")
{
    return filled(R"(*HELPEROBJECT {
	*NODE_NAME "<name>"
	*HELPER_CLASS "<class>"
	*NODE_TM {
		*TM_SCALE 1 1 1
	}
}
)",
                  {{"name", name}, {"class", helper_class}});
}

// Names of the top-level nodes in the order the parser listed them, so comparing these vectors
// checks both membership and order.
std::vector<std::string> top_names(const scene_test::ParsedSceneC& scene)
{
    std::vector<std::string> names;
    for (SceneNodeC* node : scene.top_nodes) names.push_back(node->get_name());
    return names;
}

TEST(SceneParser, SceneBlockGivesTheTiming)
{
    // The header line and SCENE_FILENAME are present but unchecked; only the two frame bounds, the
    // frame speed and the ticks per frame are compared.
    auto scene = parse(
        R"(*3DSMAX_ASCIIEXPORT	200
*SCENE {
	*SCENE_FILENAME "a.max"
	*SCENE_FIRSTFRAME 5
	*SCENE_LASTFRAME 100
	*SCENE_FRAMESPEED 30
	*SCENE_TICKSPERFRAME 160
}
)");
    ASSERT_TRUE(scene->ok);
    EXPECT_EQ(scene->first_frame, 5);
    EXPECT_EQ(scene->last_frame, 100);
    EXPECT_EQ(scene->frame_speed, 30);
    EXPECT_EQ(scene->ticks_per_frame, 160);
}

TEST(SceneParser, NodeNamesChooseTheMeshKind)
{
    struct Row {
        const char* quoted;
        const char* name;
        int kind;
        const std::type_info& type;
    };
    // The text before the first "->" is cut off the name whatever it says. "billboard" in either
    // case gives kind 1, "Stream" gives 2, and "spark" is still cut but gives 0. Only the first
    // "->" is cut, so "a->b->c" keeps "b->c".
    const Row rows[] = {
        {"billboard->Stars", "Stars", 1, typeid(BillboardMeshC)},
        {"BILLBOARD->Stars", "Stars", 1, typeid(BillboardMeshC)},
        {"Stream->Smoke", "Smoke", 2, typeid(StreamNodeC)},
        {"spark->Stars", "Stars", 0, typeid(MeshNodeC)},
        {"Stars", "Stars", 0, typeid(MeshNodeC)},
        {"a->b->c", "b->c", 0, typeid(MeshNodeC)},
    };
    BoxRecorderC boxes;  // billboards and streams look for their attributes
    for (const Row& row : rows) {
        auto scene = parse(geom(row.quoted));
        ASSERT_EQ(scene->top_nodes.size(), 1u) << row.quoted;
        SceneNodeC* node = scene->top_nodes[0];
        EXPECT_STREQ(node->get_name(), row.name) << row.quoted;
        EXPECT_EQ(node->get_object_kind(), row.kind) << row.quoted;
        // typeid of the dereferenced node checks the dynamic type, so a billboard must be built as
        // BillboardMeshC, not only report kind 1.
        EXPECT_EQ(typeid(*node), row.type) << row.quoted;
    }
}

TEST(SceneParser, TransformLinesAreConvertedIntoTheNode)
{
    auto scene = parse(
        R"(*GEOMOBJECT {
	*NODE_NAME "Box"
	*NODE_TM {
		*NODE_NAME "Box"
		*TM_ROW0 1 0 0
		*TM_POS 1 2 3
		*TM_ROTAXIS 0 0 1
		*TM_ROTANGLE 0
		*TM_SCALE 1 2 3
		*TM_SCALEAXIS 0 0 0
		*TM_SCALEAXISANG 0
	}
}
)");
    ASSERT_EQ(scene->top_nodes.size(), 1u);
    MeshNodeC* mesh = static_cast<MeshNodeC*>(scene->top_nodes[0]);
    // File coordinates (x, y, z) become (x, z, -y), so TM_POS 1 2 3 gives the position (1, 3, -2).
    expect_vec3(*mesh->get_position(), 1, 3, -2);
    // Scale swaps y and z without negating either, so TM_SCALE 1 2 3 gives (1, 3, 2).
    expect_vec3(*mesh->get_scale(), 1, 3, 2);
    // No rotation: the TM is the scale followed by the move.
    const Affine3C& tm = *mesh->get_tm();
    expect_vec3(tm.row[0], 1, 0, 0);
    // The diagonal holds the converted scale (1, 3, 2), and row 3 holds the converted position (1,
    // 3, -2).
    expect_vec3(tm.row[1], 0, 3, 0);
    expect_vec3(tm.row[2], 0, 0, 2);
    expect_vec3(tm.row[3], 1, 3, -2);
}

TEST(SceneParser, RotationOfTheTransformIsStoredAsRead)
{
    // A quarter turn about the file's z axis, which is the node's y axis after conversion.
    auto scene = parse(
        R"(*GEOMOBJECT {
	*NODE_NAME "Turn"
	*NODE_TM {
		*TM_ROTAXIS 0 0 1
		*TM_ROTANGLE 1.5707963
		*TM_SCALE 1 1 1
	}
}
)");
    MeshNodeC* mesh = static_cast<MeshNodeC*>(scene->top_nodes[0]);
    // The quaternion holds half the angle: 1.5707963 / 2 is about 0.785398, so y and w are its
    // sine and cosine, each near 0.7071. x and z stay zero because the file's z axis maps onto y.
    const QuatC& q = *mesh->get_rotation();
    EXPECT_NEAR(q.x, 0.0f, 1e-6);
    EXPECT_NEAR(q.y, std::sin(0.785398f), 1e-5);
    EXPECT_NEAR(q.z, 0.0f, 1e-6);
    EXPECT_NEAR(q.w, std::cos(0.785398f), 1e-5);
}

TEST(SceneParser, ChildrenAreMadeRelativeToTheirParent)
{
    // Parent is at file (10, 0, 0). Child is at file (11, 0, 2), which converts to (11, 2, 0).
    // Orphan names a parent that never appears.
    auto scene =
        parse(geom("Parent", "", 10, 0, 0) + geom("Child", "Parent", 11, 0, 2) + geom("Orphan", "Nobody", 3));
    // Child leaves the top list once attached. Orphan's missing parent leaves it at the top, after
    // Parent in reading order.
    EXPECT_EQ(top_names(*scene), (std::vector<std::string>{"Parent", "Orphan"}));
    SceneNodeC* parent = scene->node("Parent");
    ASSERT_EQ(parent->get_child_count(), 1);
    MeshNodeC* child = static_cast<MeshNodeC*>(parent->get_child(0));
    EXPECT_STREQ(child->get_name(), "Child");
    // Relative to the parent, (11, 2, 0) minus (10, 0, 0) gives (1, 2, 0). Dividing scale 1 by
    // scale 1 stays 1.
    expect_vec3(*child->get_position(), 1, 2, 0, 1e-5f);
    expect_vec3(*child->get_scale(), 1, 1, 1, 1e-5f);
    // The node TM stays the world transform.
    expect_vec3(child->get_tm()->row[3], 11, 2, 0, 1e-5f);
    // Orphan keeps its converted file position, (3, 0, 0), unchanged by any parent.
    expect_vec3(*static_cast<MeshNodeC*>(scene->node("Orphan"))->get_position(), 3, 0, 0);
}

TEST(SceneParser, GroupHelperHeadsTheGroup)
{
    // Before is outside the group. Inside group G come Early (naming G before its helper), the G
    // helper, Inside (naming G) and Loose (no parent). After follows outside the braces and still
    // names G.
    auto scene = parse(geom("Before") + "*GROUP \"G\" {\n" + geom("Early", "G") + helper("G") +
                       geom("Inside", "G") + geom("Loose") + "}\n" + geom("After", "G"));
    // "Early" came before the head existed: G is not in the tree yet, so it has no parent.
    EXPECT_EQ(top_names(*scene), (std::vector<std::string>{"Before", "Early", "Loose", "G"}));
    // G comes last among the top nodes, after Loose, even though its helper was read before Inside
    // and Loose.
    SceneNodeC* head = scene->node("G");
    // After lies outside the group's braces but still becomes G's child, found by name. Loose is
    // inside the group but stays at the top because it names no parent.
    ASSERT_EQ(head->get_child_count(), 2);
    EXPECT_STREQ(head->get_child(0)->get_name(), "Inside");
    EXPECT_STREQ(head->get_child(1)->get_name(), "After");
    // Helper kind 1 comes from the default helper class "Dummy".
    EXPECT_EQ(static_cast<MeshNodeC*>(head)->get_helper_kind(), 1);
}

TEST(SceneParser, GroupWithoutItsHelperAttachesByName)
{
    // With no G helper, the group adds no node. A joins Root through its NODE_PARENT name, and B
    // stays at the top.
    auto scene = parse(geom("Root") + "*GROUP \"G\" {\n" + geom("A", "Root") + geom("B") + "}\n");
    EXPECT_EQ(top_names(*scene), (std::vector<std::string>{"Root", "B"}));
    EXPECT_EQ(scene->node("Root")->get_child_count(), 1);
}

TEST(SceneParser, HelperClassesAreCaseSensitive)
{
    struct Row {
        const char* helper_class;
        int kind;
    };
    // Only these exact spellings give a kind. "dummy" differs only in case and "Bone" is not
    // listed, and both give 0.
    const Row rows[] = {{"Dummy", 1},       {"PointHelper", 2}, {"BoxGyzmo", 8},
                        {"SphereGizmo", 9}, {"dummy", 0},       {"Bone", 0}};
    for (const Row& row : rows) {
        auto scene = parse(helper("H", row.helper_class));
        ASSERT_EQ(scene->top_nodes.size(), 1u);
        EXPECT_EQ(static_cast<MeshNodeC*>(scene->top_nodes[0])->get_helper_kind(), row.kind)
            << row.helper_class;
    }
}

TEST(SceneParser, ClosingBraceAtTheTopLevelClosesNothing)
{
    // The two stray "}" lines after One close nothing at the top level, and Two is still read as a
    // new top node.
    auto scene = parse(geom("One") + "}\n}\n" + geom("Two") + "}\n");
    EXPECT_EQ(top_names(*scene), (std::vector<std::string>{"One", "Two"}));
}

TEST(SceneParser, StatementEndsTheBlocksOpenAroundIt)
{
    // A statement ends the skipped block and the object around it, and is read at the top level.
    auto scene = parse("*GEOMOBJECT {\n\t*NODE_NAME \"One\"\n\t*USER_DATA {\n\t\t*ENTRY {\n" + geom("Two"));
    EXPECT_EQ(top_names(*scene), (std::vector<std::string>{"One", "Two"}));
}

TEST(SceneParser, BlankLinesAfterAClosingBraceCloseNothing)
{
    // The line after each block's "}" is blank, and means nothing: the enclosing block (the object, then
    // the whole scene) goes on.
    auto scene = parse(
        R"(*GEOMOBJECT {
	*NODE_NAME "One"
	*NODE_TM {
		*TM_SCALE 1 1 1
	}

	*WIREFRAME_COLOR 1 0.5 0
}

)" + geom("Two"));
    EXPECT_EQ(top_names(*scene), (std::vector<std::string>{"One", "Two"}));
    // The colour line after the blank line still belongs to One, so its green is 0.5.
    const RgbaC wire = static_cast<MeshNodeC*>(scene->node("One"))->get_wire_color();
    EXPECT_FLOAT_EQ(wire.g, 0.5f);
}

TEST(SceneParser, BlankLineAfterANumberLineChangesNothing)
{
    // A blank line between a number line and the closing brace leaves those numbers read: r is 1
    // and g is 0.5.
    auto scene = parse(R"(*GEOMOBJECT {
	*NODE_NAME "One"
	*WIREFRAME_COLOR 1 0.5 0

}
)");
    const RgbaC wire = static_cast<MeshNodeC*>(scene->node("One"))->get_wire_color();
    EXPECT_FLOAT_EQ(wire.r, 1.0f);
    EXPECT_FLOAT_EQ(wire.g, 0.5f);
}

TEST(SceneParser, LfFilesReadAsCrLfFiles)
{
    // The text holds a SCENE block, a parent and child, a helper, two blank lines and a last
    // object, so both readings cover each statement kind used here.
    const std::string text = R"(*SCENE {
	*SCENE_FRAMESPEED 25
}
)" + geom("Parent", "", 1, 2, 3) +
                             geom("Child", "Parent", 4, 5, 6) + helper("H") + "\n\n" + geom("Last");
    // The two parses differ only in parse's third argument, and every later check requires their
    // results to agree.
    auto crlf = parse(text, nullptr, false);
    auto lf = parse(text, nullptr, true);
    ASSERT_TRUE(crlf->ok && lf->ok);
    // Child sits under Parent, so only three names are at the top.
    EXPECT_EQ(top_names(*crlf), (std::vector<std::string>{"Parent", "H", "Last"}));
    EXPECT_EQ(top_names(*lf), top_names(*crlf));
    EXPECT_EQ(lf->frame_speed, 25);
    for (const char* name : {"Parent", "Child", "H", "Last"}) {
        MeshNodeC* a = static_cast<MeshNodeC*>(crlf->node(name));
        MeshNodeC* b = static_cast<MeshNodeC*>(lf->node(name));
        ASSERT_TRUE(a && b) << name;
        // Each node's position must match between the readings, including Child's position made
        // relative to Parent.
        expect_vec3(*b->get_position(), a->get_position()->x, a->get_position()->y, a->get_position()->z);
    }
    // CR alone ends lines too.
    std::string cr = text;
    // Each LF becomes CR, so the text keeps no LF at all.
    for (char& c : cr)
        if (c == '\n') c = '\r';
    auto cr_scene = parse(cr, nullptr, true);
    EXPECT_EQ(top_names(*cr_scene), top_names(*crlf));
}

TEST(SceneParser, Utf16FilesAreRefused)
{
    // crlf gives the CR LF form. Each byte then gets a zero byte after it, making little-endian
    // UTF-16 of the ASCII text, led by the FF FE mark.
    const std::string text = scene_test::crlf(geom("Box"));
    std::string utf16 = "\xFF\xFE";
    for (char c : text) utf16 += std::string(1, c) + '\0';
    auto scene = parse(utf16, nullptr, true);
    EXPECT_FALSE(scene->ok);
    // The error must name UTF-16, and no node may be kept from the refused text.
    EXPECT_NE(scene->error.find("UTF-16"), std::string::npos);
    EXPECT_TRUE(scene->top_nodes.empty());
    // Without the mark as well.
    auto unmarked = parse(utf16.substr(2), nullptr, true);
    EXPECT_FALSE(unmarked->ok);
}

TEST(SceneParser, DeeplyNestedGroupsFailTheImport)
{
    std::string text;
    // The text is nothing but kMaxGroupDepth + 1 unclosed group openings; one past the limit fails
    // the whole import.
    for (int i = 0; i < SceneParserC::kMaxGroupDepth + 1; ++i) text += "*GROUP \"g\" {\n";
    auto scene = parse(text);
    EXPECT_FALSE(scene->ok);
    std::string fine;
    // Twenty nested groups, left open and ended by the file, import with an object inside. This
    // passes only while kMaxGroupDepth is at least 20.
    for (int i = 0; i < 20; ++i) fine += "*GROUP \"g\" {\n";
    fine += geom("Deep");
    EXPECT_TRUE(parse(fine)->ok);
}

TEST(SceneParser, NodeTreesNestNoDeeperThanTheLimit)
{
    // chain(depth) writes n0 and then n1 to n<depth>, each naming the one before as its parent.
    // For example, chain(2) is n0, then n1 under n0, then n2 under n1: two levels below the root.
    auto chain = [](int depth) {
        std::string text = geom("n0");
        for (int i = 1; i <= depth; ++i) text += geom("n" + std::to_string(i), "n" + std::to_string(i - 1));
        return text;
    };
    // Exactly kMaxSceneTreeDepth levels below n0 pass. One more fails with an error mentioning
    // "nested".
    auto deepest = parse(chain(kMaxSceneTreeDepth));
    EXPECT_TRUE(deepest->ok) << deepest->error;
    auto deeper = parse(chain(kMaxSceneTreeDepth + 1));
    EXPECT_FALSE(deeper->ok);
    EXPECT_NE(deeper->error.find("nested"), std::string::npos);
    // A very deep chain is refused and deleted without exhausting the stack.
    EXPECT_FALSE(parse(chain(3000))->ok);
}

std::string material(const std::string& body)
{
    // One MATERIAL 0 block: its name and diffuse come first, then the body lines, then the
    // tab-indented closing brace. Every block reuses index 0, and the list keeps the blocks in
    // reading order.
    return R"(	*MATERIAL 0 {
		*MATERIAL_NAME "m"
		*MATERIAL_DIFFUSE 0.5 0.5 0.5
)" + body + "\t}\n";
}

TEST(SceneParser, ShineStrengthScalesTheSpecularColourClamped)
{
    struct Row {
        const char* strength;
        float factor;
    };
    // A line without its number leaves the colour as it was; a blank line after the line changes nothing.
    const Row rows[] = {{"2.5", 1.0f}, {"-1", 0.0f}, {"0.5", 0.5f}, {"", 1.0f}, {"0.5\n", 0.5f}};
    for (const Row& row : rows) {
        auto scene = parse(R"(*MATERIAL_LIST {
	*MATERIAL_COUNT 1
)" +
                           material(filled(R"(		*MATERIAL_SHINE 0.25
		*MATERIAL_SHINESTRENGTH <strength>
)",
                                           {{"strength", row.strength}})) +
                           "}\n");
        ASSERT_EQ(scene->materials.size(), 1u);
        const MaterialC* m = scene->materials[0];
        // Red and alpha both equal the factor, so the specular colour before scaling is 1 in both
        // channels.
        EXPECT_FLOAT_EQ(m->specular.r, row.factor) << row.strength;
        EXPECT_FLOAT_EQ(m->specular.a, row.factor) << row.strength;
        EXPECT_FLOAT_EQ(scene->materials[0]->get_shine(), 0.25f);
        // The static colour lines are not read.
        EXPECT_FLOAT_EQ(m->diffuse.r, 1.0f);
    }
}

// File-scope text that capture_debug appends to. The texture test clears it before installing the
// sink.
std::string debug_text;
void capture_debug(const char* text) { debug_text += text; }

TEST(SceneParser, MaterialsRequestTheirTexturesThroughTheHost)
{
    scene_test::RecordingHostC host;
    // The host refuses this name, so the fourth material gets no texture.
    host.refused = {"maps/missing.png"};
    debug_text.clear();
    set_debug_sink(capture_debug);
    auto scene = parse(R"(*MATERIAL_LIST {
	*MATERIAL_COUNT 4
)" + material(R"(		*MAP_DIFFUSE {
			*BITMAP "maps/first.png"
			*BITMAP "maps/rock!x!ovt.png"
		}
)") + material(R"(		*MAP_DIFFUSE {
			*BITMAP "maps/rock.png"
		}
)") + material("") + material(R"(		*MAP_DIFFUSE {
			*BITMAP "maps/missing.png"
		}
)") + "}\n",
                       &host);
    // The sink is reset right after parsing, before any ASSERT can return early, so capture_debug
    // never stays installed for later tests.
    set_debug_sink(nullptr);
    ASSERT_EQ(scene->materials.size(), 4u);
    // There is one request per material, in order. The first material's last BITMAP,
    // "maps/rock!x!ovt.png", becomes a request for "maps/rock.ovt", and the material with no map
    // requests "".
    EXPECT_EQ(host.requests,
              (std::vector<std::string>{"maps/rock.ovt", "maps/rock.png", "", "maps/missing.png"}));
    // The texture is the handle the host returned, while diffuse_bitmap_name keeps the name as it
    // was written.
    EXPECT_EQ(scene->materials[0]->get_texture(), host.handles["maps/rock.ovt"]);
    EXPECT_EQ(scene->materials[0]->diffuse_bitmap_name, "maps/rock!x!ovt.png");
    EXPECT_EQ(scene->materials[3]->get_texture(), nullptr);
    // The refused request leaves a null texture and writes this line to the debug sink.
    EXPECT_NE(debug_text.find("NO texture HANDLE!!!\n"), std::string::npos);
    // Without a host nothing is requested.
    EXPECT_EQ(parse(R"(*MATERIAL_LIST {
	*MATERIAL_COUNT 1
)" + material("") + "}\n")
                  ->materials[0]
                  ->get_texture(),
              nullptr);
}

TEST(SceneParser, MaterialCountNeverOutrunsTheFile)
{
    // A count of two billion with only one material block must still import and give at most three
    // entries. The next parse shows that a negative count gives none.
    auto scene = parse(R"(*MATERIAL_LIST {
	*MATERIAL_COUNT 2000000000
)" + material("") + "}\n");
    EXPECT_TRUE(scene->ok);
    EXPECT_LE(scene->materials.size(), 3u);
    EXPECT_TRUE(parse(R"(*MATERIAL_LIST {
	*MATERIAL_COUNT -5
}
)")
                    ->materials.empty());
}

TEST(SceneParser, MaterialReferencesOutsideTheListKeepIndexZero)
{
    const std::string materials =
        R"(*MATERIAL_LIST {
	*MATERIAL_COUNT 3
)" + material("") +
        material("") + material("") + "}\n";
    struct Row {
        const char* ref;
        int index;
    };
    // For three materials only 0 to 2 are valid, so 5, -1 and 3 (one past the end) all leave the
    // default index 0.
    const Row rows[] = {{"2", 2}, {"5", 0}, {"-1", 0}, {"3", 0}};
    for (const Row& row : rows) {
        auto scene = parse(materials + filled(R"(*GEOMOBJECT {
	*NODE_NAME "M"
	*MATERIAL_REF <ref>
}
)",
                                              {{"ref", row.ref}}));
        EXPECT_EQ(static_cast<MeshNodeC*>(scene->top_nodes[0])->get_material_index(), row.index) << row.ref;
    }
}

TEST(SceneParser, LightsTakeTheirOwnTransformNotTheTargets)
{
    // Of the two NODE_TM blocks, the one named "Sun" sets the light's position and "Sun.Target" at
    // 9 9 9 does not. The empty CUSTOM_ATTRIBUTES block must not disturb the light.
    auto scene = parse(
        R"(*LIGHTOBJECT {
	*NODE_NAME "Sun"
	*NODE_TM {
		*NODE_NAME "Sun"
		*TM_POS 1 2 3
	}
	*NODE_TM {
		*NODE_NAME "Sun.Target"
		*TM_POS 9 9 9
	}
	*LIGHT_SETTINGS {
		*LIGHT_COLOR 1 0.5 0.25
		*LIGHT_INTENS 2
	}
	*CUSTOM_ATTRIBUTES {
	}
}
)");
    ASSERT_EQ(scene->lights.size(), 1u);
    LightNodeC* light = scene->lights[0];
    EXPECT_STREQ(light->get_name(), "Sun");
    // The light's own TM converts file (1, 2, 3) to (1, 3, -2).
    expect_vec3(*light->get_position(), 1, 3, -2);
    EXPECT_FLOAT_EQ(light->get_color()->b, 0.25f);
    EXPECT_FLOAT_EQ(light->get_intensity(), 2.0f);
    // Lights go only to scene->lights and never into the node tree.
    EXPECT_TRUE(scene->top_nodes.empty());
}

TEST(SceneParser, CamerasFollowTheirParentAndGetACameraNode)
{
    // Rig is at (10, 0, 0). The camera is at file (12, 0, 1), which converts to (12, 1, 0), and
    // its target is at (15, 0, 0).
    auto scene = parse(geom("Rig", "", 10, 0, 0) +
                       R"(*CAMERAOBJECT {
	*NODE_NAME "Cam"
	*NODE_PARENT "Rig"
	*NODE_TM {
		*NODE_NAME "Cam"
		*TM_POS 12 0 1
	}
	*NODE_TM {
		*NODE_NAME "Cam.Target"
		*TM_POS 15 0 0
	}
	*CAMERA_SETTINGS {
		*TIMEVALUE 0
		*CAMERA_NEAR 0.5
		*CAMERA_FAR 500
		*CAMERA_FOV 0.75
	}
}
)");
    ASSERT_EQ(scene->cameras.size(), 1u);
    CameraObjectC* camera = scene->cameras[0];
    // Both are relative to Rig: (12, 1, 0) minus (10, 0, 0) gives (2, 1, 0), and (15, 0, 0) minus
    // (10, 0, 0) gives (5, 0, 0).
    expect_vec3(*camera->get_position(), 2, 1, 0, 1e-5f);
    expect_vec3(*camera->get_target(), 5, 0, 0, 1e-5f);
    EXPECT_FLOAT_EQ(camera->get_near(), 0.5f);
    EXPECT_FLOAT_EQ(camera->get_far(), 500.0f);
    EXPECT_FLOAT_EQ(camera->get_fov(), 0.75f);
    SceneNodeC* rig = scene->node("Rig");
    ASSERT_EQ(rig->get_child_count(), 1);
    // The tree holds a HelperObjectC for the camera under Rig. Its camera index 0 points into
    // scene->cameras, and its TM keeps the world position (12, 1, 0).
    HelperObjectC* camera_node = dynamic_cast<HelperObjectC*>(rig->get_child(0));
    ASSERT_TRUE(camera_node);
    EXPECT_STREQ(camera_node->get_name(), "Cam");
    EXPECT_EQ(camera_node->get_camera_index(), 0);
    expect_vec3(camera_node->get_tm()->row[3], 12, 1, 0, 1e-5f);
}

}  // namespace
