// The scene player effect's groups, copy and restore, chunks, initialisation and evaluation. Its draw is
// in scene_player_render.cpp and scene_player_draw_node.cpp.
#include "plugins/orv/player/scene_player_effect.h"

#include <new>

#include "kit/chunk_codes.h"
#include "kit/file_param.h"
#include "kit/time_base.h"
#include "pluginlib/border_gizmo.h"
#include "pluginlib/render_state_gizmo.h"
#include "plugins/orv/player/attributes_gizmo.h"
#include "plugins/orv/player/fog_gizmo.h"
#include "plugins/orv/import/scene_importer.h"
#include "plugins/orv/import/scene_module_state.h"
#include "plugins/orv/module/orv_class_ids.h"
#include "plugins/orv/player/scene_player_gl.h"
#include "plugins/orv/player/scene_player_math.h"
#include "plugins/orv/player/transform_gizmo.h"

// Each of the five groups comes from a nothrow new or a create function, so any of them may stay
// null; the methods below check a group for null before using it.
ScenePlayerEffectC::ScenePlayerEffectC()
{
    // Starts as identity so get_transform gives a usable matrix before the first evaluation.
    transform_.set_identity();
    transform_group_ = new (std::nothrow) TransformGizmoC(this, 0);
    attributes_group_ = new (std::nothrow) AttributesGizmoC(this, 0);
    render_group_ = RenderStateGizmoC::create(this, 0);
    fog_group_ = new (std::nothrow) FogGizmoC(this, 0);
    border_group_ = BorderGizmoC::create(this, 0);
    // Without a current context (while a document is read) this does nothing.
    enable_vertex_array_client_state();
}

// Leaves every group pointer null; restore later points them at the original's groups.
ScenePlayerEffectC::ScenePlayerEffectC(EditObjectI* original) : EffectI(original)
{
    transform_.set_identity();
    enable_vertex_array_client_state();
}

ScenePlayerEffectC::~ScenePlayerEffectC()
{
    // A non-live effect may hold the group pointers that restore shared from another effect, so
    // only a live one releases them.
    if (is_live()) release_effect_groups(group_slots());
}

// Built from the current pointers on each call, so it follows any restore; the order is also the
// get_gizmo index order and the saved chunk order.
std::array<EffectGroupSlotC, ScenePlayerEffectC::kOwnGroupCount> ScenePlayerEffectC::group_slots()
{
    return {{{kChunkTransform, transform_group_},
             {kChunkAttributes, attributes_group_},
             {kChunkRender, render_group_},
             {kChunkFog, fog_group_},
             {kChunkBorder, border_group_}}};
}

RootObjectI* ScenePlayerEffectC::create() { return new (std::nothrow) ScenePlayerEffectC(); }

EditObjectI* ScenePlayerEffectC::create_from(EditObjectI* original)
{
    return new (std::nothrow) ScenePlayerEffectC(original);
}

void ScenePlayerEffectC::copy(EditObjectI* source)
{
    ScenePlayerEffectC* other = static_cast<ScenePlayerEffectC*>(source);
    // The static_cast assumes the source is a ScenePlayerEffectC; a null source or self-copy does
    // nothing.
    if (!other || other == this) return;
    EffectI::copy(other);
    // Copies contents group by group; this effect keeps its own group pointers.
    copy_effect_groups(group_slots(), other->group_slots());
}

void ScenePlayerEffectC::restore(EditObjectI* source)
{
    ScenePlayerEffectC* other = static_cast<ScenePlayerEffectC*>(source);
    if (!other || other == this) return;
    EffectI::restore(other);
    // Unlike copy, this effect ends up pointing at the other effect's groups.
    share_effect_groups(group_slots(), other->group_slots());
}

int ScenePlayerEffectC::save(ChunkWriterI* writer)
{
    return save_effect_chunks(*this, writer, kChunkBase, kChunkVersion, group_slots());
}

int ScenePlayerEffectC::load(ChunkReaderC* reader)
{
    const int code = load_effect_chunks(*this, reader, kChunkBase, kChunkVersion, group_slots());
    // On a failed load, reload_pending_ keeps its previous value.
    if (!chunk_ok(code)) return code;
    // The "Scene" file is patched in after the whole document is read, without its change hook.
    reload_pending_ = true;
    return code;
}

// For example, a scene with three custom-attribute groups gives 8.
int ScenePlayerEffectC::get_gizmo_count() { return kOwnGroupCount + int(extra_groups_.size()); }

GizmoI* ScenePlayerEffectC::get_gizmo(int index)
{
    if (index < 0) return nullptr;
    // Indices 0 to 4 map to the own groups, which may be null.
    if (index < kOwnGroupCount) return group_slots()[size_t(index)].group;
    // With two extra groups, index 6 gives extra_groups_[1] and index 7 gives null.
    if (index - kOwnGroupCount >= int(extra_groups_.size())) return nullptr;
    return extra_groups_[size_t(index - kOwnGroupCount)];
}

ClassFamilyC ScenePlayerEffectC::get_class_family() { return ClassFamilyC(kFamilyEffect); }

ClassUidC ScenePlayerEffectC::get_class_uid() { return kScenePlayerEffectUid; }

const char* ScenePlayerEffectC::get_class_name() { return "ORV Player"; }

void ScenePlayerEffectC::set_default_file(FileHandleC* file)
{
    // A missing group, a missing parameter or a non-file parameter leaves "Scene" unchanged.
    ParameterI* scene = attributes_group_ ? attributes_group_->get_param(AttributesGizmoC::kScene) : nullptr;
    if (!scene || scene->get_type() != kParamFile) return;
    // The edit is recorded in this effect's edit log, and afterwards the parameter's previous log
    // is restored.
    EditLogI* previous = scene->begin_edit(edit_log_);
    static_cast<FileParamC*>(scene)->set_file(file);
    scene->set_edit_log(previous);
}

ParameterI* ScenePlayerEffectC::get_default_param(int kind)
{
    if (!transform_group_) return nullptr;
    switch (kind) {
    case kDefaultParamPosition:
        return transform_group_->get_param(TransformGizmoC::kPosition);
    case kDefaultParamScale:
        return transform_group_->get_param(TransformGizmoC::kScale);
    default:
        return nullptr;
    }
}

// A null point is a miss. The box is the one from the last do_frame, so before any evaluation it
// is the default box.
int ScenePlayerEffectC::hit_test(const Vec2C* point) { return point ? area_contains(box_, *point) : 0; }

void ScenePlayerEffectC::initialize(int, DeviceListC*, TimeBaseC* time_base)
{
    // Without a time base, only the presence flag is set.
    if (time_base)
        note_scene_player_initialized(*time_base);
    else
        scene_player_present = 1;
}

void ScenePlayerEffectC::eval_state(int time, TimeBaseC* time_base) { do_frame(time, time_base); }

void ScenePlayerEffectC::render(DeviceListC* devices) { render_scene(devices); }

Box2C ScenePlayerEffectC::get_bbox() { return box_; }

Affine2C* ScenePlayerEffectC::get_transform() { return &transform_; }

void ScenePlayerEffectC::do_frame(int time, TimeBaseC* time_base)
{
    last_time_ = time;
    // Runs once after a successful load, when the whole document has been read, then clears the
    // flag.
    if (reload_pending_ && attributes_group_) {
        attributes_group_->notify_parent(AttributesGizmoC::kScene, time);
        reload_pending_ = false;
    }
    // Missing groups fall back to scale (1,1), position (0,0), size 320x200, no camera, mode 0 and
    // a white wire colour.
    const Vec2C scale = transform_group_ ? transform_group_->get_scale(time) : Vec2C(1, 1);
    const Vec2C position = transform_group_ ? transform_group_->get_position(time) : Vec2C(0, 0);
    transform_ = area_transform(position, scale);
    const Vec2C size = attributes_group_ ? attributes_group_->get_size(time) : Vec2C(320, 200);
    // Position (10,20), scale (2,1) and size 320x200 give half (160,100) and corners (-310,-80)
    // and (330,120).
    box_ = area_box(transform_, size);

    SceneImporterC* scene = attributes_group_ ? attributes_group_->get_scene() : nullptr;
    // Reset first, so an effect without a scene has tick 0.
    scene_tick_ = 0;
    if (scene) {
        int speed = 0, ticks_per_frame = 0, first = 0, last = 0;
        scene->get_timing(&speed, &ticks_per_frame, &first, &last);
        // Of the four timing values, only ticks_per_frame and first are used.
        scene_tick_ =
            scene_tick_at(time, time_base, attributes_group_->get_fps(time), ticks_per_frame, first);
    }
    // For example, scale (2,-1) gives 2, and a zero component gives 1.
    aspect_ = area_aspect(scale);

    camera_ = attributes_group_ ? attributes_group_->get_camera(time) : nullptr;
    render_mode_ = attributes_group_ ? attributes_group_->get_mode(time) : 0;
    wire_color_ = attributes_group_ ? attributes_group_->get_wire_color(time) : RgbaC(1, 1, 1, 1);

    if (render_group_) render_group_->evaluate(time);
    if (border_group_) {
        border_group_->evaluate(time);
        // The corners are computed only when the border group exists; otherwise border_corners_
        // keeps its earlier values.
        area_border_corners(transform_, size, border_group_->enabled, border_group_->size,
                            border_group_->corner_shifts, border_corners_);
    }
    // Without a fog group, the fog fields keep their last values.
    if (fog_group_) {
        fog_mode_ = fog_group_->get_gl_mode(time);
        fog_color_ = fog_group_->get_color(time);
        fog_density_ = fog_group_->get_density(time);
        fog_start_ = fog_group_->get_start(time);
        fog_end_ = fog_group_->get_end(time);
    }
}
