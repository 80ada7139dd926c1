// Label sets of the render-state group's enum-like parameters: each label's value, its text and the value
// evaluation stores for it (the OpenGL constant the text names, or the value itself for switches).
#pragma once

#include <cstdint>

// One label: the parameter value, the text shown for it and the value that evaluation stores for it.
struct GlLabelC {
    int32_t value;
    const char* text;
    int32_t stored;
};

// A label set: its labels in ascending value order.
struct GlLabelSetC {
    const GlLabelC* labels;
    int count;
};

// The value every enum-like parameter offers for "leave this OpenGL state alone".
constexpr int32_t kGlNotApplicable = -1;

// The label sets, by the letters the parameter table uses.
extern const GlLabelSetC kGlLabelsSwitch;     // S: "N/A", "Disabled", "Enabled"
extern const GlLabelSetC kGlLabelsOnOff;      // O: "Off", "On"
extern const GlLabelSetC kGlLabelsWriteMask;  // W: "N/A", "GL_TRUE", "GL_FALSE"
extern const GlLabelSetC kGlLabelsCompare;    // F: comparison functions
extern const GlLabelSetC kGlLabelsSrcBlend;   // SB: source blend factors
extern const GlLabelSetC kGlLabelsDstBlend;   // DB: destination blend factors
extern const GlLabelSetC kGlLabelsStencilOp;  // SO: stencil operations
extern const GlLabelSetC kGlLabelsLogicOp;    // LO: logic operations
extern const GlLabelSetC kGlLabelsCullSide;   // C: cull side (stored as the index itself)

// What evaluation stores for a parameter value: the stored value of the label with that value, else the
// value unchanged ("N/A" and values no label names alike). A null set passes every value through.
int32_t gl_stored_value(const GlLabelSetC* set, int32_t value);

// The label at that index, null for an index outside the set or a null set.
const GlLabelC* gl_label_at(const GlLabelSetC* set, int index);
