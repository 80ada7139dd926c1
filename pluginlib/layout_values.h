// The value rules of a running layout dialog that need no window: numeric fields (convert, clamp,
// print), tooltip texts and the daylight-saving decision of the date read-back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "pluginlib/layout_records.h"

// How much of a numeric field's text is read, and how long a printed value may be.
constexpr size_t kLayoutNumberTextSize = 120;
constexpr size_t kLayoutPrintSize = 500;
// The tooltip notification's own text buffer.
constexpr size_t kLayoutTooltipSize = 80;

// The decimal integer at the start of a text as the standard conversion reads it; 0 when there is
// none, the int limit when it does not fit.
int32_t parse_layout_int(const char* text);

// The decimal number at the start of a text; 0 when there is none (a NaN counts as none).
double parse_layout_double(const char* text);

// Clamps an integer or double record's variable into its range, unless the range is (0, 0).
void clamp_layout_value(const LayoutControlC& record);

// Prints an integer or double record's variable with the record's format.
void print_layout_value(const LayoutControlC& record, char* buffer, size_t size);

// Converts a numeric field's text into the record's variable, clamps it and prints it back into text
// (the buffer of kLayoutPrintSize bytes the field then shows).
void store_layout_value(const LayoutControlC& record, const char* typed, char* text, size_t size);

// The tooltip text of a record: a fixed text, or one printed into buffer (the range texts); null for
// a record that has none.
const char* layout_tooltip_text(const LayoutControlC& record, char* buffer, size_t size);

// 1 when the broken-down local time would read differently as standard time (so it lies in daylight
// saving time), else 0; 0 also when the library cannot convert it.
int is_valid_tm(const struct tm* time);
