// The render-state group: parameters made, copied, saved and loaded by walking the table; evaluation into
// OpenGL-ready values; the clear and apply steps on plain OpenGL.
#include "pluginlib/render_state_gizmo.h"

#include <new>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/color_param.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/root_object.h"
#include "pluginlib/render_state_apply.h"
#include "pluginlib/render_state_gl.h"

namespace {

// Fallback colour for colour reads, and the colour argument handed to store for integer and float
// rows, whose store functions ignore it.
const RgbaC kOpaqueBlack(0.0f, 0.0f, 0.0f, 1.0f);

// Row of the parameter stored in that chunk; -1 for a chunk id no row has.
int row_of_chunk(uint32_t chunk)
{
    // Linear search over the 48 rows; the table's static check keeps every chunk id distinct and
    // different from the base chunk, so the first match is the only one and 0x1000 always gives
    // -1.
    for (int row = 0; row < kRenderParamCount; ++row)
        if (kRenderParamTable[row].chunk == chunk) return row;
    return -1;
}

}  // namespace

// Delegates to the three-argument constructor: no parent, id 0, and the default kScene defaults.
RenderStateGizmoC::RenderStateGizmoC() : RenderStateGizmoC(nullptr, 0) {}

RenderStateGizmoC::RenderStateGizmoC(EffectI* parent, int id, RenderStateDefaults defaults)
    : GizmoI(parent, id), RenderStateValuesC(), params_(), defaults_(defaults)
{
    // Only live groups run init_params; the snapshot constructor below leaves every slot null.
    init_params();
}

// params_() value-initialises all 48 pointers to null; a null original falls back to the kScene
// defaults.
RenderStateGizmoC::RenderStateGizmoC(RenderStateGizmoC* original)
    : GizmoI(original), RenderStateValuesC(), params_(),
      defaults_(original ? original->defaults_ : RenderStateDefaults::kScene)
{}

RenderStateGizmoC::~RenderStateGizmoC()
{
    // A shell shares its parameters with the original after restore, so only a live group releases
    // them; releasing from a shell would free objects the original still holds.
    if (!is_live()) return;
    for (ParameterI*& param : params_) {
        release_object(param);
        param = nullptr;
    }
}

RenderStateGizmoC* RenderStateGizmoC::create(EffectI* parent, int id, RenderStateDefaults defaults)
{
    // nothrow new yields null on allocation failure instead of throwing.
    return new (std::nothrow) RenderStateGizmoC(parent, id, defaults);
}

void RenderStateGizmoC::init_params()
{
    set_name("Render");
    // Iterates in creation order but stores by table row, so params_ stays in declared order.
    // Example: position 27 maps to row 7, "Alpha Test", whose created field is 27.
    for (int position = 0; position < kParamCount; ++position) {
        const int row = render_param_row_created(position);
        const RenderParamRowC& r = kRenderParamTable[row];
        switch (r.kind) {
        case RenderParamKind::kInt: {
            // The integer default goes through render_param_default so the pixel-copy variant's
            // overrides apply; the table's float range and step are truncated to int here.
            IntParamC* param = IntParamC::create_new(this, r.name, render_param_default(row, defaults_), r.id,
                                                     r.style, true, int(r.min), int(r.max), int(r.increment));
            // The loop ends when gl_label_at returns null; labels are attached right after the
            // parameter they belong to.
            for (int i = 0; const GlLabelC* label = gl_label_at(r.labels, i); ++i)
                param->set_label(label->value, label->text);
            params_[row] = param;
            break;
        }
        case RenderParamKind::kFloat:
            // Float and colour rows take their default straight from the table; only integer rows
            // depend on the module defaults.
            params_[row] = FloatParamC::create_new(this, r.name, r.value[0], r.id, r.style, true, r.min,
                                                   r.max, r.increment);
            break;
        case RenderParamKind::kColor:
            params_[row] = ColorParamC::create_new(
                this, r.name, RgbaC(r.value[0], r.value[1], r.value[2], r.value[3]), r.id, r.style, true);
            break;
        }
    }
}

RootObjectI* RenderStateGizmoC::create()
{
    // The new group inherits this group's module defaults, not kScene.
    return new (std::nothrow) RenderStateGizmoC(nullptr, 0, defaults_);
}

EditObjectI* RenderStateGizmoC::create_from(EditObjectI* original)
{
    // A null original is accepted, because the shell constructor checks for it.
    return new (std::nothrow) RenderStateGizmoC(static_cast<RenderStateGizmoC*>(original));
}

void RenderStateGizmoC::copy(EditObjectI* source)
{
    RenderStateGizmoC* other = static_cast<RenderStateGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::copy(other);
    for (int row = 0; row < kParamCount; ++row)
        if (params_[row] && other->params_[row]) params_[row]->copy(other->params_[row]);
}

void RenderStateGizmoC::restore(EditObjectI* source)
{
    RenderStateGizmoC* other = static_cast<RenderStateGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::restore(other);
    // Pointers are shared, not copied, which is why the destructor must not release them from a
    // shell.
    for (int row = 0; row < kParamCount; ++row) params_[row] = other->params_[row];
    defaults_ = other->defaults_;
}

int RenderStateGizmoC::save(ChunkWriterI* writer)
{
    writer->begin_chunk(kChunkBase, kChunkVersion);
    GizmoI::save(writer);
    writer->end_chunk();
    // Only the last parameter's result is passed on; a shell without parameters writes just the base.
    int result = kChunkOk;
    // Rows run in declared order, which is also the order of the chunks written.
    for (int row = 0; row < kParamCount; ++row) {
        if (!params_[row]) continue;
        writer->begin_chunk(kRenderParamTable[row].chunk, kChunkVersion);
        result = params_[row]->save(writer);
        writer->end_chunk();
    }
    return result;
}

int RenderStateGizmoC::load(ChunkReaderC* reader)
{
    // The callback skips any chunk whose version differs, and also unknown ids and null slots, by
    // returning kChunkOk. Example: chunk 0x9006 resolves to row 10, "Depth Test".
    const int code = load_chunk_level(reader, [this, reader](uint32_t id, uint32_t version) -> int {
        if (version != kChunkVersion) return kChunkOk;
        if (id == kChunkBase) return GizmoI::load(reader);
        const int row = row_of_chunk(id);
        if (row < 0 || !params_[row]) return kChunkOk;
        return params_[row]->load(reader);
    });
    // The level ended normally: pass on the reader's end-of-chunk code, as the owners expect.
    return code == kChunkOk ? kChunkEnd : code;
}

int RenderStateGizmoC::get_param_count() { return kParamCount; }

ParameterI* RenderStateGizmoC::get_param(int id)
{
    // Ids are not row numbers: id 26 is row 7. Ids outside 0..47 map to -1 and give null.
    const int row = render_param_row_of_id(id);
    return row < 0 ? nullptr : params_[row];
}

void RenderStateGizmoC::evaluate(int time)
{
    // Writes into this object's own RenderStateValuesC base.
    RenderStateValuesC& values = *this;
    for (int row = 0; row < kParamCount; ++row) {
        ParameterI* param = params_[row];
        if (!param) continue;
        const RenderParamRowC& r = kRenderParamTable[row];
        switch (r.kind) {
        case RenderParamKind::kInt: {
            int value = 0;
            static_cast<IntParamC*>(param)->get_value(time, &value);
            // An integer row's value passes through its row's label mapping before the row's store
            // function picks the field.
            r.store(values, gl_stored_value(r.labels, value), 0.0f, kOpaqueBlack);
            break;
        }
        case RenderParamKind::kFloat: {
            float value = 0.0f;
            static_cast<FloatParamC*>(param)->get_value(time, &value);
            r.store(values, 0, value, kOpaqueBlack);
            break;
        }
        case RenderParamKind::kColor: {
            RgbaC value = kOpaqueBlack;
            static_cast<ColorParamC*>(param)->get_value(time, &value);
            r.store(values, 0, 0.0f, value);
            break;
        }
        }
    }
}

void RenderStateGizmoC::clear_buffers()
{
    // The policy holds no state, so a fresh one per call is enough; both steps read the values
    // last written by evaluate.
    RenderStatePlainGlC gl;
    clear_render_buffers(*this, gl);
}

void RenderStateGizmoC::apply_state()
{
    RenderStatePlainGlC gl;
    apply_render_state(*this, gl);
}
