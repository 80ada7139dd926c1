// ScenePlayerEffectC: the effect that plays an imported scene. Its evaluation turns the effect-local time
// into the scene's tick and reads its groups; its draw frames the effect's area, sets up the camera's
// projection and view, fog and lights, and draws every node of the scene in the chosen render mode.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kit/affine2.h"
#include "kit/box2.h"
#include "kit/effect.h"
#include "kit/effect_groups.h"
#include "kit/rgba.h"
#include "kit/vec2.h"

class AttributesGizmoC;
class BorderGizmoC;
class CameraObjectC;
class FogGizmoC;
class GraphicsDeviceI;
class MeshNodeC;
class RenderStateGizmoC;
class SceneImporterC;
class SceneNodeC;
class TransformGizmoC;

// The order of the virtual operations is the contract between modules; do not reorder.
class ScenePlayerEffectC : public EffectI {
public:
    // The effect's chunks inside the one its layer opened, all version 1, saved in this order.
    static constexpr uint32_t kChunkBase = 0x1000;
    static constexpr uint32_t kChunkTransform = 0x2000;
    static constexpr uint32_t kChunkAttributes = 0x3000;
    static constexpr uint32_t kChunkRender = 0x4000;
    static constexpr uint32_t kChunkFog = 0x5000;
    static constexpr uint32_t kChunkBorder = 0x6000;
    static constexpr uint32_t kChunkVersion = 1;
    // Its own groups, in the order of get_gizmo; the scene's custom-attribute groups follow.
    enum : int { kTransform = 0, kAttributes = 1, kRender = 2, kFog = 3, kBorder = 4, kOwnGroupCount = 5 };
    // The render modes of "Mode".
    enum : int { kModeVertexArrays = 8, kModeCount = 9 };

    // The full effect with its five groups, each with id 0.
    ScenePlayerEffectC();
    // Snapshot shell: no groups of its own until restore shares the original's.
    explicit ScenePlayerEffectC(EditObjectI* original);
    // A live effect releases its five groups; the extra groups belong to the scene's nodes.
    ~ScenePlayerEffectC() override;

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // The base, then each of the five groups copies the other effect's group in the same place.
    void copy(EditObjectI* source) override;
    // The base, then the other effect's five group pointers (shared).
    void restore(EditObjectI* source) override;
    // Chunks 0x1000 (base), 0x2000 .. 0x6000 (the five groups); the last group's result.
    int save(ChunkWriterI* writer) override;
    // The chunks of version 1 it knows; at the end of the level the scene is re-sent at the next
    // evaluation. A group's load error ends the load with that code.
    int load(ChunkReaderC* reader) override;
    // 5 + the extra groups.
    int get_gizmo_count() override;
    // 0 "Transform", 1 "Attributes", 2 "Render", 3 "Fog", 4 "Border", then the extra groups; else null.
    GizmoI* get_gizmo(int index) override;
    ClassFamilyC get_class_family() override;
    // (0x0B492400, 0x52474F00).
    ClassUidC get_class_uid() override;
    // "ORV Player".
    const char* get_class_name() override;
    // Puts the file into "Scene", which rebuilds the extra groups.
    void set_default_file(FileHandleC* file) override;
    // 1 "Position", 3 "Scale"; null for other kinds.
    ParameterI* get_default_param(int kind) override;
    // 1 when the point lies in the box of the last evaluation, edges included.
    int hit_test(const Vec2C* point) override;
    // Copies the time base into the module's and notes that a scene player is present; every reason.
    void initialize(int reason, DeviceListC* devices, TimeBaseC* time_base) override;
    // do_frame.
    void eval_state(int time, TimeBaseC* time_base) override;
    // render_scene.
    void render(DeviceListC* devices) override;
    Box2C get_bbox() override;
    Affine2C* get_transform() override;

    // Evaluates the groups at the effect-local time and computes the scene tick, area and camera.
    void do_frame(int time, TimeBaseC* time_base);
    // The border, then the scene through the chosen camera; nothing without the device (0,10000) and
    // its viewport.
    void render_scene(DeviceListC* devices);
    // Draws a node and, inside its matrix push, its children, in the render mode of the last evaluation.
    // Levels past the room of the modelview stack load their composed matrices instead; the stack is left
    // as it was found.
    void draw_node(GraphicsDeviceI* device, SceneNodeC* node, int tick, int time);

    // The extra-group list the "Attributes" change hook rebuilds; the groups are not owned.
    void clear_extra_gizmos() { extra_groups_.clear(); }
    void add_extra_gizmo(GizmoI* group) { extra_groups_.push_back(group); }

    // What the last evaluation computed, read by the draw and by tests.
    int get_scene_tick() const { return scene_tick_; }
    float get_aspect() const { return aspect_; }
    CameraObjectC* get_camera() const { return camera_; }
    int get_render_mode() const { return render_mode_; }
    const Vec2C* get_border_corners() const { return border_corners_; }
    bool is_reload_pending() const { return reload_pending_; }

private:
    // The five own groups in get_gizmo order, with the chunks they are saved in.
    std::array<EffectGroupSlotC, kOwnGroupCount> group_slots();
    // draw_node below a stack with room for that many more matrices (none when it is 0 or less).
    void draw_subtree(GraphicsDeviceI* device, SceneImporterC* scene, SceneNodeC* node, int tick, int time,
                      int stack_room);
    // The node's own geometry in modes 0 .. 7.
    void draw_mesh(GraphicsDeviceI* device, SceneImporterC* scene, MeshNodeC* mesh, int tick);

    TransformGizmoC* transform_group_ = nullptr;
    AttributesGizmoC* attributes_group_ = nullptr;
    RenderStateGizmoC* render_group_ = nullptr;
    FogGizmoC* fog_group_ = nullptr;
    BorderGizmoC* border_group_ = nullptr;
    std::vector<GizmoI*> extra_groups_;
    int32_t scene_tick_ = 0;
    float aspect_ = 1.0f;
    CameraObjectC* camera_ = nullptr;
    int32_t render_mode_ = 0;
    RgbaC wire_color_{0, 0, 0, 1};
    int32_t fog_mode_ = 0;
    RgbaC fog_color_{0, 0, 0, 1};
    float fog_density_ = 0, fog_start_ = 0, fog_end_ = 0;
    Affine2C transform_;
    Box2C box_;
    Vec2C border_corners_[4];
    int32_t last_time_ = 0;
    bool reload_pending_ = false;
};
