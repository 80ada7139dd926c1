// The value rules of a running layout dialog that need no window: numeric fields, tooltip texts and
// the daylight-saving decision of the date read-back.
#include "pluginlib/layout_values.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A range whose bounds are both zero counts as no range, so clamping and the range tooltip are
// skipped for that record.
bool has_int_range(const LayoutControlC& record) { return record.int_min != 0 || record.int_max != 0; }

bool has_double_range(const LayoutControlC& record)
{
    return record.double_min != 0.0 || record.double_max != 0.0;
}

// Puts the record's format into both places of the template, so the range prints like the value.
bool range_format(const char* pattern, const char* format, char* out, size_t size)
{
    // The record's format fills both %s slots, so "%d" turns the integer pattern into "Edit
    // integer value in range [%d,%d]"; a null format becomes empty text. Any snprintf error, or
    // output cut short to fit, returns false.
    const int n = std::snprintf(out, size, pattern, format ? format : "", format ? format : "");
    return n >= 0 && static_cast<size_t>(n) < size;
}

}  // namespace

int32_t parse_layout_int(const char* text)
{
    // strtol, not atoi: a number too long for an int must not be undefined.
    const long value = std::strtol(text, nullptr, 10);
    // Where long is wider than int, strtol keeps a value such as "3000000000" whole, and this
    // clamps it to INT_MAX; an overflow of long itself comes back as LONG_MAX and is clamped the
    // same way.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int32_t>(value);
}

double parse_layout_double(const char* text)
{
    const double value = std::strtod(text, nullptr);
    // A NaN would pass every range check, so it counts as text that does not convert.
    return std::isnan(value) ? 0.0 : value;
}

void clamp_layout_value(const LayoutControlC& record)
{
    // Lower bound is tested first. With int_min 1 and int_max 10, a value of 15 becomes 10 and -3
    // becomes 1.
    if (record.type == kLayoutInteger && has_int_range(record)) {
        int* value = static_cast<int*>(record.value);
        if (*value < record.int_min) {
            *value = record.int_min;
        } else if (*value > record.int_max) {
            *value = record.int_max;
        }
    } else if (record.type == kLayoutDouble && has_double_range(record)) {
        double* value = record.double_value;
        if (*value < record.double_min) {
            *value = record.double_min;
        } else if (*value > record.double_max) {
            *value = record.double_max;
        }
    }
}

void print_layout_value(const LayoutControlC& record, char* buffer, size_t size)
{
    // With no room, not even a terminator can be written. Otherwise the buffer is emptied first,
    // so a record of any other type leaves empty text.
    if (size == 0) {
        return;
    }
    buffer[0] = '\0';
    if (record.type == kLayoutInteger) {
        std::snprintf(buffer, size, record.text, *static_cast<const int*>(record.value));
    } else if (record.type == kLayoutDouble) {
        std::snprintf(buffer, size, record.text, *record.double_value);
    }
}

void store_layout_value(const LayoutControlC& record, const char* typed, char* text, size_t size)
{
    // Records that are not numeric return here, leaving both the variable and the text untouched.
    if (record.type == kLayoutInteger) {
        *static_cast<int*>(record.value) = parse_layout_int(typed);
    } else if (record.type == kLayoutDouble) {
        *record.double_value = parse_layout_double(typed);
    } else {
        return;
    }
    // Clamping comes before printing, so the field shows the stored value: typed "abc" reads as 0,
    // is raised to an int_min of 1 and prints back as "1" with "%d".
    clamp_layout_value(record);
    print_layout_value(record, text, size);
}

const char* layout_tooltip_text(const LayoutControlC& record, char* buffer, size_t size)
{
    char format[kLayoutPrintSize];
    switch (record.type) {
    case kLayoutCombo:
        return "Combo box selection";
    case kLayoutText:
        return "Edit a text value";
    case kLayoutRadio:
        return "Radio button";
    case kLayoutCheck:
        return "Check button";
    case kLayoutDate:
        return "Select the date and time";
    case kLayoutColor:
        return "Select the color from color dialog";
    case kLayoutDouble:
        // Without a range, or when the filled-in pattern does not fit into the 500-byte format,
        // the fixed text is used.
        if (!has_double_range(record) ||
            !range_format("Edit double value in range [%s,%s]", record.text, format, sizeof format)) {
            return "Edit double value";
        }
        std::snprintf(buffer, size, format, record.double_min, record.double_max);
        return buffer;
    case kLayoutInteger:
        if (!has_int_range(record) ||
            !range_format("Edit integer value in range [%s,%s]", record.text, format, sizeof format)) {
            return "Edit integer value";
        }
        std::snprintf(buffer, size, format, record.int_min, record.int_max);
        return buffer;
    default:
        return nullptr;
    }
}

int is_valid_tm(const struct tm* time)
{
    // Forcing tm_isdst to 0 makes mktime read the fields as standard time. localtime then applies
    // the actual daylight rule, so a time inside daylight saving reads back shifted, for example
    // 12:00 comes back as 13:00, and the fields differ.
    struct tm standard = *time;
    standard.tm_isdst = 0;
    const time_t seconds = std::mktime(&standard);
    const struct tm* back = std::localtime(&seconds);
    if (!back) {
        return 0;
    }
    return back->tm_year != time->tm_year || back->tm_mon != time->tm_mon || back->tm_mday != time->tm_mday ||
                   back->tm_hour != time->tm_hour || back->tm_min != time->tm_min ||
                   back->tm_sec != time->tm_sec
               ? 1
               : 0;
}
