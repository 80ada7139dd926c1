// The scene importer: importing files, numbering, references, timing, info text, the reload question of
// a re-import, and saving and loading the scene in a document.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "host/scratch_file.h"
#include "kit/tests/chunk_bytes.h"
#include "kit/float_param.h"
#include "kit/time_base.h"
#include "plugins/orv/module/orv_class_ids.h"
#include "plugins/orv/import/scene_importer.h"
#include "plugins/orv/import/scene_module_state.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/scene_reload_question.h"
#include "plugins/orv/import/scene_tree_limits.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"

using scene_test::expect_vec3;
using scene_test::filled;

namespace {

// A geometry object without geometry, optionally below a parent, with extra lines at the end of its block.
std::string geom(const std::string& name, const std::string& parent = "", const std::string& extra = "")
{
    // Every node gets the same transform with position 1 2 3. For example, geom("B", "A") adds a
    // "\t*NODE_PARENT \"A\"" line after the name, and an empty parent adds none. extra lands just
    // before the closing brace, so it must end with its own line end.
    return filled(R"(*GEOMOBJECT {
	*NODE_NAME "<name>"<parent_line>
	*NODE_TM {
		*TM_POS 1 2 3
		*TM_SCALE 1 1 1
	}
<extra>}
)",
                  {{"name", name},
                   {"parent_line", parent.empty() ? "" : "\n\t*NODE_PARENT \"" + parent + "\""},
                   {"extra", extra}});
}

// One custom attribute named "level". std::to_string writes 1 as "1.000000", which is the value
// level_of reads back.
std::string attribute(float value)
{
    return filled(R"(	*CUSTOM_ATTRIBUTES {
		*CA_NAME "level" {
			*CA_VALUE <value>
		}
	}
)",
                  {{"value", std::to_string(value)}});
}

// A scene file written to a scratch file.
class SceneFileC {
public:
    explicit SceneFileC(const std::string& text) : file_("scene_importer_test") { write(text); }
    void write(const std::string& text) const
    {
        // Written in CR LF form. A failed ASSERT here returns only from write, not from the
        // calling test.
        const std::string bytes = scene_test::crlf(text);
        ASSERT_TRUE(file_.write_bytes(std::vector<unsigned char>(bytes.begin(), bytes.end())));
    }
    const char* path() const { return file_.path(); }

private:
    ScratchFileC file_;
};

// Two trees: A with children A1 and A2, and B above B1 above B11, six nodes in all. The scene has
// frame speed 30, 160 ticks per frame, and frames 0 to 100.
const std::string kTwoTrees =
    R"(*SCENE {
	*SCENE_FIRSTFRAME 0
	*SCENE_LASTFRAME 100
	*SCENE_FRAMESPEED 30
	*SCENE_TICKSPERFRAME 160
}
)" + geom("A") +
    geom("A1", "A") + geom("A2", "A") + geom("B") + geom("B1", "B") + geom("B11", "B1");

// Indices run in pre-order across the top nodes: A 0, A1 1, A2 2, then B 3, B1 4, B11 5.
TEST(SceneImporter, ImportNumbersTheNodesDepthFirst)
{
    SceneFileC file(kTwoTrees);
    SceneImporterC importer;
    ASSERT_TRUE(importer.load_file(file.path(), nullptr));
    EXPECT_STREQ(importer.get_file_name(), file.path());
    ASSERT_EQ(importer.get_top_node_count(), 2u);
    SceneNodeC* a = importer.get_top_node(0);
    SceneNodeC* b = importer.get_top_node(1);
    EXPECT_EQ(a->get_index(), 0);
    EXPECT_EQ(a->get_child(0)->get_index(), 1);
    EXPECT_EQ(a->get_child(1)->get_index(), 2);
    EXPECT_EQ(b->get_index(), 3);
    EXPECT_EQ(b->get_child(0)->get_index(), 4);
    EXPECT_EQ(b->get_child(0)->get_child(0)->get_index(), 5);
    EXPECT_STREQ(importer.get_info(), "2 meshes, 0 cameras, 0 materials, 0 lights");
    int speed, per_frame, first, last;
    importer.get_timing(&speed, &per_frame, &first, &last);
    EXPECT_EQ(speed, 30);
    EXPECT_EQ(per_frame, 160);
    EXPECT_EQ(last, 100);
    TimeBaseC time_base(120, 4, 2);
    EXPECT_EQ(importer.get_duration(&time_base), 6826);
    EXPECT_EQ(importer.get_first_frame(0), 0.0);
    EXPECT_EQ(importer.get_last_frame(0), 100.0);
}

// An importer that loaded nothing: an empty file name, and null for each out-of-range index asked.
// Those indices are one past the count, uint32_t(-1), 0 on an empty list and -1.
TEST(SceneImporter, IdentityAndGetters)
{
    SceneImporterC importer;
    EXPECT_EQ(importer.get_class_uid(), kSceneImporterUid);
    EXPECT_EQ(importer.get_class_family().value, uint32_t(kFamilyImportable));
    EXPECT_STREQ(importer.get_class_name(), "ORV 3D Scene");
    EXPECT_EQ(importer.get_default_effect_uid(), ClassUidC(0x0B492400, 0x52474F00));
    EXPECT_STREQ(importer.get_file_name(), "");
    EXPECT_EQ(importer.get_top_node(importer.get_top_node_count()), nullptr);
    EXPECT_EQ(importer.get_camera(uint32_t(-1)), nullptr);
    EXPECT_EQ(importer.get_material(0), nullptr);
    EXPECT_EQ(importer.get_light(0), nullptr);
    EXPECT_EQ(importer.get_object(-1), nullptr);
    TimeBaseC zero_speed(120, 4, 2);
    // With nothing loaded, the duration for this time base is 0.
    EXPECT_EQ(importer.get_duration(&zero_speed), 0);
}

// Both the missing file and the UTF-16 file fail after kTwoTrees has loaded, and neither may
// replace the loaded scene or its file name.
TEST(SceneImporter, FailedImportsLeaveTheSceneAsItWas)
{
    SceneFileC file(kTwoTrees);
    SceneImporterC importer;
    ASSERT_TRUE(importer.load_file(file.path(), nullptr));
    EXPECT_FALSE(importer.load_file("no/such/scene.orv", nullptr));
    // A little-endian byte-order mark, then each byte of the CR LF text followed by a NUL: the
    // text as UTF-16.
    std::string utf16 = "\xFF\xFE";
    for (char c : scene_test::crlf(geom("X"))) utf16 += std::string(1, c) + '\0';
    ScratchFileC wide("scene_importer_wide");
    ASSERT_TRUE(wide.write_bytes(std::vector<unsigned char>(utf16.begin(), utf16.end())));
    // Recording starts after the missing-file load, so only boxes from the UTF-16 load are
    // counted: exactly one, naming UTF-16.
    BoxRecorderC boxes;
    EXPECT_FALSE(importer.load_file(wide.path(), nullptr));
    EXPECT_NE(importer.last_error().find("UTF-16"), std::string::npos);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].second.find("UTF-16"), std::string::npos);
    EXPECT_EQ(importer.get_top_node_count(), 2u);
    EXPECT_STREQ(importer.get_file_name(), file.path());
}

// B sits below A, and all three meshes reference material 0 with its one bitmap. The result is one
// object per mesh, all the same handle, because the host gives one handle per name.
TEST(SceneImporter, TexturesAreListedOncePerMeshThatUsesThem)
{
    const std::string text =
        R"(*MATERIAL_LIST {
	*MATERIAL_COUNT 1
	*MATERIAL 0 {
		*MAP_DIFFUSE {
			*BITMAP "rock.png"
		}
	}
}
)" + geom("A", "", "\t*MATERIAL_REF 0\n") +
        geom("B", "A", "\t*MATERIAL_REF 0\n") + geom("C", "", "\t*MATERIAL_REF 0\n");
    SceneFileC file(text);
    scene_test::RecordingHostC host;
    SceneImporterC importer;
    ASSERT_TRUE(importer.load_file(file.path(), &host));
    ASSERT_EQ(importer.get_object_count(), 3);
    // If the texture was never requested, operator[] yields null here and every comparison fails.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(importer.get_object(i), host.handles["rock.png"]);
    EXPECT_EQ(importer.get_object(3), nullptr);
}

// The reload question's answers, as a test gives them.
int g_answer = -1;
// g_answer is what the hook returns, g_box is what it writes to the do-not-ask flag, and g_asked
// counts its calls.
int g_box = 0;
int g_asked = 0;
int answer_question(int* do_not_ask)
{
    ++g_asked;
    *do_not_ask = g_box;
    return g_answer;
}

// Installs the hook with a row's answers and resets the call count. The destructor removes the
// hook, so loads after the scope never reach answer_question.
struct QuestionHookC {
    QuestionHookC(int answer, int box)
    {
        g_answer = answer;
        g_box = box;
        g_asked = 0;
        set_reload_question_hook(answer_question);
    }
    ~QuestionHookC() { set_reload_question_hook(nullptr); }
};

// Returns -1 when no node has the name or that node has no attributes. Otherwise returns the first
// attribute's value at time 0, read as a FloatParamC.
float level_of(SceneImporterC& importer, const char* name)
{
    SceneNodeC* node = nullptr;
    for (uint32_t i = 0; !node && i < importer.get_top_node_count(); ++i)
        node = find_node_in_tree(name, importer.get_top_node(i));
    if (!node || node->get_custom_attribute_count() == 0) return -1.0f;
    float value = 0;
    static_cast<FloatParamC*>(node->get_custom_attribute(0))->get_value(0, &value);
    return value;
}

// Each row re-imports a changed file. Answer 1 keeps the file's attributes (A's level becomes 2),
// and answer 2 keeps the document's (level stays 1). -1 also keeps the document's. Box 1
// additionally stores the answer in reload_answer.
TEST(SceneImporter, ReloadQuestionDecidesWhichAttributesStay)
{
    struct Row {
        const char* name;
        int answer;
        int box;
        float kept;  // the level of "A" after the re-import
        int stored;  // reload_answer afterwards
    };
    const Row rows[] = {
        {"Yes: the file's attributes", 1, 0, 2.0f, -1},
        {"Yes, do not ask again", 1, 1, 2.0f, 1},
        {"No: the document's attributes", 2, 0, 1.0f, -1},
        {"No, do not ask again", 2, 1, 1.0f, 2},
        {"no dialog", -1, 0, 1.0f, -1},
    };
    for (const Row& row : rows) {
        // Made inside the loop so each row starts with the flag set and reload_answer put back.
        // Without it, an answer stored by one row would skip the question in the next.
        scene_test::ModuleStateGuardC state;
        SceneFileC file(geom("A", "", attribute(1)) + geom("Plain"));
        SceneImporterC importer;
        {
            QuestionHookC hook(row.answer, row.box);
            ASSERT_TRUE(importer.load_file(file.path(), nullptr));
            EXPECT_EQ(g_asked, 0) << "first import: " << row.name;
        }
        // A and Plain are already in the document and New is not. Plain had no attribute before
        // and has one now.
        file.write(geom("A", "", attribute(2)) + geom("Plain", "", attribute(5)) +
                   geom("New", "", attribute(7)));
        QuestionHookC hook(row.answer, row.box);
        ASSERT_TRUE(importer.load_file(file.path(), nullptr));
        EXPECT_EQ(g_asked, 1) << row.name;
        EXPECT_FLOAT_EQ(level_of(importer, "A"), row.kept) << row.name;
        // A node without a namesake keeps the file's attributes; a namesake without attributes in the
        // document takes none when the document's are kept.
        EXPECT_FLOAT_EQ(level_of(importer, "New"), 7.0f) << row.name;
        EXPECT_FLOAT_EQ(level_of(importer, "Plain"), row.kept == 2.0f ? 5.0f : -1.0f) << row.name;
        EXPECT_EQ(reload_answer, row.stored) << row.name;
        // A remembered answer is used without asking.
        ASSERT_TRUE(importer.load_file(file.path(), nullptr));
        EXPECT_EQ(g_asked, row.stored == -1 ? 2 : 1) << row.name;
    }
}

// Loading the saved chunks must rebuild the same tree, materials, counts, timing and info. The
// node written as "billboard->Stars" is expected back under the name "Stars" as a BillboardMeshC.
TEST(SceneImporter, SavedScenesLoadWithTheSameTree)
{
    const std::string text = kTwoTrees +
                             R"(*MATERIAL_LIST {
	*MATERIAL_COUNT 1
	*MATERIAL 0 {
		*MATERIAL_SHINE 0.5
	}
}
)" +
                             R"(*CAMERAOBJECT {
	*NODE_NAME "Cam"
	*NODE_PARENT "B1"
	*NODE_TM {
		*TM_POS 0 0 9
	}
}
)" +
                             R"(*LIGHTOBJECT {
	*NODE_NAME "Sun"
	*NODE_TM {
		*TM_POS 1 1 1
	}
}
)" + geom("billboard->Stars", "A", attribute(3));
    SceneFileC file(text);
    SceneImporterC importer;
    BoxRecorderC boxes;
    ASSERT_TRUE(importer.load_file(file.path(), nullptr));
    int result = -1;
    const chunk_test::Bytes body = chunk_test::saved_body(importer, &result);
    SceneImporterC loaded;
    ASSERT_TRUE(chunk_ok(chunk_test::load_body(loaded, body)));
    EXPECT_STREQ(loaded.get_file_name(), file.path());
    EXPECT_STREQ(loaded.get_info(), importer.get_info());
    ASSERT_EQ(loaded.get_camera_count(), 1u);
    ASSERT_EQ(loaded.get_light_count(), 1u);
    ASSERT_EQ(loaded.get_material_count(), 1u);
    EXPECT_FLOAT_EQ(loaded.get_material(0)->get_shine(), 0.5f);
    int timing[4], loaded_timing[4];
    importer.get_timing(&timing[0], &timing[1], &timing[2], &timing[3]);
    loaded.get_timing(&loaded_timing[0], &loaded_timing[1], &loaded_timing[2], &loaded_timing[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded_timing[i], timing[i]);

    // Node by node, in pre-order: name, index, type, kind, child count, position.
    std::vector<SceneNodeC*> before, after;
    // A std::function lets the lambda call itself through the captured reference. Pre-order keeps
    // both lists comparable index by index.
    std::function<void(SceneNodeC*, std::vector<SceneNodeC*>&)> flatten = [&](SceneNodeC* n,
                                                                              std::vector<SceneNodeC*>& out) {
        out.push_back(n);
        for (int c = 0; c < n->get_child_count(); ++c) flatten(n->get_child(c), out);
    };
    for (uint32_t i = 0; i < importer.get_top_node_count(); ++i) flatten(importer.get_top_node(i), before);
    for (uint32_t i = 0; i < loaded.get_top_node_count(); ++i) flatten(loaded.get_top_node(i), after);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(before.size(), 8u);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_STREQ(after[i]->get_name(), before[i]->get_name());
        EXPECT_EQ(after[i]->get_index(), before[i]->get_index());
        EXPECT_EQ(after[i]->get_type(), before[i]->get_type());
        EXPECT_EQ(after[i]->get_object_kind(), before[i]->get_object_kind());
        EXPECT_EQ(after[i]->get_child_count(), before[i]->get_child_count());
        EXPECT_EQ(after[i]->get_custom_attribute_count(), before[i]->get_custom_attribute_count());
        // Only nodes of type 0x1000 are cast to MeshNodeC and compared by position.
        if (before[i]->get_type() == 0x1000) {
            const Vec3C& p = *static_cast<MeshNodeC*>(before[i])->get_position();
            expect_vec3(*static_cast<MeshNodeC*>(after[i])->get_position(), p.x, p.y, p.z);
        }
    }
    EXPECT_TRUE(dynamic_cast<BillboardMeshC*>(find_node_in_tree("Stars", loaded.get_top_node(0))));
}

// Hand-built chunk bodies. In each node chunk, the first i32 is the parent index and the second is
// the node's own index. Parent -1 gives a top node, and parent 42 names no node, so it also
// becomes a top node. Parent 0 puts index 2 under node 0. The chunk written with 1 instead of 2
// has no leading byte. The trailing 0x9999 chunk does not stop the load from succeeding.
TEST(SceneImporter, NodeChunksWithAnUnknownParentBecomeTopNodes)
{
    using chunk_test::Layout;
    const Layout node_base =
        Layout().chunk(0x1000, 1, Layout().chunk(0x1000, 2, Layout().str("Lost").str("").u8(0)));
    const Layout body = Layout()
                            .chunk(0x2000, 2, Layout().u8(0).i32(-1).i32(0).append(node_base))
                            .chunk(0x2000, 2, Layout().u8(0).i32(42).i32(1).append(node_base))
                            .chunk(0x2000, 1, Layout().i32(0).i32(2).append(node_base))
                            .chunk(0x9999, 1, Layout().u32(7));
    SceneImporterC importer;
    ASSERT_TRUE(chunk_ok(chunk_test::load_body(importer, body.bytes())));
    ASSERT_EQ(importer.get_top_node_count(), 2u);
    EXPECT_EQ(importer.get_top_node(1)->get_index(), 1);
    ASSERT_EQ(importer.get_top_node(0)->get_child_count(), 1);
    EXPECT_EQ(importer.get_top_node(0)->get_child(0)->get_index(), 2);
    // Parents deeper than any import nests them: the load is refused as damaged.
    Layout chain;
    // Builds kMaxSceneTreeDepth + 2 nodes, each below the one before.
    for (int i = 0; i <= kMaxSceneTreeDepth + 1; ++i)
        chain.chunk(0x2000, 2, Layout().u8(0).i32(i - 1).i32(i).append(node_base));
    SceneImporterC deep;
    EXPECT_EQ(chunk_test::load_body(deep, chain.bytes()), kChunkReadError);
    // A chunk cut short ends the load with the reader's code; what was read stays.
    const Layout cut = Layout().chunk(0x2000, 2, Layout().u8(0).i32(-1));
    SceneImporterC short_read;
    EXPECT_FALSE(chunk_ok(chunk_test::load_body(short_read, cut.bytes())));
}

}  // namespace
