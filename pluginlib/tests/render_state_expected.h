// The render-state group's parameters and label sets as they are meant to be, typed in from the group's
// description: one row per parameter in creation order, with the evaluated field each one fills.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pluginlib/render_state_values.h"

namespace render_test {

// A label as it should read: value and text.
struct Label {
    int value;
    const char* text;
};

// A label set by the letter the parameter table uses.
struct LabelSet {
    const char* letter;
    std::vector<Label> labels;
};

// The label sets S, O, W, F, SB, DB, SO, LO and C.
const std::vector<LabelSet>& label_sets();
// The set of that letter; null for "-" (no labels).
const LabelSet* label_set(const std::string& letter);

// The evaluated field a parameter fills, read as a number (colours are checked on their own).
using Field = double (*)(const RenderStateValuesC&);

struct Param {
    const char* name;
    int id;
    char type;       // 'i' integer, 'f' float, 'c' colour
    float value[4];  // default as created (integer and float rows use value[0])
    float min, max;  // range; equal means none
    uint32_t style;
    const char* labels;  // letter of the label set, "-" for none
    uint32_t chunk;
    Field field;  // null for colours
};

// All 48, in creation order.
const std::vector<Param>& params();
// The parameter with that name; aborts the test program when there is none.
const Param& param_named(const std::string& name);
// The names in declared order, which is the order of the stored chunks.
const std::vector<std::string>& declared_order();

// The OpenGL constant a label text names, from the OpenGL headers; -2 for a text that names none.
int64_t gl_constant_named(const std::string& text);

}  // namespace render_test
