// The "Attributes" group: its table, ownership, chunks, read operations and its change hook.
#include "plugins/orv/player/attributes_gizmo.h"

#include <new>

#include "kit/color_param.h"
#include "kit/file_param.h"
#include "kit/importable.h"
#include "kit/int_param.h"
#include "kit/vec2_param.h"
#include "kit/contracts/file_handle.h"
#include "plugins/orv/import/scene_importer.h"
#include "plugins/orv/scene/camera_object.h"
#include "plugins/orv/scene/custom_attributes_gizmo.h"
#include "plugins/orv/scene/scene_node.h"
#include "plugins/orv/module/orv_class_ids.h"
#include "plugins/orv/player/scene_player_effect.h"
#include "plugins/orv/player/scene_player_param_table.h"

namespace {

// Values 0 to 8 form the Mode parameter's range; the Mode row gives minimum 0, maximum 8 and a
// label count of 9, all of which must match this table.
const ScenePlayerLabelC kModeLabels[] = {
    {0, "Wireframe (colored)"},
    {1, "Wireframe (wirecolor)"},
    {2, "Wireframe (fill+wirecolor)"},
    {3, "Material"},
    {4, "Cartoon"},
    {5, "Flat"},
    {6, "Material+Vertex Color"},
    {7, "Vertex Color"},
    {8, "Vertex Arrays"},
};

using A = AttributesGizmoC;
// The defaults here (size 320 by 200, 10 FPS, mode 0, white wireframe) are the same values the
// getters below return when a parameter is missing or of another type. The static_assert ties the
// number of rows to kParamCount.
const ScenePlayerParamRowC kAttributesParams[] = {
    {A::kSize, "Size", kParamVec2, {320, 200}, 0, 0, kParamStylePlain, true, 1.0f, nullptr, 0},
    {A::kFps, "FPS", kParamInt, {10}, 0, 0, kParamStylePlain, false, 1, nullptr, 0},
    // The range grows to the scene's camera count once a scene is assigned.
    {A::kCamera, "Camera", kParamInt, {0}, 0, 1, kParamStyleLabels, true, 1, nullptr, 0},
    {A::kMode, "Mode", kParamInt, {0}, 0, 8, kParamStyleLabels, true, 1, kModeLabels, 9},
    {A::kWireColor,
     "Wireframe Color",
     kParamColor,
     {1, 1, 1, 1},
     0,
     0,
     kParamStyleColor,
     true,
     0,
     nullptr,
     0},
    {A::kScene, "Scene", kParamFile, {0}, 0, 0, kParamStyleFile, false, 0, nullptr, 0},
};
static_assert(sizeof kAttributesParams / sizeof kAttributesParams[0] == AttributesGizmoC::kParamCount,
              "one row per parameter");

// The type is checked before the downcast; a null or mistyped parameter gives null, and callers
// then skip their work or keep their fallback.
IntParamC* as_int(ParameterI* param)
{
    return param && param->get_type() == kParamInt ? static_cast<IntParamC*>(param) : nullptr;
}

FileParamC* as_file(ParameterI* param)
{
    return param && param->get_type() == kParamFile ? static_cast<FileParamC*>(param) : nullptr;
}

// The scene importer behind a file handle. A document patches file parameters without their filters, so
// the class is checked before the importable is taken for a scene.
SceneImporterC* scene_of(FileHandleC* file)
{
    ImportableI* importable = file ? file->get_importable() : nullptr;
    // A document can patch a file parameter with any importable, so an importable of another class
    // is answered as no scene rather than cast.
    if (!importable || importable->get_class_uid() != kSceneImporterUid) return nullptr;
    return static_cast<SceneImporterC*>(importable);
}

// The parent as the scene player effect, when it is one.
ScenePlayerEffectC* player_of(EffectI* effect)
{
    // The class id is compared before the downcast, so another effect as parent gives null and its
    // extra groups are left alone.
    if (!effect || effect->get_class_uid() != kScenePlayerEffectUid) return nullptr;
    return static_cast<ScenePlayerEffectC*>(effect);
}

}  // namespace

// The parameterless form used by create(): no parent and id 0, parameters still built from the
// table.
AttributesGizmoC::AttributesGizmoC() : AttributesGizmoC(nullptr, 0) {}

AttributesGizmoC::AttributesGizmoC(EffectI* parent, int id) : GizmoI(parent, id), params_()
{
    set_name("Attributes");
    create_group_params(this, kAttributesParams, kParamCount, params_);
}

// params_ starts all null here; copy or restore later fills it from another gizmo.
AttributesGizmoC::AttributesGizmoC(EditObjectI* original) : GizmoI(original), params_() {}

AttributesGizmoC::~AttributesGizmoC()
{
    if (is_live()) release_group_params(params_, kParamCount);
}

RootObjectI* AttributesGizmoC::create() { return new (std::nothrow) AttributesGizmoC(); }

EditObjectI* AttributesGizmoC::create_from(EditObjectI* original)
{
    return new (std::nothrow) AttributesGizmoC(original);
}

void AttributesGizmoC::copy(EditObjectI* source)
{
    // The cast keeps a null source null; a null source or the gizmo itself is skipped, so a
    // self-copy never copies parameters onto themselves.
    AttributesGizmoC* other = static_cast<AttributesGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::copy(other);
    copy_group_params(params_, other->params_, kParamCount);
}

void AttributesGizmoC::restore(EditObjectI* source)
{
    AttributesGizmoC* other = static_cast<AttributesGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::restore(other);
    // Unlike copy, this assigns the pointers themselves, so afterwards both gizmos point at the
    // same parameter objects.
    for (int i = 0; i < kParamCount; ++i) params_[i] = other->params_[i];
}

int AttributesGizmoC::save(ChunkWriterI* writer)
{
    return save_group_params(this, writer, params_, kParamCount);
}

int AttributesGizmoC::load(ChunkReaderC* reader)
{
    return load_group_params(this, reader, params_, kParamCount);
}

int AttributesGizmoC::get_param_count() { return kParamCount; }

ParameterI* AttributesGizmoC::get_param(int id)
{
    return id >= 0 && id < kParamCount ? params_[id] : nullptr;
}

// A scene change answers 1 and an FPS change 0, where extra carries the time; the base class is
// notified in every case, after this gizmo's own handling.
int AttributesGizmoC::notify_parent(int param_id, int extra)
{
    int result = 0;
    if (param_id == kScene) {
        scene_changed();
        result = 1;
    } else if (param_id == kFps) {
        fps_changed(extra);
    }
    GizmoI::notify_parent(param_id, extra);
    return result;
}

void AttributesGizmoC::scene_changed()
{
    FileParamC* scene_param = as_file(params_[kScene]);
    if (!scene_param) return;
    EditLogI* log = scene_param->get_edit_log();
    SceneImporterC* scene = scene_of(scene_param->get_file());

    // The parent's extra groups are cleared even when the new file holds no scene, so groups of a
    // former scene go. begin_edit switches to the scene parameter's log and set_edit_log restores
    // the former one, so the rebuild is recorded in that log.
    if (ScenePlayerEffectC* effect = player_of(parent_)) {
        EditLogI* previous = effect->begin_edit(log);
        effect->clear_extra_gizmos();
        if (scene) {
            // Ids count up from kFirstExtraGroupId through every top node's tree, one per group
            // found.
            int next_id = kFirstExtraGroupId;
            for (unsigned i = 0; i < scene->get_top_node_count(); ++i)
                if (SceneNodeC* node = scene->get_top_node(i))
                    collect_attribute_gizmos(effect, node, &next_id);
        }
        effect->set_edit_log(previous);
    }
    // Without a scene, the Camera and FPS parameters keep their former labels, range and value.
    if (!scene) return;

    if (IntParamC* camera = as_int(params_[kCamera])) {
        EditLogI* previous = camera->begin_edit(log);
        // The old labels go first; each camera then gets its name under its own index, and a null
        // camera leaves its index unlabelled.
        camera->clear_labels();
        const unsigned count = scene->get_camera_count();
        for (unsigned i = 0; i < count; ++i)
            if (CameraObjectC* object = scene->get_camera(i)) camera->set_label(int(i), object->get_name());
        // This replaces the table's range of 0 to 1: a scene with 3 cameras gives 0 to 3.
        camera->set_min_max(0, int(count));
        camera->set_edit_log(previous);
    }
    int speed = 0, ticks_per_frame = 0, first = 0, last = 0;
    // Only speed is used here; the other outputs are needed by the call's signature.
    scene->get_timing(&speed, &ticks_per_frame, &first, &last);
    if (IntParamC* fps = as_int(params_[kFps])) {
        EditLogI* previous = fps->begin_edit(log);
        // The FPS value at time 0 takes the scene's speed.
        fps->set_value(0, speed);
        fps->set_edit_log(previous);
    }
}

void AttributesGizmoC::fps_changed(int time)
{
    FileParamC* scene_param = as_file(params_[kScene]);
    IntParamC* fps_param = as_int(params_[kFps]);
    SceneImporterC* scene = scene_param ? scene_of(scene_param->get_file()) : nullptr;
    if (!scene || !fps_param) return;
    // The time-scale change is logged in the FPS parameter's log.
    EditLogI* previous = scene_param->begin_edit(fps_param->get_edit_log());
    int speed = 0, ticks_per_frame = 0, first = 0, last = 0;
    scene->get_timing(&speed, &ticks_per_frame, &first, &last);
    int fps = 0;
    fps_param->get_value(time, &fps);
    // The scale is the scene's speed over the chosen FPS: speed 30 at 10 FPS gives 3.0. An FPS
    // below 1 gives 1.0 and so avoids division by zero.
    scene_param->set_time_scale(fps < 1 ? 1.0f : float(speed) / float(fps));
    scene_param->set_edit_log(previous);
}

// Depth-first: a node's group takes its id before its children's groups. With a top node and its
// first child both holding groups, they get kFirstExtraGroupId and the next id, through the shared
// counter.
void AttributesGizmoC::collect_attribute_gizmos(EffectI* effect, SceneNodeC* node, int* next_id)
{
    ScenePlayerEffectC* player = player_of(effect);
    if (!player || !node || !next_id) return;
    if (GizmoI* group = node->get_attribute_gizmo()) {
        group->set_id((*next_id)++);
        group->set_parent(effect);
        player->add_extra_gizmo(group);
    }
    const int children = node->get_child_count();
    for (int i = 0; i < children; ++i)
        if (SceneNodeC* child = node->get_child(i)) collect_attribute_gizmos(effect, child, next_id);
}

int AttributesGizmoC::get_int(int id, int time, int fallback)
{
    // get_value writes into fallback only when the parameter exists and is an integer; otherwise
    // the fallback comes back unchanged. Callers pass fixed ids from the parameter table.
    if (IntParamC* param = as_int(params_[id])) param->get_value(time, &fallback);
    return fallback;
}

Vec2C AttributesGizmoC::get_size(int time)
{
    Vec2C size(320, 200);
    if (params_[kSize] && params_[kSize]->get_type() == kParamVec2)
        static_cast<Vec2ParamC*>(params_[kSize])->get_value(time, &size);
    return size;
}

int AttributesGizmoC::get_fps(int time) { return get_int(kFps, time, 10); }

int AttributesGizmoC::get_mode(int time) { return get_int(kMode, time, 0); }

RgbaC AttributesGizmoC::get_wire_color(int time)
{
    RgbaC color(1, 1, 1, 1);
    if (params_[kWireColor] && params_[kWireColor]->get_type() == kParamColor)
        static_cast<ColorParamC*>(params_[kWireColor])->get_value(time, &color);
    return color;
}

SceneImporterC* AttributesGizmoC::get_scene()
{
    FileParamC* scene_param = as_file(params_[kScene]);
    // The same checks as for a scene change: a file holding some other importable gives null.
    return scene_param ? scene_of(scene_param->get_file()) : nullptr;
}

CameraObjectC* AttributesGizmoC::get_camera(int time)
{
    SceneImporterC* scene = get_scene();
    if (!scene) return nullptr;
    // The camera is the Camera parameter's value at the given time, with 0 as the fallback when
    // that parameter is missing.
    const int index = get_int(kCamera, time, 0);
    // A negative index is out of range, as for the importer's own unsigned lookup.
    if (index < 0) return nullptr;
    return scene->get_camera(unsigned(index));
}
