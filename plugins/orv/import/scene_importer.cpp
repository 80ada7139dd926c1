// The scene importer: importing a scene text file (with the reload question of a re-import), its
// lists and timing, the files it refers to, and its chunks in the document.
#include "plugins/orv/import/scene_importer.h"

#include <cstdio>
#include <new>
#include <utility>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/tick_math.h"
#include "kit/time_base.h"
#include "plugins/orv/module/orv_class_ids.h"
#include "plugins/orv/module/orv_message_box.h"
#include "plugins/orv/import/scene_module_state.h"
#include "plugins/orv/import/scene_parser.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/scene_reload_question.h"
#include "plugins/orv/import/scene_tree_limits.h"
#include "plugins/orv/scene/scene_object_factory.h"

namespace {

// Chunk versions the importer writes and accepts.
constexpr uint32_t kVersion1 = 1;
constexpr uint32_t kVersion2 = 2;
// The values SceneNodeC::get_type() gives for a mesh node and for a camera's helper node, as the
// parser also uses them.
constexpr int kTypeMesh = 0x1000;
constexpr int kTypeCameraNode = 0x4000;
// save() keeps at most this many characters of the file name.
constexpr size_t kMaxStoredName = 255;

// Pre-order over the trees of the top nodes, with a stack of our own (the depth comes from the file):
// visit(node, parent index) for each node, parents before their children.
template <class Visit>
void walk_trees(const std::vector<SceneNodeC*>& top_nodes, Visit visit)
{
    // Top nodes are pushed last to first, so the first top node is popped and visited first; a top
    // node gets parent index -1. Example: tops A (children B, C) and D visit A, B, C, D.
    std::vector<std::pair<SceneNodeC*, int>> pending;
    for (size_t i = top_nodes.size(); i-- > 0;) pending.push_back({top_nodes[i], -1});
    while (!pending.empty()) {
        const std::pair<SceneNodeC*, int> entry = pending.back();
        pending.pop_back();
        // A null entry is skipped, and nothing under it is visited.
        if (!entry.first) continue;
        visit(entry.first, entry.second);
        // Children go in reversed so that child 0 comes out first; the parent index handed on is
        // the parent's get_index(), so it only means something once the nodes are numbered.
        for (int c = entry.first->get_child_count(); c-- > 0;)
            pending.push_back({entry.first->get_child(c), entry.first->get_index()});
    }
}

template <class T>
int read_value(ChunkReaderC* reader, T* value)
{
    // The value is read as its raw sizeof(T) bytes; the reader's code is returned for chunk_ok()
    // to test.
    return reader->read(value, int(sizeof(T)));
}

}  // namespace

// No references are collected yet: the first get_object_count() or get_object() collects them.
SceneImporterC::SceneImporterC() : references_valid_(false) {}

SceneImporterC::SceneImporterC(EditObjectI* original) : ImportableI(original), references_valid_(false) {}

SceneImporterC::~SceneImporterC()
{
    // A snapshot lists its original's objects through share(), so it forgets them, and the
    // SceneContentsC destructor then deletes nothing; a live importer's contents are deleted by
    // that destructor.
    if (!is_live()) contents_.forget();
}

// With std::nothrow a failed allocation gives nullptr rather than throwing.
RootObjectI* SceneImporterC::create() { return new (std::nothrow) SceneImporterC(); }
EditObjectI* SceneImporterC::create_from(EditObjectI* original)
{
    return new (std::nothrow) SceneImporterC(original);
}
void SceneImporterC::copy(EditObjectI*) {}

void SceneImporterC::restore(EditObjectI* source)
{
    // The source is taken to be a SceneImporterC without a check.
    SceneImporterC* other = static_cast<SceneImporterC*>(source);
    file_name_ = other->file_name_;
    references_valid_ = other->references_valid_;
    references_ = other->references_;
    contents_.share(other->contents_);
}

const char* SceneImporterC::get_file_name() { return file_name_.c_str(); }

bool SceneImporterC::load_file(const char* path, ImportHostI* host)
{
    // A failed load leaves error_ telling why; a successful one leaves it empty.
    error_.clear();
    SceneParserC parser;
    // On failure the parser has already deleted what it read, and contents_ is not touched, so the
    // scene in the document stays as it was.
    if (!parser.open_and_parse(path, host)) {
        // open_and_parse() sets no error when the file cannot be opened; any refusal after that
        // comes with a reason.
        if (parser.error().empty()) {
            error_ = std::string("cannot open ") + (path ? path : "");
        } else {
            // A file that opened but was refused: say why, as a file that cannot be opened needs no word.
            error_ = std::string(path) + ": " + parser.error();
            orv_message_box("ORV 3D Scene", error_.c_str());
        }
        return false;
    }
    // The question is only asked when a scene is already loaded, that is, on a re-import.
    if (!contents_.top_nodes.empty()) {
        // A remembered answer (anything but -1) is used without asking; "do not ask again" stores
        // the answer just given for the module.
        int answer = reload_answer;
        if (answer == -1) {
            int do_not_ask = 0;
            answer = ask_reload_question(&do_not_ask);
            if (do_not_ask) reload_answer = answer;
        }
        // Anything but "Yes" keeps the custom attributes of the scene in the document.
        if (answer != 1) parser.copy_ca_tracks_list(contents_.top_nodes);
    }
    // The move assignment deletes the old scene's objects and takes the parser's; the parser is
    // left with empty lists.
    contents_ = parser.take_contents();
    file_name_ = path;
    // The new scene's file references are collected again when next asked for.
    references_valid_ = false;
    // The indices are the ones save() writes as parent and own index.
    number_nodes();
    return true;
}

void SceneImporterC::initialize(int, DeviceListC*, TimeBaseC*) {}

void SceneImporterC::number_nodes()
{
    // Numbers run from 0 over all trees in pre-order: tops A (children B, C) and D get A 0, B 1, C
    // 2, D 3.
    int next = 0;
    walk_trees(contents_.top_nodes, [&](SceneNodeC* node, int) { node->set_index(next++); });
}

void SceneImporterC::collect_references()
{
    // References are listed in pre-order: each node's own references, then a mesh's material
    // texture; a handle that more than one node uses is listed once for each of them.
    references_.clear();
    walk_trees(contents_.top_nodes, [&](SceneNodeC* node, int) {
        for (uint16_t r = 0; r < node->get_reference_count(); ++r)
            references_.push_back(node->get_reference(r));
        if (node->get_type() != kTypeMesh) return;
        // A negative material index turns into a large unsigned value, which get_material()
        // answers with nullptr, so such a mesh adds no texture.
        MaterialC* material = get_material(uint32_t(static_cast<MeshNodeC*>(node)->get_material_index()));
        if (material && material->get_texture()) references_.push_back(material->get_texture());
    });
    references_valid_ = true;
}

int SceneImporterC::get_object_count()
{
    if (!references_valid_) collect_references();
    return int(references_.size());
}

FileHandleC* SceneImporterC::get_object(int index)
{
    if (!references_valid_) collect_references();
    // The unsigned cast makes a negative index fail the bound check too, giving nullptr.
    return unsigned(index) < references_.size() ? references_[size_t(index)] : nullptr;
}

ClassFamilyC SceneImporterC::get_class_family() { return ClassFamilyC(kFamilyImportable); }
ClassUidC SceneImporterC::get_class_uid() { return kSceneImporterUid; }
const char* SceneImporterC::get_class_name() { return "ORV 3D Scene"; }

const char* SceneImporterC::get_info()
{
    // Valid until the next call on any scene importer.
    static char text[256];
    // snprintf cuts the text to fit the 256-byte buffer and always ends it with a zero.
    std::snprintf(text, sizeof text, "%d meshes, %d cameras, %d materials, %d lights",
                  int(contents_.top_nodes.size()), int(contents_.cameras.size()),
                  int(contents_.materials.size()), int(contents_.lights.size()));
    return text;
}

int SceneImporterC::get_duration(TimeBaseC* time_base)
{
    // The frame span (last minus first) at the scene's frame speed, turned into ticks by the time
    // base and truncated to int.
    return truncate_to_int(time_base->frames_to_ticks(
        double(contents_.last_frame) - double(contents_.first_frame), double(contents_.frame_speed)));
}

// The argument is not used: there is one frame range for the whole scene.
double SceneImporterC::get_first_frame(int) { return contents_.first_frame; }
double SceneImporterC::get_last_frame(int) { return contents_.last_frame; }
ClassUidC SceneImporterC::get_default_effect_uid() { return kScenePlayerEffectUid; }

uint32_t SceneImporterC::get_top_node_count() { return uint32_t(contents_.top_nodes.size()); }
SceneNodeC* SceneImporterC::get_top_node(uint32_t i)
{
    // An index out of range gives nullptr, as do the other getters below.
    return i < contents_.top_nodes.size() ? contents_.top_nodes[i] : nullptr;
}
std::vector<SceneNodeC*>& SceneImporterC::get_top_nodes() { return contents_.top_nodes; }
uint32_t SceneImporterC::get_camera_count() { return uint32_t(contents_.cameras.size()); }
CameraObjectC* SceneImporterC::get_camera(uint32_t i)
{
    return i < contents_.cameras.size() ? contents_.cameras[i] : nullptr;
}
uint32_t SceneImporterC::get_material_count() { return uint32_t(contents_.materials.size()); }
MaterialC* SceneImporterC::get_material(uint32_t i)
{
    return i < contents_.materials.size() ? contents_.materials[i] : nullptr;
}
uint32_t SceneImporterC::get_light_count() { return uint32_t(contents_.lights.size()); }
LightNodeC* SceneImporterC::get_light(uint32_t i)
{
    return i < contents_.lights.size() ? contents_.lights[i] : nullptr;
}

void SceneImporterC::get_timing(int* speed, int* ticks_per_frame, int* first, int* last)
{
    *speed = contents_.frame_speed;
    *ticks_per_frame = contents_.ticks_per_frame;
    *first = contents_.first_frame;
    *last = contents_.last_frame;
}

int SceneImporterC::save(ChunkWriterI* writer)
{
    // Layout: the file chunk, then one chunk for each camera, material and light, then the nodes
    // in pre-order, so that each parent is stored before its children; load() depends on that,
    // since a node is attached to a parent that has already been read.
    writer->begin_chunk(kChunkFile, kVersion1);
    // The timing words follow the name as four 4-byte values, in the order load() reads them back.
    int code = writer->write_string(file_name_.substr(0, kMaxStoredName).c_str());
    for (const int* word :
         {&contents_.frame_speed, &contents_.ticks_per_frame, &contents_.first_frame, &contents_.last_frame})
        code = writer->write(word, 4);
    writer->end_chunk();
    for (CameraObjectC* camera : contents_.cameras) {
        writer->begin_chunk(kChunkCamera, kVersion1);
        code = camera->save(writer);
        writer->end_chunk();
    }
    for (MaterialC* material : contents_.materials) {
        writer->begin_chunk(kChunkMaterial, kVersion1);
        // A null entry in the material list still gets its chunk, an empty one, so the chunks keep
        // the list's length and positions.
        if (material) code = material->save(writer);
        writer->end_chunk();
    }
    for (LightNodeC* light : contents_.lights) {
        writer->begin_chunk(kChunkLight, kVersion1);
        code = light->save(writer);
        writer->end_chunk();
    }
    // Each node's code replaces the one before, so the value returned is the code of the last step
    // taken.
    walk_trees(contents_.top_nodes,
               [&](SceneNodeC* node, int parent_index) { code = save_node(writer, node, parent_index); });
    return code;
}

int SceneImporterC::save_node(ChunkWriterI* writer, SceneNodeC* node, int parent_index)
{
    // Only meshes and camera nodes are written; any other node returns kChunkOk unsaved, and its
    // children, still visited by walk_trees(), name a parent index that load() does not find, so
    // they come back as top nodes.
    const int index = node->get_index();
    if (node->get_type() == kTypeMesh) {
        // Version 2 puts the object kind byte before the two indices; load() still accepts version
        // 1, which reads kind 0.
        writer->begin_chunk(kChunkMeshNode, kVersion2);
        const uint8_t kind = node->get_object_kind();
        writer->write(&kind, 1);
        writer->write(&parent_index, 4);
        writer->write(&index, 4);
        const int code = node->save(writer);
        writer->end_chunk();
        return code;
    }
    if (node->get_type() == kTypeCameraNode) {
        writer->begin_chunk(kChunkCameraNode, kVersion1);
        writer->write(&parent_index, 4);
        writer->write(&index, 4);
        const int code = node->save(writer);
        writer->end_chunk();
        return code;
    }
    return kChunkOk;
}

bool SceneImporterC::attach_loaded(SceneNodeC* node, int parent_index)
{
    // The parent is the first node in pre-order whose index matches; top nodes have depth 0.
    SceneNodeC* parent = nullptr;
    int parent_depth = 0;
    if (parent_index != -1) {
        // The first tree, in pre-order, holding the index; the depth comes along.
        std::vector<std::pair<SceneNodeC*, int>> pending;
        for (size_t i = contents_.top_nodes.size(); i-- > 0;) pending.push_back({contents_.top_nodes[i], 0});
        while (!pending.empty() && !parent) {
            const std::pair<SceneNodeC*, int> entry = pending.back();
            pending.pop_back();
            if (entry.first->get_index() == parent_index) {
                parent = entry.first;
                parent_depth = entry.second;
                break;
            }
            for (int c = entry.first->get_child_count(); c-- > 0;)
                pending.push_back({entry.first->get_child(c), entry.second + 1});
        }
    }
    // A parent at depth kMaxSceneTreeDepth or more would put the child deeper than the parser
    // allows; the child is kept as a top node, so it is still owned and deleted, and false fails
    // the load.
    if (parent && parent_depth < kMaxSceneTreeDepth) {
        parent->add_child(node);
        return true;
    }
    contents_.top_nodes.push_back(node);
    // An index no loaded node has (including -1) makes the node a top node and is no failure.
    return !parent;
}

int SceneImporterC::load(ChunkReaderC* reader)
{
    // load_chunk_level() hands each chunk's id and version to this function; an id or version it
    // does not handle returns kChunkOk without reading anything.
    return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        if (id == kChunkFile && version == kVersion1) {
            // kMaxString + 1 zeroed bytes, so the name always ends with a zero.
            char name[ChunkReaderC::kMaxString + 1] = {0};
            int code = reader->read_string(name);
            if (!chunk_ok(code)) return code;
            file_name_ = name;
            for (int* word : {&contents_.frame_speed, &contents_.ticks_per_frame, &contents_.first_frame,
                              &contents_.last_frame}) {
                code = read_value(reader, word);
                if (!chunk_ok(code)) return code;
            }
            return code;
        }
        if (id == kChunkCamera && version == kVersion1) {
            // The object is listed before it loads, so a load that fails still leaves it in
            // contents_, to be deleted with the rest.
            CameraObjectC* camera = new CameraObjectC();
            contents_.cameras.push_back(camera);
            return camera->load(reader);
        }
        if (id == kChunkMaterial && version == kVersion1) {
            MaterialC* material = new MaterialC();
            contents_.materials.push_back(material);
            return material->load(reader);
        }
        if (id == kChunkLight && version == kVersion1) {
            LightNodeC* light = new LightNodeC();
            contents_.lights.push_back(light);
            return light->load(reader);
        }
        const bool mesh = id == kChunkMeshNode && (version == kVersion1 || version == kVersion2);
        const bool camera_node = id == kChunkCameraNode && version == kVersion1;
        if (!mesh && !camera_node) return kChunkOk;
        uint8_t kind = 0;
        int code = kChunkOk;
        // Only a version 2 mesh chunk holds a kind byte; for other node chunks kind stays 0.
        if (mesh && version == kVersion2 && !chunk_ok(code = read_value(reader, &kind))) return code;
        int parent_index = -1, own_index = -1;
        if (!chunk_ok(code = read_value(reader, &parent_index))) return code;
        if (!chunk_ok(code = read_value(reader, &own_index))) return code;
        SceneNodeC* node = camera_node ? new HelperObjectC() : create_scene_object(kind);
        code = node->load(reader);
        // The stored index is set after load(), so it is the one later chunks name as their parent
        // index.
        node->set_index(own_index);
        // A document nesting its nodes deeper than any import does is refused as damaged.
        if (!attach_loaded(node, parent_index)) return kChunkReadError;
        return code;
    });
}
