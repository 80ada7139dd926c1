// SceneNodeC: the base of every node of a scene graph (meshes, billboards, streams, cameras, camera nodes,
// lights): children, names, custom attributes, references to imported files, the world position walk and
// the node chunks. find_node_in_tree looks a node up by name.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "kit/affine3.h"
#include "kit/vec3.h"

class ChunkReaderC;
class ChunkWriterI;
class CustomAttributesGizmoC;
class FileHandleC;
class ParameterI;

// Node type ids answered by get_type.
enum : int {
    kNodeTypeMesh = 0x1000,  // also billboards and streams
    kNodeTypeCamera = 0x2000,
    kNodeTypeLight = 0x3000,
    kNodeTypeCameraNode = 0x4000,
};

// Object kinds of mesh nodes.
enum : uint8_t {
    kObjectKindMesh = 0,
    kObjectKindBillboard = 1,
    kObjectKindStream = 2,
};

// The order of the virtual operations is fixed; subclasses append theirs after evaluate.
class SceneNodeC {
public:
    // Names and object kind; attribute group; references.
    static constexpr uint32_t kChunkNames = 0x1000;
    static constexpr uint32_t kChunkAttributes = 0x2000;
    static constexpr uint32_t kChunkReferences = 0x3000;
    static constexpr uint32_t kNodeVersion = 2;
    // Names without the object kind, read from older documents.
    static constexpr uint32_t kNamesVersionOld = 1;

    SceneNodeC();
    SceneNodeC(const SceneNodeC&) = delete;
    SceneNodeC& operator=(const SceneNodeC&) = delete;
    // Destroys the children and the attribute group; the referenced handles stay.
    virtual ~SceneNodeC();

    virtual int get_type() = 0;
    // Appends; null is ignored.
    virtual void add_child(SceneNodeC* child);
    virtual int get_child_count();
    // Null when i is not below the count.
    virtual SceneNodeC* get_child(int i);
    // Takes entry i out without destroying it.
    virtual void remove_child(int i);
    // Gives the attribute the group's current count as its id, makes the group its parent and appends it
    // (the group is made on the first call).
    virtual void add_custom_attribute(ParameterI* parameter);
    virtual int get_custom_attribute_count();
    virtual ParameterI* get_custom_attribute(int i);
    // Takes attribute i out of the group without releasing it.
    virtual void remove_custom_attribute(int i);
    // The first attribute of that name; -1, after the "Warning" box, when there is none.
    virtual int find_custom_attribute(const char* name);
    // Appends; null is ignored.
    virtual void add_reference(FileHandleC* handle);
    virtual uint16_t get_reference_count();
    // Null when i is not below the count, and for an entry whose file was never patched in.
    virtual FileHandleC* get_reference(uint16_t i);
    // Later entries move down; the handle is not released.
    virtual void remove_reference(uint16_t i);
    virtual CustomAttributesGizmoC* get_attribute_gizmo();
    // Replaces the pointer; the caller owns what it takes out.
    virtual void set_attribute_gizmo(CustomAttributesGizmoC* group);
    virtual void set_name(const char* name);
    // Never null.
    virtual const char* get_name();
    virtual void set_parent_name(const char* name);
    virtual const char* get_parent_name();
    virtual void set_tm(const Affine3C& tm);
    virtual Affine3C* get_tm();
    // Own translation (meshes only) plus the world position of the parent found by name in the trees of
    // top_nodes; a parent chain that comes back to one of its nodes ends there.
    virtual Vec3C get_world_position(const std::vector<SceneNodeC*>& top_nodes, int tick);
    virtual uint8_t get_object_kind();
    virtual void set_object_kind(uint8_t kind);
    virtual void set_index(int index);
    virtual int get_index();
    // Chunks 0x1000, 0x2000 (with a group) and 0x3000; the last write's result.
    virtual int save(ChunkWriterI* writer);
    virtual int load(ChunkReaderC* reader);
    // Looks up the positions of the attributes the class reads; nothing here.
    virtual void bind_custom_attributes();
    // Brings the animated state to the scene tick; time is the effect's local time in document ticks.
    virtual void evaluate(int tick, int time) = 0;

protected:
    // The node's own contribution to a world position.
    Vec3C own_position(int tick);
    int load_references(ChunkReaderC* reader);

    std::vector<SceneNodeC*> children_;
    std::string name_;
    std::string parent_name_;
    int index_ = 0;
    Affine3C tm_;
    uint8_t object_kind_ = kObjectKindMesh;
    CustomAttributesGizmoC* attributes_ = nullptr;

private:
    // Every reference lives in a slot of this pool, which only grows while the node lives: the reader's
    // file-index patches point into it and are filled only after the whole document has been read, when
    // a second reference chunk or a removal may already have replaced the entries.
    std::deque<FileHandleC*> reference_slots_;
    // The node's references, in order: slots of the pool.
    std::vector<FileHandleC**> references_;
    // Groups replaced by a later attribute chunk of a load: their file parameters may still wait for
    // their patches, so they go with the node.
    std::vector<CustomAttributesGizmoC*> replaced_groups_;
};

// The first node named exactly name in node's tree, in pre-order; null when there is none.
SceneNodeC* find_node_in_tree(const char* name, SceneNodeC* node);
