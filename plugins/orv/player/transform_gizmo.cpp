// The "Transform" group: its table, ownership, chunks and read operations.
#include "plugins/orv/player/transform_gizmo.h"

#include <new>

#include "kit/vec2_param.h"
#include "plugins/orv/player/scene_player_param_table.h"

namespace {

// Position starts at (0, 0) with step 0.1, and Scale at (1, 1) with step 0.01. The static_assert
// below checks only the number of rows.
const ScenePlayerParamRowC kTransformParams[] = {
    {TransformGizmoC::kPosition,
     "Position",
     kParamVec2,
     {0, 0},
     0,
     0,
     kParamStylePosition,
     true,
     0.1f,
     nullptr,
     0},
    {TransformGizmoC::kScale, "Scale", kParamVec2, {1, 1}, 0, 0, kParamStyleScale, true, 0.01f, nullptr, 0},
};
static_assert(sizeof kTransformParams / sizeof kTransformParams[0] == TransformGizmoC::kParamCount,
              "one row per parameter");

// The fallback is kept when the parameter is null or not a Vec2; otherwise get_value writes the
// value at time into it.
Vec2C read_vec2(ParameterI* param, int time, Vec2C fallback)
{
    if (param && param->get_type() == kParamVec2) static_cast<Vec2ParamC*>(param)->get_value(time, &fallback);
    return fallback;
}

}  // namespace

TransformGizmoC::TransformGizmoC() : TransformGizmoC(nullptr, 0) {}

TransformGizmoC::TransformGizmoC(EffectI* parent, int id) : GizmoI(parent, id), params_()
{
    set_name("Transform");
    create_group_params(this, kTransformParams, kParamCount, params_);
}

// This constructor creates no parameters of its own; the destructor releases them only when
// is_live().
TransformGizmoC::TransformGizmoC(EditObjectI* original) : GizmoI(original), params_() {}

TransformGizmoC::~TransformGizmoC()
{
    if (is_live()) release_group_params(params_, kParamCount);
}

RootObjectI* TransformGizmoC::create() { return new (std::nothrow) TransformGizmoC(); }

EditObjectI* TransformGizmoC::create_from(EditObjectI* original)
{
    return new (std::nothrow) TransformGizmoC(original);
}

// A null or self source is skipped. copy goes through copy_group_params, while restore below only
// takes over the source's parameter pointers.
void TransformGizmoC::copy(EditObjectI* source)
{
    TransformGizmoC* other = static_cast<TransformGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::copy(other);
    copy_group_params(params_, other->params_, kParamCount);
}

void TransformGizmoC::restore(EditObjectI* source)
{
    TransformGizmoC* other = static_cast<TransformGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::restore(other);
    for (int i = 0; i < kParamCount; ++i) params_[i] = other->params_[i];
}

int TransformGizmoC::save(ChunkWriterI* writer)
{
    return save_group_params(this, writer, params_, kParamCount);
}

int TransformGizmoC::load(ChunkReaderC* reader)
{
    return load_group_params(this, reader, params_, kParamCount);
}

int TransformGizmoC::get_param_count() { return kParamCount; }

// Any id outside 0 to kParamCount - 1, negative ones included, gives null.
ParameterI* TransformGizmoC::get_param(int id) { return id >= 0 && id < kParamCount ? params_[id] : nullptr; }

Vec2C TransformGizmoC::get_position(int time) { return read_vec2(params_[kPosition], time, Vec2C(0, 0)); }

Vec2C TransformGizmoC::get_scale(int time) { return read_vec2(params_[kScale], time, Vec2C(1, 1)); }
