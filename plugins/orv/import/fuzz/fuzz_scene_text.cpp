// libFuzzer target: the scene parser over arbitrary scene text, with an import host that hands out a file
// handle for every other request; the objects it builds are checked, evaluated, re-imported over and
// deleted. The same text with a line without a token after each of its lines, without the closing braces
// before its statements and at its end, or with a closing brace more before each of them and at its end,
// must import exactly as it does: a difference is a finding too, since a scene that quietly loses what
// follows such a line or brace crashes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "kit/debug_output.h"
#include "kit/import_host.h"
#include "host/player_objects.h"
#include "kit/contracts/file_handle.h"
#include "plugins/orv/module/orv_message_box.h"
#include "plugins/orv/import/scene_module_state.h"
#include "plugins/orv/import/scene_parser.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/tests/scene_summary.h"
#include "plugins/orv/import/tests/scene_text_blank_lines.h"
#include "plugins/orv/import/tests/scene_text_braces.h"

namespace {

class FuzzHostC : public ImportHostI {
public:
    ~FuzzHostC() override
    {
        for (FileHandleC* handle : handles_) delete handle;
    }
    FileHandleC* request_file(const char* path, ClassFamilyC, ClassUidC) override
    {
        requests.push_back(path);
        // Every other request fails, so both outcomes are reached.
        if ((count_++ & 1) != 0) return nullptr;
        handles_.push_back(make_file_handle().release());
        return handles_.back();
    }

    std::vector<std::string> requests;

private:
    int count_ = 0;
    std::vector<FileHandleC*> handles_;
};

void quiet_box(const char*, const char*) {}
void quiet_trace(const char*) {}

// The text in another form imports as the text did (a form that changed nothing is not imported again).
void check_form(const char* form, const std::string& text, const std::string& original,
                const std::vector<std::string>& expected)
{
    if (text == original) return;
    FuzzHostC host;
    SceneParserC parser;
    const bool ok = parser.parse_memory(text.data(), text.size(), &host);
    const SceneContentsC scene = parser.take_contents();
    const std::string difference = scene_test::first_difference(
        expected, scene_test::describe_import(ok, parser.error(), scene, host.requests));
    if (!difference.empty()) std::fprintf(stderr, "%s, %s\n", form, difference.c_str());
    FUZZ_CHECK(difference.empty());
}

// With a line without a token after each line (in a form a byte of the input picks), and with closing braces
// taken out or put in before the statements that no group can be open around, and at the end; where the
// lines and braces go, and why that keeps the text's meaning, is the forms' own rule.
void check_forms(const uint8_t* data, size_t size, const std::vector<std::string>& expected)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string line = scene_test::line_without_token(size ? data[size / 2] : 0);
    check_form("with lines without a token", scene_test::with_line_after_each_line(text, line), text,
               expected);
    const scene_test::GroupScopeC scope = scene_test::GroupScopeC::before_first_group;
    check_form("without closing braces", scene_test::without_closing_braces(text, scope), text, expected);
    check_form("with extra closing braces", scene_test::with_extra_closing_braces(text, scope), text,
               expected);
}

void check_tree(SceneNodeC* node, int depth)
{
    FUZZ_CHECK(node != nullptr);
    FUZZ_CHECK(depth < 100000);
    if (node->get_type() == 0x1000) {
        MeshNodeC* mesh = static_cast<MeshNodeC*>(node);
        // A mesh the parser kept built has only indices inside its lists.
        for (int i = 0; i < mesh->get_face_index_count(); ++i)
            FUZZ_CHECK(mesh->get_face_index(i) >= 0 && mesh->get_face_index(i) < mesh->get_vertex_count());
        mesh->evaluate(160, 0);
    }
    for (int c = 0; c < node->get_child_count(); ++c) check_tree(node->get_child(c), depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    set_orv_message_box_sink(quiet_box);
    set_debug_sink(quiet_trace);
    scene_player_present = size & 1;
    FuzzHostC host;
    SceneParserC parser;
    const bool ok = parser.parse_memory(data, size, &host);
    const SceneContentsC scene = parser.take_contents();
    check_forms(data, size, scene_test::describe_import(ok, parser.error(), scene, host.requests));
    if (!ok)
        FUZZ_CHECK(scene.top_nodes.empty() && scene.cameras.empty() && scene.lights.empty() &&
                   scene.materials.empty());
    for (SceneNodeC* node : scene.top_nodes) check_tree(node, 0);
    // A re-import of the same text keeping the first scene's custom attributes.
    if (ok) {
        SceneParserC again;
        FUZZ_CHECK(again.parse_memory(data, size, &host));
        again.copy_ca_tracks_list(scene.top_nodes);
    }
    for (CameraObjectC* camera : scene.cameras) camera->evaluate(160, 0);
    for (MaterialC* material : scene.materials)
        if (material) material->evaluate(160);
    return 0;
}
