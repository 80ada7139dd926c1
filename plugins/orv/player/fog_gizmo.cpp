// The "Fog" group: its table, ownership, chunks and read operations.
#include "plugins/orv/player/fog_gizmo.h"

#include <new>

#include "kit/color_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "plugins/orv/player/scene_player_param_table.h"

namespace {

// The label values 0 .. 3 cover the full 0 .. 3 range of "Mode", with 4 entries.
const ScenePlayerLabelC kModeLabels[] = {{0, "Disabled"}, {1, "GL_LINEAR"}, {2, "GL_EXP"}, {3, "GL_EXP2"}};

// The defaults (mode 0, white, 0.05, 100, 1000) are the same fallbacks the getters below use when
// a parameter is null or of another type.
const ScenePlayerParamRowC kFogParams[] = {
    {FogGizmoC::kMode, "Mode", kParamInt, {0}, 0, 3, kParamStyleLabels, true, 1, kModeLabels, 4},
    {FogGizmoC::kColor, "Color", kParamColor, {1, 1, 1, 1}, 0, 0, kParamStyleColor, true, 0, nullptr, 0},
    {FogGizmoC::kDensity, "Density", kParamFloat, {0.05f}, 0, 0, kParamStylePlain, true, 0.01f, nullptr, 0},
    {FogGizmoC::kStart, "Start", kParamFloat, {100.0f}, 0, 0, kParamStylePlain, true, 0.01f, nullptr, 0},
    {FogGizmoC::kEnd, "End", kParamFloat, {1000.0f}, 0, 0, kParamStylePlain, true, 0.01f, nullptr, 0},
};
// One row per id, so create_group_params and every loop up to kParamCount stay inside both the
// table and params_.
static_assert(sizeof kFogParams / sizeof kFogParams[0] == FogGizmoC::kParamCount, "one row per parameter");

// OpenGL's fog modes by "Mode" value; the values are OpenGL's own, so this file needs no GL header.
constexpr int kGlLinear = 0x2601;
constexpr int kGlExp = 0x800;
constexpr int kGlExp2 = 0x801;

float read_float(ParameterI* param, int time, float fallback)
{
    // get_value writes into fallback only when the parameter exists and is a float; otherwise the
    // default is returned unchanged.
    if (param && param->get_type() == kParamFloat)
        static_cast<FloatParamC*>(param)->get_value(time, &fallback);
    return fallback;
}

}  // namespace

FogGizmoC::FogGizmoC() : FogGizmoC(nullptr, 0) {}

// params_() sets every slot to null before the table fills it.
FogGizmoC::FogGizmoC(EffectI* parent, int id) : GizmoI(parent, id), params_()
{
    set_name("Fog");
    create_group_params(this, kFogParams, kParamCount, params_);
}

FogGizmoC::FogGizmoC(EditObjectI* original) : GizmoI(original), params_() {}

FogGizmoC::~FogGizmoC()
{
    // A shell holds the live group's pointers after restore, so only the live group releases them;
    // otherwise they would be released twice.
    if (is_live()) release_group_params(params_, kParamCount);
}

RootObjectI* FogGizmoC::create() { return new (std::nothrow) FogGizmoC(); }

EditObjectI* FogGizmoC::create_from(EditObjectI* original) { return new (std::nothrow) FogGizmoC(original); }

void FogGizmoC::copy(EditObjectI* source)
{
    FogGizmoC* other = static_cast<FogGizmoC*>(source);
    // A null source or a copy onto itself does nothing.
    if (!other || other == this) return;
    GizmoI::copy(other);
    copy_group_params(params_, other->params_, kParamCount);
}

void FogGizmoC::restore(EditObjectI* source)
{
    FogGizmoC* other = static_cast<FogGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::restore(other);
    // Only the pointers are copied, so both groups then share the same parameter objects, unlike
    // copy, which copies the values.
    for (int i = 0; i < kParamCount; ++i) params_[i] = other->params_[i];
}

int FogGizmoC::save(ChunkWriterI* writer) { return save_group_params(this, writer, params_, kParamCount); }

int FogGizmoC::load(ChunkReaderC* reader) { return load_group_params(this, reader, params_, kParamCount); }

int FogGizmoC::get_param_count() { return kParamCount; }

ParameterI* FogGizmoC::get_param(int id) { return id >= 0 && id < kParamCount ? params_[id] : nullptr; }

int FogGizmoC::notify_parent(int param_id, int extra)
{
    GizmoI::notify_parent(param_id, extra);
    return 0;
}

int FogGizmoC::get_gl_mode(int time)
{
    int mode = 0;
    // A missing or non-integer "Mode" leaves mode at 0, which the default branch returns as 0
    // (off).
    if (params_[kMode] && params_[kMode]->get_type() == kParamInt)
        static_cast<IntParamC*>(params_[kMode])->get_value(time, &mode);
    switch (mode) {
    case 1:
        return kGlLinear;
    case 2:
        return kGlExp;
    case 3:
        return kGlExp2;
    default:
        // Any unmapped value, such as 0 or 7, is returned unchanged.
        return mode;
    }
}

RgbaC FogGizmoC::get_color(int time)
{
    RgbaC color(1, 1, 1, 1);
    if (params_[kColor] && params_[kColor]->get_type() == kParamColor)
        static_cast<ColorParamC*>(params_[kColor])->get_value(time, &color);
    return color;
}

float FogGizmoC::get_density(int time) { return read_float(params_[kDensity], time, 0.05f); }

float FogGizmoC::get_start(int time) { return read_float(params_[kStart], time, 100.0f); }

float FogGizmoC::get_end(int time) { return read_float(params_[kEnd], time, 1000.0f); }
