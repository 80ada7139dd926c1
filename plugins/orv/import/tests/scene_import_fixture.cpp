// Test support for scene import.
#include "plugins/orv/import/tests/scene_import_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/player_objects.h"
#include "kit/contracts/file_handle.h"
#include "plugins/orv/import/scene_module_state.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/tests/scene_summary.h"

namespace scene_test {

// Inserts a CR before every LF, so "a\nb\n" becomes "a\r\nb\r\n". CRs already in the text are
// copied unchanged, so an existing "\r\n" comes out as "\r\r\n".
std::string crlf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

const LineEndFormC kLineEndForms[3] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};

// Swaps each "\n" for the form's end and copies every other byte, CRs included; with the CR form,
// "a\nb" becomes "a\rb".
std::string in_form(const std::string& text, const LineEndFormC& form)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += form.end;
        else
            out += c;
    }
    return out;
}

// Scans '<'...'>' pairs left to right and copies the text between them verbatim, so "x<a>y" with
// {"a","1"} gives "x1y". Values go straight to the output and are never rescanned, and the first
// table entry whose name matches wins.
std::string filled(const std::string& text, std::initializer_list<std::pair<const char*, std::string>> values)
{
    std::string out;
    size_t at = 0;
    for (size_t open; (open = text.find('<', at)) != std::string::npos;) {
        const size_t close = text.find('>', open);
        // A '<' with no later '>' ends the scan; it and everything after it are copied by the
        // final append.
        if (close == std::string::npos) break;
        const std::string name = text.substr(open + 1, close - open - 1);
        const auto entry =
            std::find_if(values.begin(), values.end(),
                         [&](const std::pair<const char*, std::string>& v) { return name == v.first; });
        out.append(text, at, open - at);
        if (entry == values.end()) {
            ADD_FAILURE() << "no value for <" << name << "> in the scene template";
            // The placeholder stays in the output so the rest of the template still fills.
            out.append(text, open, close + 1 - open);
        } else {
            out += entry->second;
        }
        at = close + 1;
    }
    return out + text.substr(at);
}

// Handles are deleted here in the body, before the images member they point into is destroyed.
RecordingHostC::~RecordingHostC()
{
    for (auto& entry : handles) delete entry.second;
}

// Every call is recorded first, refused and repeated names included. The first request for a path
// makes a handle carrying a new ImageStandInC, and later requests return that same handle. So
// three meshes using "rock.png" give three requests and one handle. family and uid are not looked
// at.
FileHandleC* RecordingHostC::request_file(const char* path, ClassFamilyC, ClassUidC)
{
    requests.push_back(path);
    for (const std::string& name : refused)
        if (name == path) return nullptr;
    FileHandleC*& handle = handles[path];
    if (!handle) {
        handle = make_file_handle().release();
        images.emplace_back(new ImageStandInC());
        handle->set_importable(images.back().get());
    }
    return handle;
}

SceneNodeC* ParsedSceneC::node(const std::string& name) const
{
    for (SceneNodeC* top : top_nodes)
        if (SceneNodeC* hit = find_node_in_tree(name.c_str(), top)) return hit;
    return nullptr;
}

// The contents are taken whether or not the parse succeeded. Assigning through the SceneContentsC
// base replaces only that part and leaves ok and error as set.
std::unique_ptr<ParsedSceneC> parse(const std::string& text, ImportHostI* host, bool lf)
{
    std::unique_ptr<ParsedSceneC> scene(new ParsedSceneC());
    // bytes must live until parse_memory returns, since that call gets only a pointer and a size.
    const std::string bytes = lf ? text : crlf(text);
    SceneParserC parser;
    scene->ok = parser.parse_memory(bytes.data(), bytes.size(), host);
    scene->error = parser.error();
    static_cast<SceneContentsC&>(*scene) = parser.take_contents();
    return scene;
}

// lf is true, so the bytes are parsed exactly as given, whatever their line ends. The host's
// requests join the description, so texture requests are compared as well.
std::vector<std::string> described_import(const std::string& bytes)
{
    RecordingHostC host;
    auto scene = parse(bytes, &host, true);
    return describe_import(scene->ok, scene->error, *scene, host.requests);
}

ModuleStateGuardC::ModuleStateGuardC(bool player_present)
    : present_(scene_player_present), answer_(reload_answer)
{
    scene_player_present = player_present ? 1 : 0;
}

// The time base is not saved; it is reset to the TimeBaseC defaults.
ModuleStateGuardC::~ModuleStateGuardC()
{
    scene_player_present = present_;
    reload_answer = answer_;
    default_time_base =
        TimeBaseC(TimeBaseC::kDefaultBpm, TimeBaseC::kDefaultBeatFactor, TimeBaseC::kDefaultTickDivisor);
}

void expect_vec3(const Vec3C& actual, float x, float y, float z, float tolerance)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

}  // namespace scene_test
