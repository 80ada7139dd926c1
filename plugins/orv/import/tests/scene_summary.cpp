// A scene import written out a line per object, and the first line where two such descriptions part.
#include "plugins/orv/import/tests/scene_summary.h"

#include <cstdint>
#include <utility>

#include "host/chunk_memory_writer.h"
#include "kit/parameter.h"
#include "plugins/orv/import/scene_contents.h"
#include "plugins/orv/import/scene_parser_objects.h"

namespace scene_test {

namespace {

// FNV-1a over the bytes the object saves, so a line stays short however large the object is.
template <class Object>
std::string saved_digest(Object* object)
{
    // The writer gathers in memory, and after close() its bytes() are everything save wrote, which
    // is what gets hashed.
    ChunkMemoryWriterC writer;
    writer.open(nullptr, "", 0);
    // Save's return code goes into the line too, so two saves with the same bytes but different
    // codes still differ.
    const int code = object->save(&writer);
    writer.close();
    // These are the 64-bit FNV offset basis and prime. Each byte is XORed in and then multiplied,
    // wrapping modulo 2^64.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : writer.bytes()) hash = (hash ^ byte) * 1099511628211ull;
    std::string hex(16, '0');
    // Digits are filled from the last position backwards, low nibble first, so the string reads
    // most significant first. Sixteen nibbles cover all 64 bits, and leading zeros are kept.
    for (int i = 15; i >= 0; --i, hash >>= 4) hex[size_t(i)] = "0123456789abcdef"[hash & 15];
    return " saved " + std::to_string(code) + " " + std::to_string(writer.bytes().size()) + " " + hex;
}

// A null text is written as "" rather than dereferenced.
std::string quoted(const char* text) { return std::string("\"") + (text ? text : "") + "\""; }

template <class Controller>
std::string track(const char* what, Controller* controller)
{
    // A missing controller adds nothing, so only animated tracks appear in the line.
    if (!controller) return "";
    return std::string(" ") + what + " " + std::to_string(controller->get_key_count()) + " keys (" +
           std::to_string(controller->get_interpolation()) + ")";
}

std::string attributes(SceneNodeC* node)
{
    std::string text;
    for (int i = 0; i < node->get_custom_attribute_count(); ++i) {
        ParameterI* attribute = node->get_custom_attribute(i);
        // Each attribute shows its type number, and " keyed" only when it has a track.
        text += " attribute " + quoted(attribute->get_name()) + " type " +
                std::to_string(attribute->get_type()) + (attribute->get_track() ? " keyed" : "");
    }
    return text;
}

std::string mesh_lists(MeshNodeC* mesh)
{
    // These are counts only; the values themselves are covered by the saved digest at the end of
    // the line.
    std::string text = " helper " + std::to_string(mesh->get_helper_kind()) + " material " +
                       std::to_string(mesh->get_material_index()) + " vertices " +
                       std::to_string(mesh->get_vertex_count()) + " corners " +
                       std::to_string(mesh->get_face_index_count()) + " texture vertices " +
                       std::to_string(mesh->get_texture_vertex_count()) + " texture corners " +
                       std::to_string(mesh->get_texture_face_index_count()) + " colour vertices " +
                       std::to_string(mesh->get_color_vertex_count()) + " colour corners " +
                       std::to_string(mesh->get_color_face_index_count()) + " morph targets " +
                       std::to_string(mesh->get_morph_targets()->size());
    text += track("position", mesh->get_position_controller());
    text += track("rotation", mesh->get_rotation_controller());
    text += track("scale", mesh->get_scale_controller());
    text += track("scale axis", mesh->get_scale_axis_controller());
    text += track("morph", mesh->get_morph_controller());
    return text;
}

void describe_nodes(const std::vector<SceneNodeC*>& top_nodes, std::vector<std::string>& lines)
{
    // Depth-first with a stack of our own: the depth of the tree comes from the file.
    std::vector<std::pair<SceneNodeC*, std::string>> pending;
    // Top nodes are pushed last to first, so the first one sits on top of the stack and is
    // described first.
    for (size_t i = top_nodes.size(); i-- > 0;) pending.emplace_back(top_nodes[i], "");
    while (!pending.empty()) {
        SceneNodeC* node = pending.back().first;
        // The path is the parent's path plus "/" and the name, so Child under Parent reads
        // "/Parent/Child". It is copied before pop_back drops the entry.
        const std::string path = pending.back().second + "/" + node->get_name();
        pending.pop_back();
        std::string line = "node " + quoted(path.c_str()) + " type " + std::to_string(node->get_type()) +
                           " kind " + std::to_string(node->get_object_kind()) + " parent " +
                           quoted(node->get_parent_name()) + " children " +
                           std::to_string(node->get_child_count());
        // Mesh counts are added only for kNodeTypeMesh and the camera index only for
        // kNodeTypeCameraNode; other types get just the shared fields.
        if (node->get_type() == kNodeTypeMesh) line += mesh_lists(static_cast<MeshNodeC*>(node));
        if (node->get_type() == kNodeTypeCameraNode)
            line += " camera " + std::to_string(static_cast<HelperObjectC*>(node)->get_camera_index());
        lines.push_back(line + attributes(node) + saved_digest(node));
        // Children are pushed last to first, so child 0 is popped next. This gives a pre-order
        // walk with children in their own order, each carrying this node's path.
        for (int c = node->get_child_count(); c-- > 0;) pending.emplace_back(node->get_child(c), path);
    }
}

}  // namespace

std::vector<std::string> describe_import(bool ok, const std::string& error, const SceneContentsC& scene,
                                         const std::vector<std::string>& requests)
{
    std::vector<std::string> lines;
    // The first line is "ok", or "refused: " followed by the error.
    lines.push_back(ok ? "ok" : "refused: " + error);
    lines.push_back("timing " + std::to_string(scene.frame_speed) + " " +
                    std::to_string(scene.ticks_per_frame) + " " + std::to_string(scene.first_frame) + " " +
                    std::to_string(scene.last_frame));
    // Requests come in the order given, one per line, ahead of the materials.
    for (const std::string& request : requests) lines.push_back("request " + quoted(request.c_str()));
    for (size_t i = 0; i < scene.materials.size(); ++i) {
        MaterialC* material = scene.materials[i];
        std::string line = "material " + std::to_string(i);
        // A null material entry writes " none" instead of being dereferenced.
        if (material) {
            line += " bitmap " + quoted(material->diffuse_bitmap_name.c_str()) +
                    (material->get_texture() ? " textured" : " untextured");
            line += track("ambient", material->get_ambient_controller());
            line += track("diffuse", material->get_diffuse_controller());
            line += track("specular", material->get_specular_controller());
            line += track("opacity", material->get_opacity_controller());
            line += saved_digest(material);
        } else {
            line += " none";
        }
        lines.push_back(line);
    }
    describe_nodes(scene.top_nodes, lines);
    // Cameras and then lights follow the whole node tree, each numbered by its index in its list.
    for (size_t i = 0; i < scene.cameras.size(); ++i) {
        CameraObjectC* camera = scene.cameras[i];
        lines.push_back(
            "camera " + std::to_string(i) + " " + quoted(camera->get_name()) + " parent " +
            quoted(camera->get_parent_name()) + track("position", camera->get_position_controller()) +
            track("target", camera->get_target_controller()) + track("roll", camera->get_roll_controller()) +
            attributes(camera) + saved_digest(camera));
    }
    for (size_t i = 0; i < scene.lights.size(); ++i) {
        LightNodeC* light = scene.lights[i];
        lines.push_back("light " + std::to_string(i) + " " + quoted(light->get_name()) +
                        track("position", light->get_position_controller()) + attributes(light) +
                        saved_digest(light));
    }
    return lines;
}

std::string first_difference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    // The loop runs to the longer of the two lists, and a line missing on either side reads "(no
    // line)".
    for (size_t i = 0; i < expected.size() || i < actual.size(); ++i) {
        const std::string* a = i < expected.size() ? &expected[i] : nullptr;
        const std::string* b = i < actual.size() ? &actual[i] : nullptr;
        if (a && b && *a == *b) continue;
        // Line numbers count from 1.
        return "line " + std::to_string(i + 1) + ": expected " + (a ? *a : "(no line)") + "\n    but got " +
               (b ? *b : "(no line)");
    }
    // An empty result means both lists have the same length and every line matches.
    return "";
}

}  // namespace scene_test
