// The pixel copy effect's parameter table and the walks over it.
#include "plugins/blitfx/pixel_copy_params.h"

#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/vec2_param.h"
#include "plugins/blitfx/param_list_gizmo.h"

namespace {

using V = PixelCopyValuesC;

// Shows the values 0, 1 and 2 under the names of the copy types pixel_copy_type maps them to.
const PixelCopyLabelC kTypeLabels[] = {{0, "GL_COLOR"}, {1, "GL_DEPTH"}, {2, "GL_STENCIL"}};

constexpr int T = kPixelCopyTransformGroup;
constexpr int A = kPixelCopyAttributesGroup;

// Vector rows carry zero bounds, which means no range, and set only the vec2 field pointer. The
// other two stay null, so each walk picks the value to fill by the non-null pointer.
PixelCopyParamRowC vec2_row(int group, int id, const char* name, float x, float y, float increment,
                            uint32_t style, Vec2C V::*field)
{
    return {group,     id,    name,    kParamVec2, x,     y,       0.0f,   0.0f,
            increment, style, nullptr, 0,          field, nullptr, nullptr};
}

// Every float row goes to Attributes with a 0.01 step and plain style, and only its real field
// pointer is set.
PixelCopyParamRowC float_row(int id, const char* name, float value, float min, float max, float V::*field)
{
    return {A,       id, name,    kParamFloat, value,  0.0f, min, max, 0.01f, kParamStylePlain,
            nullptr, 0,  nullptr, field,       nullptr};
}

// Integer rows default to 0 (x is 0.0f) and step by 1. Their bounds are stored as floats and
// turned back into ints on creation, which is exact for values this small.
PixelCopyParamRowC int_row(int id, const char* name, int min, int max, uint32_t style,
                           const PixelCopyLabelC* labels, int label_count, int V::*field)
{
    return {A,    id,    name,   kParamInt,   0.0f,    0.0f,    float(min), float(max),
            1.0f, style, labels, label_count, nullptr, nullptr, field};
}

// In the table row.group is always T or A, so the index stays within the two groups; a null array
// gives null.
ParamListGizmoC* group_of(ParamListGizmoC* const groups[], const PixelCopyParamRowC& row)
{
    return groups ? groups[row.group] : nullptr;
}

}  // namespace

// Creation order; within each group the position equals the id, so get_param(id) finds it.
const PixelCopyParamRowC kPixelCopyParams[kPixelCopyParamCount] = {
    vec2_row(T, kPixelCopyPosition, "Position", 0.0f, 0.0f, 0.1f, kParamStylePosition, &V::position),
    vec2_row(T, kPixelCopyPivot, "Pivot", 0.0f, 0.0f, 0.1f, kParamStylePivot, &V::pivot),
    vec2_row(T, kPixelCopyScale, "Scale", 1.0f, 1.0f, 0.01f, kParamStyleScale, &V::scale),
    vec2_row(A, kPixelCopySize, "Size", 64.0f, 64.0f, 1.0f, kParamStylePlain, &V::size),
    vec2_row(A, kPixelCopyZoom, "Zoom", 1.0f, 1.0f, 1.0f, kParamStylePlain, &V::zoom),
    int_row(kPixelCopyType, "Type", 0, 2, kParamStyleLabels, kTypeLabels, 3, &V::type),
    float_row(kPixelCopyRedScale, "Red Scale", 1.0f, 0.0f, 100.0f, &V::red_scale),
    float_row(kPixelCopyGreenScale, "Green Scale", 1.0f, 0.0f, 100.0f, &V::green_scale),
    float_row(kPixelCopyBlueScale, "Blue Scale", 1.0f, 0.0f, 100.0f, &V::blue_scale),
    float_row(kPixelCopyAlphaScale, "Alpha Scale", 1.0f, 0.0f, 100.0f, &V::alpha_scale),
    float_row(kPixelCopyDepthScale, "Depth Scale", 1.0f, 0.0f, 100.0f, &V::depth_scale),
    float_row(kPixelCopyRedBias, "Red Bias", 0.0f, -1000.0f, 1000.0f, &V::red_bias),
    float_row(kPixelCopyGreenBias, "Green Bias", 0.0f, -1000.0f, 1000.0f, &V::green_bias),
    float_row(kPixelCopyBlueBias, "Blue Bias", 0.0f, -1000.0f, 1000.0f, &V::blue_bias),
    float_row(kPixelCopyAlphaBias, "Alpha Bias", 0.0f, -1000.0f, 1000.0f, &V::alpha_bias),
    float_row(kPixelCopyDepthBias, "Depth Bias", 0.0f, -1000.0f, 1000.0f, &V::depth_bias),
    int_row(kPixelCopyShift, "Shift", 0, 100, kParamStylePlain, nullptr, 0, &V::index_shift),
    int_row(kPixelCopyOffset, "Offset", 0, 1000, kParamStylePlain, nullptr, 0, &V::index_offset),
};
// Ties the table's length to kPixelCopyParamCount, so a row added without raising the count, or
// the reverse, stops the build.
static_assert(sizeof kPixelCopyParams / sizeof kPixelCopyParams[0] == kPixelCopyParamCount,
              "one row per parameter of the effect");

void create_pixel_copy_params(ParamListGizmoC* const groups[kPixelCopyListGroupCount])
{
    for (const PixelCopyParamRowC& row : kPixelCopyParams) {
        ParamListGizmoC* group = group_of(groups, row);
        // A group whose creation failed is skipped, so its rows make no parameters and reads of
        // them keep the table defaults.
        if (!group) continue;
        ParameterI* parameter = nullptr;
        switch (row.type) {
        case kParamVec2: {
            // Both axes share one pair of bounds; for every vector row min and max are 0, which
            // means no range.
            const Vec2C range(row.min, row.min);
            parameter = Vec2ParamC::create_new(group, row.name, Vec2C(row.x, row.y), row.id, row.style, true,
                                               range, Vec2C(row.max, row.max), row.increment);
            break;
        }
        case kParamFloat:
            parameter = FloatParamC::create_new(group, row.name, row.x, row.id, row.style, true, row.min,
                                                row.max, row.increment);
            break;
        case kParamInt: {
            IntParamC* integer = IntParamC::create_new(group, row.name, int(row.x), row.id, row.style, true,
                                                       int(row.min), int(row.max), int(row.increment));
            // Labels are set only when the parameter exists; a failed create leaves null, which
            // add_parameter ignores.
            if (integer)
                for (int i = 0; i < row.label_count; ++i)
                    integer->set_label(row.labels[i].value, row.labels[i].text);
            parameter = integer;
            break;
        }
        }
        // Appended in table order, so the group's Nth row lands at position N, which equals its
        // id; read_pixel_copy_params depends on this when it calls get_param(row.id).
        group->add_parameter(parameter);
    }
}

PixelCopyValuesC default_pixel_copy_values()
{
    PixelCopyValuesC values;
    for (const PixelCopyParamRowC& row : kPixelCopyParams) {
        // Each row has exactly one non-null pointer and so writes one field. The result: Type,
        // Shift and Offset 0, scales 1, biases 0, Size (64, 64), Zoom and Scale (1, 1).
        if (row.vec2) values.*row.vec2 = Vec2C(row.x, row.y);
        if (row.real) values.*row.real = row.x;
        if (row.integer) values.*row.integer = int(row.x);
    }
    return values;
}

PixelCopyValuesC read_pixel_copy_params(ParamListGizmoC* const groups[kPixelCopyListGroupCount], int time)
{
    // Starting from the defaults means a row skipped below keeps its table value rather than the
    // zero that PixelCopyValuesC alone would hold.
    PixelCopyValuesC values = default_pixel_copy_values();
    for (const PixelCopyParamRowC& row : kPixelCopyParams) {
        ParamListGizmoC* group = group_of(groups, row);
        ParameterI* parameter = group ? group->get_param(row.id) : nullptr;
        // The lists are the constructor's, but a copy from another group may have put anything there.
        if (!parameter || parameter->get_type() != row.type || parameter->get_id() != row.id) continue;
        // The check above backs these casts; get_value writes straight into the field the row
        // points at.
        if (row.vec2) static_cast<Vec2ParamC*>(parameter)->get_value(time, &(values.*row.vec2));
        if (row.real) static_cast<FloatParamC*>(parameter)->get_value(time, &(values.*row.real));
        if (row.integer) static_cast<IntParamC*>(parameter)->get_value(time, &(values.*row.integer));
    }
    return values;
}
