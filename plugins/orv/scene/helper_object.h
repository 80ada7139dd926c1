// HelperObjectC: the camera node, a node of type 0x4000 that stands for a camera of the scene in the tree.
#pragma once

#include "plugins/orv/scene/scene_node.h"

// The order of the virtual operations is fixed; they follow those of SceneNodeC.
class HelperObjectC : public SceneNodeC {
public:
    // The node base (nested) and the camera index; version 1.
    static constexpr uint32_t kChunkBase = 0x1000;
    static constexpr uint32_t kChunkCameraIndex = 0x1001;
    static constexpr uint32_t kHelperVersion = 1;

    HelperObjectC() = default;

    // 0x4000.
    int get_type() override;
    // The result of writing the camera index.
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;
    // Nothing to animate.
    void evaluate(int tick, int time) override;

    // Position of the camera in the scene importer's camera list; users check it against the list.
    virtual void set_camera_index(int index);
    virtual int get_camera_index();

private:
    int camera_index_ = 0;
};
