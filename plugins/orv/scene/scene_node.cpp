// The scene node base: children, names, attributes, references, world position and the node chunks.
#include "plugins/orv/scene/scene_node.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/contracts/file_handle.h"
#include "kit/parameter.h"
#include "plugins/orv/scene/chunk_body.h"
#include "plugins/orv/scene/custom_attributes_gizmo.h"
#include "plugins/orv/scene/mesh_node.h"
#include "plugins/orv/module/orv_message_box.h"
#include "plugins/orv/controllers/vector3_controller.h"

SceneNodeC::SceneNodeC() = default;

SceneNodeC::~SceneNodeC()
{
    // Only the children still in the list are destroyed; one taken out by remove_child is left to
    // whoever holds it.
    for (SceneNodeC* child : children_) delete child;
    delete attributes_;
    // Groups set aside by a later attribute chunk of a load are released only now, since file
    // patches may point into their parameters until the whole document has been read.
    for (CustomAttributesGizmoC* group : replaced_groups_) delete group;
}

void SceneNodeC::add_child(SceneNodeC* child)
{
    if (child) children_.push_back(child);
}

int SceneNodeC::get_child_count() { return int(children_.size()); }

SceneNodeC* SceneNodeC::get_child(int i)
{
    // The cast turns a negative index into a large unsigned value, so one comparison rejects it
    // along with any index at or past the count: with three children, get_child(-1) and
    // get_child(3) both give null.
    return unsigned(i) < children_.size() ? children_[size_t(i)] : nullptr;
}

void SceneNodeC::remove_child(int i)
{
    if (unsigned(i) < children_.size()) children_.erase(children_.begin() + i);
}

void SceneNodeC::add_custom_attribute(ParameterI* parameter)
{
    if (!parameter) return;
    // The group is made on the first attribute, under the node's name as it stands at that moment.
    if (!attributes_) attributes_ = CustomAttributesGizmoC::create(nullptr, name_.c_str(), 0);
    // When the group cannot be made, the parameter is left as it came: its id and parent are
    // untouched and it stays the caller's.
    if (!attributes_) return;
    // The id is the position the parameter is about to take: with two attributes already in the
    // group, the new one gets id 2 and lands at index 2.
    parameter->set_id(attributes_->get_param_count());
    parameter->set_parent(attributes_);
    attributes_->add_parameter(parameter);
}

int SceneNodeC::get_custom_attribute_count() { return attributes_ ? attributes_->get_param_count() : 0; }

ParameterI* SceneNodeC::get_custom_attribute(int i)
{
    if (!attributes_ || unsigned(i) >= unsigned(attributes_->get_param_count())) return nullptr;
    return attributes_->get_param(i);
}

void SceneNodeC::remove_custom_attribute(int i)
{
    if (attributes_ && unsigned(i) < unsigned(attributes_->get_param_count()))
        attributes_->remove_parameter(i);
}

int SceneNodeC::find_custom_attribute(const char* name)
{
    // A null name is searched as empty text, and an attribute with a null name also compares as
    // empty text.
    const char* wanted = name ? name : "";
    if (attributes_) {
        // A linear scan returns the first match, so a later attribute of the same name is never
        // found.
        for (int i = 0; i < attributes_->get_param_count(); ++i) {
            const char* own = attributes_->get_param(i)->get_name();
            if (std::strcmp(own ? own : "", wanted) == 0) return i;
        }
    }
    // snprintf cuts the message to the 511 characters that fit and always terminates it, whatever
    // the length of the names.
    char text[512];
    std::snprintf(
        text, sizeof text,
        "Object \"%s\" does not have custom attribute with name \"%s\".\nSome effects could not work "
        "correctly.",
        name_.c_str(), wanted);
    // The box comes up on every miss, so a subclass binding several attributes raises one box per
    // missing name.
    orv_message_box("Warning", text);
    return -1;
}

void SceneNodeC::add_reference(FileHandleC* handle)
{
    // The stored count is 16 bits wide.
    if (!handle || references_.size() >= 0xFFFF) return;
    // A deque keeps the addresses of its existing elements across push_back, so the slot pointers
    // already in references_ and in pending file patches stay valid.
    reference_slots_.push_back(handle);
    references_.push_back(&reference_slots_.back());
}

uint16_t SceneNodeC::get_reference_count() { return uint16_t(references_.size()); }

FileHandleC* SceneNodeC::get_reference(uint16_t i)
{
    // A slot stays null until the reader's patch fills it after the load.
    return i < references_.size() ? *references_[i] : nullptr;
}

void SceneNodeC::remove_reference(uint16_t i)
{
    // Only the pointer to the slot is dropped; the slot stays in the pool, so a patch still
    // waiting on it has somewhere to write.
    if (i < references_.size()) references_.erase(references_.begin() + i);
}

CustomAttributesGizmoC* SceneNodeC::get_attribute_gizmo() { return attributes_; }

// The group passed in is destroyed with the node; the one it replaces is not.
void SceneNodeC::set_attribute_gizmo(CustomAttributesGizmoC* group) { attributes_ = group; }

void SceneNodeC::set_name(const char* name) { name_ = name ? name : ""; }

const char* SceneNodeC::get_name() { return name_.c_str(); }

void SceneNodeC::set_parent_name(const char* name) { parent_name_ = name ? name : ""; }

const char* SceneNodeC::get_parent_name() { return parent_name_.c_str(); }

void SceneNodeC::set_tm(const Affine3C& tm)
{
    for (int r = 0; r < 4; ++r) tm_.row[r] = tm.row[r];
}

Affine3C* SceneNodeC::get_tm() { return &tm_; }

Vec3C SceneNodeC::own_position(int tick)
{
    // Only mesh nodes, billboards and streams included, have a position of their own; any other
    // node in the chain adds zero, while its ancestors still count.
    if (get_type() != kNodeTypeMesh) return Vec3C();
    // The cast rests on every node that answers kNodeTypeMesh being a MeshNodeC.
    MeshNodeC* mesh = static_cast<MeshNodeC*>(this);
    Vector3ControllerC* controller = mesh->get_position_controller();
    // An animation controller, when there is one, takes precedence over the stored position.
    return controller ? controller->evaluate(tick) : *mesh->get_position();
}

Vec3C SceneNodeC::get_world_position(const std::vector<SceneNodeC*>& top_nodes, int tick)
{
    // The chain of ancestors by parent name, this node first; it ends at a node that names no parent,
    // whose parent no tree holds, or whose parent is already in the chain.
    // Asked for every frame: the chain's storage is kept from call to call so that a frame allocates
    // nothing (the module runs on one thread, and nothing below calls back in here).
    static std::vector<SceneNodeC*> chain;
    chain.assign(1, this);
    for (SceneNodeC* node = this; node->parent_name_.size() > 0;) {
        SceneNodeC* parent = nullptr;
        // Each top tree is searched in turn, and the first node of that name in pre-order wins, so
        // with duplicate names the earlier tree decides.
        for (SceneNodeC* top : top_nodes)
            if ((parent = find_node_in_tree(node->parent_name_.c_str(), top))) break;
        if (!parent) break;
        bool seen = false;
        // A node that names itself or an earlier link as its parent closes a loop: with A under B
        // and B under A, the chain from A is A, B and stops there.
        for (SceneNodeC* earlier : chain) seen = seen || earlier == parent;
        if (seen) break;
        chain.push_back(parent);
        node = parent;
    }
    // Summed from the farthest ancestor inwards, as each node adds its parent's world position to its own.
    Vec3C sum = chain.back()->own_position(tick);
    // For a chain C, P, G the loop runs i = 1 and then 0, giving G, then P + G, then C + (P + G).
    for (size_t i = chain.size() - 1; i-- > 0;) sum = chain[i]->own_position(tick) + sum;
    return sum;
}

uint8_t SceneNodeC::get_object_kind() { return object_kind_; }

void SceneNodeC::set_object_kind(uint8_t kind) { object_kind_ = kind; }

void SceneNodeC::set_index(int index) { index_ = index; }

int SceneNodeC::get_index() { return index_; }

int SceneNodeC::save(ChunkWriterI* writer)
{
    writer->begin_chunk(kChunkNames, kNodeVersion);
    // Names longer than 255 characters are cut to 255 when written.
    writer->write_string(name_.substr(0, 255).c_str());
    writer->write_string(parent_name_.substr(0, 255).c_str());
    int result = writer->write(&object_kind_, 1);
    writer->end_chunk();

    // No attribute chunk is written without a group, and loading such a document leaves
    // attributes_ as it was.
    if (attributes_) {
        writer->begin_chunk(kChunkAttributes, kNodeVersion);
        attributes_->save(writer);
        writer->end_chunk();
    }

    writer->begin_chunk(kChunkReferences, kNodeVersion);
    // The count fits in 16 bits because add_reference stops at 0xFFFF and load_references reads a
    // 16-bit count.
    const uint16_t count = get_reference_count();
    result = writer->write(&count, 2);
    for (FileHandleC** slot : references_) {
        // An entry never patched with a file is written as -1, which load_references skips, so it
        // reads back as a null entry.
        const int32_t index = *slot ? (*slot)->get_file_index() : -1;
        result = writer->write(&index, 4);
    }
    writer->end_chunk();
    return result;
}

int SceneNodeC::load_references(ChunkReaderC* reader)
{
    ChunkBodyC body(reader);
    uint16_t count = 0;
    if (!body.u16(count).ok()) return body.code();
    // The count is checked before the lists change, so a rejected count leaves the earlier
    // references in place.
    if (!body.fits(count, 4)) return kChunkReadError;
    // A second reference chunk replaces the list, but the old slots stay in the pool, so patches
    // queued by the first chunk still land in valid memory.
    references_.clear();
    // All slots are made before any index is read, so the list already holds count entries if a
    // read fails part way; the unread ones stay null.
    for (uint16_t i = 0; i < count; ++i) {
        reference_slots_.push_back(nullptr);
        references_.push_back(&reference_slots_.back());
    }
    for (FileHandleC** slot : references_) {
        int32_t index = -1;
        if (!body.i32(index).ok()) return body.code();
        // The reader later fills the slot with the handle of that file index, once the whole
        // document is read; -1 leaves the slot null.
        if (index != -1) reader->add_file_patch(slot, index);
    }
    return kChunkOk;
}

int SceneNodeC::load(ChunkReaderC* reader)
{
    return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        if (id == kChunkNames && (version == kNodeVersion || version == kNamesVersionOld)) {
            char name[ChunkReaderC::kMaxString + 1];
            char parent[ChunkReaderC::kMaxString + 1];
            int code = reader->read_string(name);
            if (code == kChunkOk) code = reader->read_string(parent);
            if (code != kChunkOk) return code;
            // The names change only after both strings have been read, so a failing chunk keeps
            // the old ones.
            name_ = name;
            parent_name_ = parent;
            // Version 1 has no kind byte, so the node keeps its current kind, which is
            // kObjectKindMesh for a fresh node.
            if (version == kNamesVersionOld) return kChunkOk;
            return reader->read(&object_kind_, 1);
        }
        if (id == kChunkAttributes && version == kNodeVersion) {
            // A group read earlier in this document may hold file parameters waiting for their patches.
            if (attributes_) replaced_groups_.push_back(attributes_);
            // The new group takes the name as read so far, which is the document's name only if
            // the names chunk came first.
            attributes_ = CustomAttributesGizmoC::create(nullptr, name_.c_str(), 0);
            if (attributes_) attributes_->load(reader);
            return kChunkOk;
        }
        if (id == kChunkReferences && version == kNodeVersion) return load_references(reader);
        // Any other id or version returns success, so the chunk loop goes on past it.
        return kChunkOk;
    });
}

// Subclasses that read attributes override this to record the positions that find_custom_attribute
// gives.
void SceneNodeC::bind_custom_attributes() {}

SceneNodeC* find_node_in_tree(const char* name, SceneNodeC* node)
{
    if (!node || !name) return nullptr;
    // The comparison is exact and case-sensitive; get_name never gives null.
    if (std::strcmp(node->get_name(), name) == 0) return node;
    for (int i = 0; i < node->get_child_count(); ++i)
        if (SceneNodeC* hit = find_node_in_tree(name, node->get_child(i))) return hit;
    return nullptr;
}
