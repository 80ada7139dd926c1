// The border group: its seven parameters as one table walked by construction, copy, save, load and
// evaluation, and the corner rule that turns the owner's base corners into the frame's corners.
#include "pluginlib/border_gizmo.h"

#include <iterator>
#include <new>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/color_param.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/int_param.h"
#include "kit/root_object.h"
#include "kit/vec2_param.h"

const int32_t kBorderSignX[4] = {-1, 1, 1, -1};
const int32_t kBorderSignY[4] = {-1, -1, 1, 1};

namespace {

enum class BorderParamKind : uint8_t { kInt, kColor, kVec2 };

// What evaluation reads a row into.
enum class BorderField : int8_t { kEnabled, kColor, kSize, kShiftBL, kShiftBR, kShiftUR, kShiftUL };

struct BorderLabelC {
    int value;
    const char* text;
};

constexpr BorderLabelC kSwitchLabels[] = {{0, "Disabled"}, {1, "Enabled"}};

struct BorderParamRowC {
    const char* name;
    int id;
    BorderParamKind kind;
    float value[4];  // creation default; integer rows use value[0], vectors value[0..1]
    float min, max;  // range; min = max means none
    float increment;
    uint32_t style;
    bool labelled;  // adds the two switch labels right after creation
    uint32_t chunk;
    int created;  // position in creation order
    BorderField field;
};

constexpr BorderParamKind I = BorderParamKind::kInt;
constexpr BorderParamKind C = BorderParamKind::kColor;
constexpr BorderParamKind V2 = BorderParamKind::kVec2;

// In declared order, which is also the order of the stored chunks; the last two are created the other
// way round and their ids run opposite to their chunk ids.
constexpr BorderParamRowC kBorderParams[] = {
    {"Border", 0, I, {0}, 0, 1, 1, 2, true, 0x5000, 0, BorderField::kEnabled},
    {"Color", 1, C, {0, 0, 0, 1.0f}, 0, 0, 0, 0x10, false, 0x3000, 1, BorderField::kColor},
    {"Size", 2, I, {2}, 0, 10000, 1, 1, false, 0x7000, 2, BorderField::kSize},
    {"UL Shift", 3, V2, {0, 0}, 0, 0, 1.0f, 1, false, 0x8000, 3, BorderField::kShiftUL},
    {"UR Shift", 4, V2, {0, 0}, 0, 0, 1.0f, 1, false, 0x8001, 4, BorderField::kShiftUR},
    {"BL Shift", 6, V2, {0, 0}, 0, 0, 1.0f, 1, false, 0x8002, 6, BorderField::kShiftBL},
    {"BR Shift", 5, V2, {0, 0}, 0, 0, 1.0f, 1, false, 0x8003, 5, BorderField::kShiftBR},
};
constexpr int kRowCount = int(std::size(kBorderParams));
static_assert(kRowCount == BorderGizmoC::kParamCount, "one row per parameter");

constexpr bool ids_and_positions_cover_all()
{
    for (int k = 0; k < kRowCount; ++k) {
        int ids = 0, positions = 0;
        for (const BorderParamRowC& r : kBorderParams) {
            ids += r.id == k;
            positions += r.created == k;
        }
        if (ids != 1 || positions != 1) return false;
    }
    return true;
}
static_assert(ids_and_positions_cover_all(), "ids and creation positions 0 .. 6, each once");
static_assert(kBorderParams[0].field == BorderField::kEnabled,
              "evaluation reads the switch first, from row 0");

// Index into corner_shifts of a shift field, in the corner order BL, BR, UR, UL.
constexpr int corner_of(BorderField field) { return int(field) - int(BorderField::kShiftBL); }

template <typename Pick>
int find_row(Pick pick)
{
    for (int row = 0; row < kRowCount; ++row)
        if (pick(kBorderParams[row])) return row;
    return -1;
}

const RgbaC kOpaqueBlack(0.0f, 0.0f, 0.0f, 1.0f);

}  // namespace

BorderGizmoC::BorderGizmoC() : BorderGizmoC(nullptr, 0) {}

BorderGizmoC::BorderGizmoC(EffectI* parent, int id)
    : GizmoI(parent, id), enabled(false), color(kOpaqueBlack), size(0), params_()
{
    for (Vec2C& shift : corner_shifts) shift = Vec2C(0.0f, 0.0f);
    init_params();
}

BorderGizmoC::BorderGizmoC(BorderGizmoC* original)
    : GizmoI(original), enabled(false), color(kOpaqueBlack), size(0), params_()
{
    for (Vec2C& shift : corner_shifts) shift = Vec2C(0.0f, 0.0f);
}

BorderGizmoC::~BorderGizmoC()
{
    if (!is_live()) return;
    for (ParameterI*& param : params_) {
        release_object(param);
        param = nullptr;
    }
}

BorderGizmoC* BorderGizmoC::create(EffectI* parent, int id)
{
    return new (std::nothrow) BorderGizmoC(parent, id);
}

void BorderGizmoC::init_params()
{
    set_name("Border");
    for (int position = 0; position < kRowCount; ++position) {
        const int row = find_row([position](const BorderParamRowC& r) { return r.created == position; });
        const BorderParamRowC& r = kBorderParams[row];
        switch (r.kind) {
        case BorderParamKind::kInt: {
            IntParamC* param = IntParamC::create_new(this, r.name, int(r.value[0]), r.id, r.style, true,
                                                     int(r.min), int(r.max), int(r.increment));
            if (r.labelled)
                for (const BorderLabelC& label : kSwitchLabels) param->set_label(label.value, label.text);
            params_[row] = param;
            break;
        }
        case BorderParamKind::kColor:
            params_[row] = ColorParamC::create_new(
                this, r.name, RgbaC(r.value[0], r.value[1], r.value[2], r.value[3]), r.id, r.style, true);
            break;
        case BorderParamKind::kVec2:
            params_[row] =
                Vec2ParamC::create_new(this, r.name, Vec2C(r.value[0], r.value[1]), r.id, r.style, true,
                                       Vec2C(r.min, r.min), Vec2C(r.max, r.max), r.increment);
            break;
        }
    }
}

RootObjectI* BorderGizmoC::create() { return new (std::nothrow) BorderGizmoC(nullptr, 0); }

EditObjectI* BorderGizmoC::create_from(EditObjectI* original)
{
    return new (std::nothrow) BorderGizmoC(static_cast<BorderGizmoC*>(original));
}

void BorderGizmoC::copy(EditObjectI* source)
{
    BorderGizmoC* other = static_cast<BorderGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::copy(other);
    for (int row = 0; row < kRowCount; ++row)
        if (params_[row] && other->params_[row]) params_[row]->copy(other->params_[row]);
}

void BorderGizmoC::restore(EditObjectI* source)
{
    BorderGizmoC* other = static_cast<BorderGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::restore(other);
    for (int row = 0; row < kRowCount; ++row) params_[row] = other->params_[row];
}

int BorderGizmoC::save(ChunkWriterI* writer)
{
    writer->begin_chunk(kChunkBase, kChunkVersion);
    GizmoI::save(writer);
    writer->end_chunk();
    // Only the last parameter's result is passed on; a shell without parameters writes just the base.
    int result = kChunkOk;
    for (int row = 0; row < kRowCount; ++row) {
        if (!params_[row]) continue;
        writer->begin_chunk(kBorderParams[row].chunk, kChunkVersion);
        result = params_[row]->save(writer);
        writer->end_chunk();
    }
    return result;
}

int BorderGizmoC::load(ChunkReaderC* reader)
{
    const int code = load_chunk_level(reader, [this, reader](uint32_t id, uint32_t version) -> int {
        if (version != kChunkVersion) return kChunkOk;
        if (id == kChunkBase) return GizmoI::load(reader);
        const int row = find_row([id](const BorderParamRowC& r) { return r.chunk == id; });
        if (row < 0 || !params_[row]) return kChunkOk;
        return params_[row]->load(reader);
    });
    // The level ended normally: pass on the reader's end-of-chunk code, as the owners expect.
    return code == kChunkOk ? kChunkEnd : code;
}

int BorderGizmoC::get_param_count() { return kParamCount; }

ParameterI* BorderGizmoC::get_param(int id)
{
    const int row = find_row([id](const BorderParamRowC& r) { return r.id == id; });
    return row < 0 ? nullptr : params_[row];
}

void BorderGizmoC::evaluate(int time)
{
    int on = 0;
    if (params_[0]) static_cast<IntParamC*>(params_[0])->get_value(time, &on);
    enabled = on != 0;
    // While the border is off the values of its last enabled evaluation stay.
    if (!enabled) return;
    for (int row = 1; row < kRowCount; ++row) {
        ParameterI* param = params_[row];
        if (!param) continue;
        const BorderField field = kBorderParams[row].field;
        if (field == BorderField::kColor)
            static_cast<ColorParamC*>(param)->get_value(time, &color);
        else if (field == BorderField::kSize)
            static_cast<IntParamC*>(param)->get_value(time, &size);
        else
            static_cast<Vec2ParamC*>(param)->get_value(time, &corner_shifts[corner_of(field)]);
    }
}

void BorderGizmoC::frame_corners(const Vec2C base[4], Vec2C out[4]) const
{
    for (int i = 0; i < 4; ++i) {
        // In 64 bits: a stored size of INT_MIN must not overflow when its sign flips.
        const int64_t dx = int64_t(kBorderSignX[i]) * size;
        const int64_t dy = int64_t(kBorderSignY[i]) * size;
        out[i] =
            Vec2C(base[i].x + corner_shifts[i].x + float(dx), base[i].y + corner_shifts[i].y + float(dy));
    }
}
