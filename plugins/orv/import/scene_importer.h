// SceneImporterC: the scene module's importable file: one imported scene (node tree, cameras, lights,
// materials and the scene file's timing), filled from a scene text file or from the document's chunks.
// Its material list is the one its nodes draw with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/importable.h"
#include "plugins/orv/import/scene_contents.h"
#include "plugins/orv/scene/scene_materials.h"

class CameraObjectC;
class LightNodeC;
class MaterialC;
class SceneNodeC;

class SceneImporterC : public ImportableI, public SceneMaterialsI {
public:
    // Chunks of the importer's stored form, in the order it writes them.
    static constexpr uint32_t kChunkFile = 0x1000;  // file name and the four timing words
    static constexpr uint32_t kChunkCamera = 0x3000;
    static constexpr uint32_t kChunkMaterial = 0x5000;
    static constexpr uint32_t kChunkLight = 0x4000;
    static constexpr uint32_t kChunkMeshNode = 0x2000;  // version 2 with the object kind, 1 without
    static constexpr uint32_t kChunkCameraNode = 0x6000;

    // Empty.
    SceneImporterC();
    // Snapshot shell of the original.
    explicit SceneImporterC(EditObjectI* original);
    // A live importer deletes its nodes, cameras, lights and materials; a snapshot none.
    ~SceneImporterC() override;

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // A duplicate of a scene importer is an empty importer.
    void copy(EditObjectI* source) override;
    // Takes over every member of the other importer (pointers, not copies).
    void restore(EditObjectI* source) override;
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;

    const char* get_file_name() override;
    // Parses the scene file; asks the reload question on a re-import. False, with the scene unchanged,
    // when the file cannot be opened or is refused.
    bool load_file(const char* path, ImportHostI* host) override;
    void initialize(int reason, DeviceListC* devices, TimeBaseC* time_base) override;
    int get_object_count() override;
    FileHandleC* get_object(int index) override;
    ClassFamilyC get_class_family() override;
    ClassUidC get_class_uid() override;
    const char* get_class_name() override;
    // "N meshes, N cameras, N materials, N lights" (top nodes as meshes), in one module-wide buffer.
    const char* get_info() override;
    int get_duration(TimeBaseC* time_base) override;
    double get_first_frame(int n) override;
    double get_last_frame(int n) override;
    ClassUidC get_default_effect_uid() override;

    virtual uint32_t get_top_node_count();
    virtual SceneNodeC* get_top_node(uint32_t i);
    virtual std::vector<SceneNodeC*>& get_top_nodes();
    virtual uint32_t get_camera_count();
    virtual CameraObjectC* get_camera(uint32_t i);
    virtual uint32_t get_material_count();
    MaterialC* get_material(uint32_t i) override;
    virtual uint32_t get_light_count();
    virtual LightNodeC* get_light(uint32_t i);
    virtual void get_timing(int* speed, int* ticks_per_frame, int* first, int* last);

    // Why the last load_file failed, "" when it did not.
    const std::string& last_error() const { return error_; }

private:
    void number_nodes();
    void collect_references();
    int save_node(ChunkWriterI* writer, SceneNodeC* node, int parent_index);
    // Under the node with that index, else a top node; false when the parent sits too deep.
    bool attach_loaded(SceneNodeC* node, int parent_index);

    std::string file_name_;
    bool references_valid_;
    std::vector<FileHandleC*> references_;
    // A snapshot's contents are its original's, forgotten rather than deleted with it.
    SceneContentsC contents_;
    std::string error_;
};
