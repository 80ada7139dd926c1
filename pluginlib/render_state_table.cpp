// The render-state group's parameter table, its lookups by id and creation order, and the pixel copy
// module's replacement defaults.
#include "pluginlib/render_state_table.h"

#include <array>
#include <iterator>
#include <type_traits>

namespace {

using V = RenderStateValuesC;

// Stores into a field of any evaluated type: a switch keeps the low 8 bits as signed 8-bit, the pattern the
// low 16 bits, a 32-bit field the mapped integer, a float field the number and a colour field the colour.
template <auto Field>
void store(RenderStateValuesC& values, int32_t mapped, float number, const RgbaC& color)
{
    using T = std::remove_reference_t<decltype(values.*Field)>;
    // The branch is chosen at compile time from the field's type. Example: for a switch, mapped -1
    // keeps 0xFF and reads back as -1; for the pattern, mapped 65541 keeps 5.
    if constexpr (std::is_same_v<T, int8_t>)
        values.*Field = int8_t(uint8_t(uint32_t(mapped) & 0xFFu));
    else if constexpr (std::is_same_v<T, uint16_t>)
        values.*Field = uint16_t(uint32_t(mapped) & 0xFFFFu);
    else if constexpr (std::is_same_v<T, int32_t>)
        values.*Field = mapped;
    else if constexpr (std::is_same_v<T, float>)
        values.*Field = number;
    else
        values.*Field = color;
}

// color_mask is an array, which a single member pointer cannot address one element of, so each of
// the four mask rows gets its own instantiation with Channel 0 (red) to 3 (alpha).
template <int Channel>
void store_mask(RenderStateValuesC& values, int32_t mapped, float, const RgbaC&)
{
    // The number and colour arguments are unused; the mapped value is stored as the full 32-bit
    // integer.
    values.color_mask[Channel] = mapped;
}

// Short aliases keep each table row on one line.
constexpr RenderParamKind I = RenderParamKind::kInt;
constexpr RenderParamKind F = RenderParamKind::kFloat;
constexpr RenderParamKind C = RenderParamKind::kColor;

// Label sets by short name; NONE marks rows whose integer value is stored unmapped.
constexpr const GlLabelSetC* S = &kGlLabelsSwitch;
constexpr const GlLabelSetC* O = &kGlLabelsOnOff;
constexpr const GlLabelSetC* W = &kGlLabelsWriteMask;
constexpr const GlLabelSetC* FN = &kGlLabelsCompare;
constexpr const GlLabelSetC* SB = &kGlLabelsSrcBlend;
constexpr const GlLabelSetC* DB = &kGlLabelsDstBlend;
constexpr const GlLabelSetC* SO = &kGlLabelsStencilOp;
constexpr const GlLabelSetC* LO = &kGlLabelsLogicOp;
constexpr const GlLabelSetC* CS = &kGlLabelsCullSide;
constexpr const GlLabelSetC* NONE = nullptr;

// Steps for integer and float rows; colour rows pass 0 and keep the kit's step.
constexpr float kIntStep = 1.0f;
constexpr float kFloatStep = 0.01f;

}  // namespace

// name, id, type, default, range, step, style, labels, chunk, created, field
constexpr RenderParamRowC kRenderParamTable[] = {
    {"Ambient Color", 0, C, {0.2f, 0.2f, 0.2f, 1.0f}, 0, 0, 0, 0x10, NONE, 0x3000, 0, store<&V::ambient>},
    {"Lighting", 1, I, {-1}, -1, 1, kIntStep, 2, S, 0x5000, 1, store<&V::lighting>},
    {"Flat Model", 2, I, {-1}, -1, 1, kIntStep, 2, S, 0x7000, 2, store<&V::flat_model>},
    {"Polygon Smooth", 32, I, {-1}, -1, 1, kIntStep, 2, S, 0x8000, 32, store<&V::polygon_smooth>},
    {"Blending", 3, I, {-1}, -1, 1, kIntStep, 2, S, 0x9000, 3, store<&V::blending>},
    {"Src Blend Factor", 4, I, {-1}, -1, 8, kIntStep, 2, SB, 0x9001, 4, store<&V::src_blend>},
    {"Dst Blend Factor", 5, I, {-1}, -1, 7, kIntStep, 2, DB, 0x9002, 5, store<&V::dst_blend>},
    {"Alpha Test", 26, I, {0}, -1, 1, kIntStep, 2, S, 0x9003, 27, store<&V::alpha_test>},
    {"Alpha Function", 27, I, {-1}, -1, 7, kIntStep, 2, FN, 0x9004, 28, store<&V::alpha_func>},
    {"Alpha Coef", 28, F, {0.0f}, 0, 1, kFloatStep, 1, NONE, 0x9005, 29, store<&V::alpha_ref>},
    {"Depth Test", 15, I, {1}, -1, 1, kIntStep, 2, S, 0x9006, 13, store<&V::depth_test>},
    {"Depth Function", 16, I, {3}, -1, 7, kIntStep, 2, FN, 0x9007, 17, store<&V::depth_func>},
    {"Scissor Test", 31, I, {-1}, -1, 1, kIntStep, 2, S, 0x9008, 12, store<&V::scissor_test>},
    {"Stencil Test", 19, I, {0}, -1, 1, kIntStep, 2, S, 0x9009, 18, store<&V::stencil_test>},
    {"Stencil Function", 20, I, {7}, -1, 7, kIntStep, 2, FN, 0x9010, 21, store<&V::stencil_func>},
    {"Stencil Ref", 21, I, {0}, 0, 0, kIntStep, 1, NONE, 0x9011, 22, store<&V::stencil_ref>},
    {"Stencil Mask", 22, I, {-1}, 0, 0, kIntStep, 1, NONE, 0x9012, 23, store<&V::stencil_mask>},
    {"Stencil sfail", 23, I, {-1}, -1, 5, kIntStep, 2, SO, 0x9013, 24, store<&V::stencil_fail>},
    {"Stencil dpfail", 24, I, {-1}, -1, 5, kIntStep, 2, SO, 0x9014, 25, store<&V::stencil_zfail>},
    {"Stencil dppass", 25, I, {-1}, -1, 5, kIntStep, 2, SO, 0x9015, 26, store<&V::stencil_zpass>},
    {"LogicOp", 29, I, {0}, -1, 1, kIntStep, 2, S, 0x9016, 30, store<&V::logic_op>},
    {"LogicOpMode", 30, I, {-1}, -1, 15, kIntStep, 2, LO, 0x9017, 31, store<&V::logic_op_mode>},
    {"CullFace", 45, I, {-1}, -1, 1, kIntStep, 2, S, 0x9018, 45, store<&V::cull_enable>},
    {"Culling", 46, I, {-1}, -1, 1, kIntStep, 2, CS, 0x9043, 46, store<&V::cull_side>},
    {"Line Width", 39, F, {1.0f}, 0, 0, kFloatStep, 1, NONE, 0x9019, 39, store<&V::line_width>},
    {"Polygon Offset Fill", 33, I, {-1}, -1, 1, kIntStep, 2, S, 0x9020, 33, store<&V::polygon_offset_fill>},
    {"Polygon Offset Factor",
     36,
     F,
     {1.0f},
     0,
     0,
     kFloatStep,
     1,
     NONE,
     0x9021,
     36,
     store<&V::polygon_offset_factor>},
    {"Polygon Offset Units",
     37,
     F,
     {1.0f},
     0,
     0,
     kFloatStep,
     1,
     NONE,
     0x9022,
     37,
     store<&V::polygon_offset_units>},
    {"Normalize", 47, I, {-1}, -1, 1, kIntStep, 2, S, 0x9023, 47, store<&V::normalize>},
    {"Clear Color Buffer", 6, I, {0}, 0, 1, kIntStep, 2, O, 0x9024, 6, store<&V::clear_color>},
    {"Color Value",
     7,
     C,
     {0.0f, 0.0f, 0.0f, 1.0f},
     0,
     0,
     0,
     0x10,
     NONE,
     0x9025,
     7,
     store<&V::clear_color_value>},
    {"Red Color Mask", 8, I, {-1}, -1, 1, kIntStep, 2, W, 0x9026, 8, store_mask<0>},
    {"Green Color Mask", 9, I, {-1}, -1, 1, kIntStep, 2, W, 0x9027, 9, store_mask<1>},
    {"Blue Color Mask", 10, I, {-1}, -1, 1, kIntStep, 2, W, 0x9028, 10, store_mask<2>},
    {"Alpha Color Mask", 11, I, {-1}, -1, 1, kIntStep, 2, W, 0x9029, 11, store_mask<3>},
    {"Clear Depth Buffer", 12, I, {1}, 0, 1, kIntStep, 2, O, 0x9030, 14, store<&V::clear_depth>},
    {"Depth Value", 13, F, {1.0f}, 0, 1, kFloatStep, 1, NONE, 0x9031, 15, store<&V::clear_depth_value>},
    {"Depth Mask", 14, I, {0}, -1, 1, kIntStep, 2, W, 0x9032, 16, store<&V::depth_mask>},
    {"Clear Stencil Buffer", 17, I, {0}, 0, 1, kIntStep, 2, O, 0x9033, 19, store<&V::clear_stencil>},
    {"Stencil Value", 18, I, {0}, 0, 0, kIntStep, 2, NONE, 0x9034, 20, store<&V::clear_stencil_value>},
    {"Polygon Offset Line", 34, I, {-1}, -1, 1, kIntStep, 2, S, 0x9035, 34, store<&V::polygon_offset_line>},
    {"Polygon Offset Point", 35, I, {-1}, -1, 1, kIntStep, 2, S, 0x9036, 35, store<&V::polygon_offset_point>},
    {"Line Smooth", 38, I, {-1}, -1, 1, kIntStep, 2, S, 0x9037, 38, store<&V::line_smooth>},
    {"Point Smooth", 43, I, {-1}, -1, 1, kIntStep, 2, S, 0x9038, 43, store<&V::point_smooth>},
    {"Line Stipple", 40, I, {-1}, -1, 1, kIntStep, 2, S, 0x9039, 40, store<&V::line_stipple>},
    {"Point Size", 44, F, {1.0f}, 0, 0, kFloatStep, 1, NONE, 0x9040, 44, store<&V::point_size>},
    {"LS Factor", 41, I, {1}, 1, 255, kIntStep, 1, NONE, 0x9041, 41, store<&V::stipple_factor>},
    // -1 is clamped to 0 by the range when the parameter is created.
    {"LS Pattern", 42, I, {-1}, 0, 65535, kIntStep, 1, NONE, 0x9042, 42, store<&V::stipple_pattern>},
};
// Ties the initialiser's length to kRenderParamCount, so adding or removing a row without changing
// the count fails to compile.
static_assert(std::size(kRenderParamTable) == kRenderParamCount, "one row per parameter");

namespace {

// Marks a slot that no row's key filled.
constexpr int kNoRow = -1;

// For each id, the row holding it; the check below proves every id 0 .. 47 appears exactly once.
constexpr std::array<int, kRenderParamCount> rows_by(int RenderParamRowC::*key)
{
    // Starts every slot at kNoRow; keys outside 0..47 are ignored. With 48 keys into 48 slots, any
    // duplicate or out-of-range key leaves some slot at kNoRow, which is_permutation then rejects.
    std::array<int, kRenderParamCount> rows{};
    for (int& row : rows) row = kNoRow;
    for (int row = 0; row < kRenderParamCount; ++row) {
        const int k = kRenderParamTable[row].*key;
        if (k >= 0 && k < kRenderParamCount) rows[size_t(k)] = row;
    }
    return rows;
}

// Both maps are built at compile time. Example: id 26 maps to row 7 in kRowOfId, and creation
// position 27 maps to row 7 in kRowCreated.
constexpr std::array<int, kRenderParamCount> kRowOfId = rows_by(&RenderParamRowC::id);
constexpr std::array<int, kRenderParamCount> kRowCreated = rows_by(&RenderParamRowC::created);

constexpr bool is_permutation(const std::array<int, kRenderParamCount>& rows)
{
    // Rejects an unfilled slot or a row index seen twice; with 48 slots and neither present, every
    // row appears exactly once.
    bool seen[kRenderParamCount] = {};
    for (int row : rows) {
        if (row == kNoRow || seen[row]) return false;
        seen[row] = true;
    }
    return true;
}
static_assert(is_permutation(kRowOfId), "ids 0 .. 47, each once");
static_assert(is_permutation(kRowCreated), "creation positions 0 .. 47, each once");

constexpr bool chunks_unique()
{
    // 0x1000 is the group's base chunk id; if a row used it, load would read that parameter's
    // chunk as the base. The quadratic scan over 48 rows runs only at compile time.
    for (int a = 0; a < kRenderParamCount; ++a) {
        if (kRenderParamTable[a].chunk == 0x1000) return false;
        for (int b = a + 1; b < kRenderParamCount; ++b)
            if (kRenderParamTable[a].chunk == kRenderParamTable[b].chunk) return false;
    }
    return true;
}
static_assert(chunks_unique(), "every parameter has its own chunk id, none the base chunk's");

}  // namespace

// Entries are keyed by parameter id, not by row, and matched against r.id in render_param_default.
constexpr RenderDefaultOverrideC kPixelCopyRenderDefaults[] = {
    {1, 0},  // "Lighting" disabled
    {2, 1},  // "Flat Model" enabled
    {3, 0},  // "Blending" disabled
};
static_assert(std::size(kPixelCopyRenderDefaults) == kPixelCopyOverrideCount, "three replaced defaults");

int render_param_row_of_id(int id)
{
    // Range check before indexing the array; any id outside 0..47 gives kNoRow.
    if (id < 0 || id >= kRenderParamCount) return kNoRow;
    return kRowOfId[size_t(id)];
}

int render_param_row_created(int position)
{
    // Same guard for creation positions.
    if (position < 0 || position >= kRenderParamCount) return kNoRow;
    return kRowCreated[size_t(position)];
}

int render_param_default(int row, RenderStateDefaults defaults)
{
    // An out-of-range row gives 0 rather than indexing the table.
    if (row < 0 || row >= kRenderParamCount) return 0;
    const RenderParamRowC& r = kRenderParamTable[row];
    // Only the pixel-copy variant consults the overrides. Example: "Lighting" (id 1) has table
    // default -1, but under kPixelCopy it gets 0.
    if (defaults == RenderStateDefaults::kPixelCopy)
        for (const RenderDefaultOverrideC& o : kPixelCopyRenderDefaults)
            if (o.id == r.id) return o.value;
    // The float default is converted to int, e.g. "Depth Function" {3} gives 3; only integer rows
    // call this.
    return int(r.value[0]);
}
