// Reads a layout string: places its controls into boxes, writes their dialog items and makes the
// records of the value-carrying ones. Platform-free; the dialog runtime is layout_dialog_win32.cpp.
#pragma once

#include <cstdint>

#include "pluginlib/layout_args.h"
#include "pluginlib/layout_records.h"
#include "pluginlib/layout_template.h"

// The rectangle one nesting level of a layout is placed into, in dialog units. Only w, x, y and used
// decide placement; h is handed down to nested boxes. Wide, so no sum of caller sizes can overflow.
struct LayoutBoxC {
    int64_t w = 0;
    int64_t h = 0;
    int64_t used = 0;
    int64_t x = 0;
    int64_t y = 0;
    int items = 0;
    uint32_t next_id = 0;
};

// Automatic control ids start here; command ids below it close the dialog.
constexpr uint32_t kLayoutFirstAutoId = 200;

// Largest row or cell count a layout may give; 0 and larger counts are layout errors.
constexpr int kLayoutMaxCount = 1000;

// Deepest nesting of groups and cells a layout may use.
constexpr int kLayoutMaxDepth = 100;

// Reads the count at the position (digits, or a run of spaces that reads as the digit 1 in place of
// its last space, joined with the digits after it) and moves the position past it. At most 500 digits
// are read; counts above kLayoutMaxCount come back as kLayoutMaxCount + 1.
int parse_layout_count(const char** position);

// Places one nesting level of the layout into the box, taking argument words and writing items as it
// goes; returns the character that ended the level (a closing bracket or the terminator), or null on
// a layout error.
const char* parse_layout(const char* layout, LayoutArgsI& args, LayoutTemplateC& tmpl, LayoutBoxC& box,
                         LayoutDialogC& state, int depth = 0);

// Builds the whole template of a dialog (header, every item) into the block and the state's records,
// closed by an end record. False on a layout error, with the records cleared; a template that would
// not fit into the block is a layout error.
bool build_layout_template(const char* title, int width, int height, const char* layout, LayoutArgsI& args,
                           LayoutDialogC& state, LayoutTemplateC& tmpl);
