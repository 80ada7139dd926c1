// The 18 parameters of the pixel copy effect as one table, walked to create them in their two list groups
// and to read them at a time; and the values they give.
#pragma once

#include <cstdint>

#include "kit/vec2.h"

class ParamListGizmoC;

// The effect's two list groups, by their group ids.
enum : int { kPixelCopyTransformGroup = 0, kPixelCopyAttributesGroup = 1, kPixelCopyListGroupCount = 2 };

// Parameter ids inside the "Transform" group.
enum : int { kPixelCopyPosition = 0, kPixelCopyPivot = 1, kPixelCopyScale = 2 };

// Parameter ids inside the "Attributes" group.
enum : int {
    kPixelCopySize = 0,
    kPixelCopyZoom = 1,
    kPixelCopyType = 2,
    kPixelCopyRedScale = 3,
    kPixelCopyGreenScale = 4,
    kPixelCopyBlueScale = 5,
    kPixelCopyAlphaScale = 6,
    kPixelCopyDepthScale = 7,
    kPixelCopyRedBias = 8,
    kPixelCopyGreenBias = 9,
    kPixelCopyBlueBias = 10,
    kPixelCopyAlphaBias = 11,
    kPixelCopyDepthBias = 12,
    kPixelCopyShift = 13,
    kPixelCopyOffset = 14,
};

// The values of the 18 parameters at one time, as the parameters give them.
struct PixelCopyValuesC {
    Vec2C position, pivot, scale;
    Vec2C size, zoom;
    int type = 0;
    float red_scale = 0, green_scale = 0, blue_scale = 0, alpha_scale = 0, depth_scale = 0;
    float red_bias = 0, green_bias = 0, blue_bias = 0, alpha_bias = 0, depth_bias = 0;
    int index_shift = 0, index_offset = 0;
};

// One label of an integer parameter.
struct PixelCopyLabelC {
    int value;
    const char* text;
};

// One parameter: where it lives, how it is created and which value it gives.
struct PixelCopyParamRowC {
    int group;
    int id;
    const char* name;
    int type;        // kParamVec2, kParamInt or kParamFloat
    float x, y;      // default; y only for vectors
    float min, max;  // equal bounds: no range (vectors: the same bounds on both axes)
    float increment;
    uint32_t style;
    const PixelCopyLabelC* labels;
    int label_count;
    // The value's place, one of the three by type.
    Vec2C PixelCopyValuesC::*vec2;
    float PixelCopyValuesC::*real;
    int PixelCopyValuesC::*integer;
};

constexpr int kPixelCopyParamCount = 18;
extern const PixelCopyParamRowC kPixelCopyParams[kPixelCopyParamCount];

// Creates the 18 parameters in table order into their groups (indexed by group id), each group their parent.
void create_pixel_copy_params(ParamListGizmoC* const groups[kPixelCopyListGroupCount]);

// Every value as its parameter gives it at that time. A missing group, or a parameter that is missing or of
// another type than the table's, gives the table's default.
PixelCopyValuesC read_pixel_copy_params(ParamListGizmoC* const groups[kPixelCopyListGroupCount], int time);

// The table's defaults.
PixelCopyValuesC default_pixel_copy_values();
