// AttributesGizmoC: the scene player's "Attributes" group: area size, playback speed, camera choice,
// render mode, wire colour and the scene file. Its change hook keeps the effect's custom-attribute groups,
// the camera labels and the playback speed in step with the scene. Keeps GizmoI's ids, flags and names.
#pragma once

#include "kit/gizmo.h"
#include "kit/rgba.h"
#include "kit/vec2.h"

class CameraObjectC;
class SceneImporterC;
class SceneNodeC;

// The order of the virtual operations is the contract between modules; do not reorder.
class AttributesGizmoC : public GizmoI {
public:
    enum : int { kSize = 0, kFps = 1, kCamera = 2, kMode = 3, kWireColor = 4, kScene = 5, kParamCount = 6 };
    // The first id the custom-attribute groups of the scene's nodes get.
    static constexpr int kFirstExtraGroupId = 5;

    // A live group without parent, id 0.
    AttributesGizmoC();
    // A live group of that effect.
    AttributesGizmoC(EffectI* parent, int id);
    // Snapshot shell: no parameters until restore shares the original's.
    explicit AttributesGizmoC(EditObjectI* original);
    // A live group releases its parameters; a shell releases none.
    ~AttributesGizmoC() override;

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // Name, flags and id, then each parameter copies the other group's parameter of the same id.
    void copy(EditObjectI* source) override;
    // Name, flags, parent and id, then the other group's parameter pointers (shared).
    void restore(EditObjectI* source) override;
    // Chunks 0x1000 (base), 0x2000 .. 0x7000 (the parameters by id); the last parameter's result.
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;
    int get_param_count() override;
    // Null for any id outside 0 .. 5.
    ParameterI* get_param(int id) override;
    // "Scene": rebuilds the effect's extra groups, relabels "Camera", sets "FPS" (answers 1); "FPS": sets
    // the scene's time scale (answers 0). Every change is then forwarded to the effect.
    int notify_parent(int param_id, int extra) override;
    // Adopts the node's custom-attribute group as the effect's next extra group (id *next_id, which then
    // grows), then does the same for each child in order.
    virtual void collect_attribute_gizmos(EffectI* effect, SceneNodeC* node, int* next_id);

    Vec2C get_size(int time);
    int get_fps(int time);
    int get_mode(int time);
    RgbaC get_wire_color(int time);
    // The scene importer of the "Scene" file, or null (no file, no importable, or not a scene importer).
    SceneImporterC* get_scene();
    // The scene's camera at the index "Camera" gives at that time, or null.
    CameraObjectC* get_camera(int time);

private:
    int get_int(int id, int time, int fallback);
    void scene_changed();
    void fps_changed(int time);

    ParameterI* params_[kParamCount];
};
