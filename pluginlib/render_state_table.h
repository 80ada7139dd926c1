// The render-state group's 48 parameters as one table (name, id, type, default, range, step, style, labels,
// chunk id, evaluated field), in declared order, which is also the order of the stored chunks.
#pragma once

#include <cstdint>

#include "kit/rgba.h"
#include "pluginlib/gl_labels.h"
#include "pluginlib/render_state_values.h"

constexpr int kRenderParamCount = 48;

// The parameter type a row creates.
enum class RenderParamKind : uint8_t { kInt, kFloat, kColor };

// Stores a parameter's evaluated value into its field: integer rows pass the value after their label
// mapping, float rows the number, colour rows the colour; a field takes the one of its type.
using RenderStoreFn = void (*)(RenderStateValuesC& values, int32_t mapped, float number, const RgbaC& color);

// One parameter of the group.
struct RenderParamRowC {
    const char* name;
    int id;
    RenderParamKind kind;
    float value[4];   // creation default; integer and float rows use value[0]
    float min, max;   // range; min = max means none (colours keep the kit's fixed range)
    float increment;  // 1 for integers, 0.01 for floats; colours keep the kit's step
    uint32_t style;
    const GlLabelSetC* labels;  // null: no labels, the value is stored as it is
    uint32_t chunk;             // id of the chunk that holds the parameter
    int created;                // position in creation order
    RenderStoreFn store;
};

// The rows in declared order.
extern const RenderParamRowC kRenderParamTable[kRenderParamCount];

// Row of the parameter with that id; -1 for an id no row has.
int render_param_row_of_id(int id);

// Row of the parameter created at that position (0 .. 47); -1 outside.
int render_param_row_created(int position);

// The defaults a module chooses for the group.
enum class RenderStateDefaults : uint8_t {
    kScene,      // the scene player's: the table's values
    kPixelCopy,  // the pixel copy effect's: "Lighting" 0, "Flat Model" 1, "Blending" 0
};

// A creation default that one module's variant replaces.
struct RenderDefaultOverrideC {
    int id;
    int value;
};

constexpr int kPixelCopyOverrideCount = 3;
extern const RenderDefaultOverrideC kPixelCopyRenderDefaults[kPixelCopyOverrideCount];

// The integer default of the row for that variant.
int render_param_default(int row, RenderStateDefaults defaults);
