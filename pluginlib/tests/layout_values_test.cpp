// Value rules of layout dialogs that need no window: numeric fields, tooltip texts, daylight saving.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "pluginlib/layout_values.h"

namespace {

// Builds an integer field record: value points at the int to be written, text carries the printf
// format used to reprint it and to print the range bounds, and int_min and int_max form the range.
LayoutControlC integer_record(int* value, const char* format, int min, int max)
{
    LayoutControlC r;
    r.type = kLayoutInteger;
    r.value = value;
    r.text = format;
    r.int_min = min;
    r.int_max = max;
    return r;
}

// Same as integer_record for double fields, using double_value and the double range pair.
LayoutControlC double_record(double* value, const char* format, double min, double max)
{
    LayoutControlC r;
    r.type = kLayoutDouble;
    r.double_value = value;
    r.text = format;
    r.double_min = min;
    r.double_max = max;
    return r;
}

// The cases show that a range counts unless min and max are both 0: {-5,0} still clamps 3 to 0.
// Text is read as far as it parses ("12abc" gives 12, "" and "abc" give 0, and "abc" is then
// clamped to 1). Input beyond int saturates at INT_MIN or INT_MAX. The stored value is then
// reprinted with the format.
TEST(LayoutValues, IntegerFieldsConvertClampAndReprint)
{
    struct Case {
        int min, max;
        const char* typed;
        int value;
        const char* shown;
    };
    const Case cases[] = {
        {1, 10, "25", 10, "10"},
        {1, 10, "abc", 1, "1"},
        {1, 10, "7", 7, "7"},
        {1, 10, "-3", 1, "1"},
        {0, 0, "-300", -300, "-300"},
        {0, 0, "12abc", 12, "12"},
        {0, 0, "", 0, "0"},
        {0, 0, "99999999999", INT_MAX, "2147483647"},
        {0, 0, "-99999999999", INT_MIN, "-2147483648"},
        {-5, 0, "3", 0, "0"},
    };
    for (const Case& c : cases) {
        // Starting at 99, a value that no case expects, shows any case that leaves the variable
        // unwritten.
        int value = 99;
        const LayoutControlC record = integer_record(&value, "%d", c.min, c.max);
        char shown[kLayoutPrintSize];
        store_layout_value(record, c.typed, shown, sizeof shown);
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_STREQ(shown, c.shown) << c.typed;
    }
}

// Unparsable text and nan both end up as the range minimum, or as 0.0 when there is no range, so
// nan never reaches the variable; "%1.2f" fixes two decimals in the reprinted text.
TEST(LayoutValues, DoubleFieldsConvertClampAndReprint)
{
    struct Case {
        double min, max;
        const char* typed;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {0.5, 2.0, "3", 2.0, "2.00"},   {0.5, 2.0, "x", 0.5, "0.50"},
        {0.5, 2.0, "nan", 0.5, "0.50"}, {0.0, 0.0, "1e3", 1000.0, "1000.00"},
        {0.0, 0.0, "nan", 0.0, "0.00"}, {0.0, 0.0, "-2.5", -2.5, "-2.50"},
    };
    for (const Case& c : cases) {
        double value = 99.0;
        const LayoutControlC record = double_record(&value, "%1.2f", c.min, c.max);
        char shown[kLayoutPrintSize];
        store_layout_value(record, c.typed, shown, sizeof shown);
        EXPECT_DOUBLE_EQ(value, c.value) << c.typed;
        EXPECT_STREQ(shown, c.shown) << c.typed;
    }
}

// Calls the clamp alone, without parsing: 50 in [1,10] falls to 10 and 0.1 in [0.5,2.0] rises to
// 0.5, while 0/0 ranges leave 50 and -7.0 as they were.
TEST(LayoutValues, ClampingLeavesUnrangedValuesAlone)
{
    int wide = 50;
    clamp_layout_value(integer_record(&wide, "%d", 1, 10));
    EXPECT_EQ(wide, 10);
    int free_value = 50;
    clamp_layout_value(integer_record(&free_value, "%d", 0, 0));
    EXPECT_EQ(free_value, 50);
    double low = 0.1;
    clamp_layout_value(double_record(&low, "%f", 0.5, 2.0));
    EXPECT_EQ(low, 0.5);
    double any = -7.0;
    clamp_layout_value(double_record(&any, "%f", 0.0, 0.0));
    EXPECT_EQ(any, -7.0);
}

// Each control type maps to a fixed text, except ranged numeric fields, whose text prints min and
// max through the record's own format ("%03d" turns -5 and 0 into -05 and 000). Hook areas and the
// end marker give null.
TEST(LayoutValues, TooltipTexts)
{
    int i = 0;
    double d = 0.0;
    struct Case {
        LayoutControlC record;
        const char* text;  // null: the record has none
    };
    // A default record with only type set, for types whose text does not depend on any other
    // field.
    auto of_type = [](uint8_t type) {
        LayoutControlC r;
        r.type = type;
        return r;
    };
    const Case cases[] = {
        {of_type(kLayoutCombo), "Combo box selection"},
        {of_type(kLayoutText), "Edit a text value"},
        {of_type(kLayoutRadio), "Radio button"},
        {of_type(kLayoutCheck), "Check button"},
        {of_type(kLayoutDate), "Select the date and time"},
        {of_type(kLayoutColor), "Select the color from color dialog"},
        {double_record(&d, "%1.2f", 0.0, 0.0), "Edit double value"},
        {double_record(&d, "%1.2f", 0.5, 2.0), "Edit double value in range [0.50,2.00]"},
        {integer_record(&i, "%d", 0, 0), "Edit integer value"},
        {integer_record(&i, "%d", 1, 10), "Edit integer value in range [1,10]"},
        {integer_record(&i, "%03d", -5, 0), "Edit integer value in range [-05,000]"},
        {of_type(kLayoutHookArea), nullptr},
        {of_type(kLayoutEnd), nullptr},
    };
    for (const Case& c : cases) {
        char buffer[kLayoutTooltipSize];
        const char* text = layout_tooltip_text(c.record, buffer, sizeof buffer);
        if (c.text) {
            ASSERT_NE(text, nullptr) << c.text;
            EXPECT_STREQ(text, c.text);
        } else {
            EXPECT_EQ(text, nullptr) << int(c.record.type);
        }
    }
}

// A 102-character format printed twice cannot fit, so the text is cut to exactly
// kLayoutTooltipSize - 1 characters, still starts with the range wording, and is returned in the
// caller's buffer.
TEST(LayoutValues, BuiltTooltipTextsFitTheNotificationBuffer)
{
    int i = 0;
    const std::string long_format = "%d" + std::string(100, '-');
    char buffer[kLayoutTooltipSize];
    const char* text =
        layout_tooltip_text(integer_record(&i, long_format.c_str(), 1, 2), buffer, sizeof buffer);
    ASSERT_EQ(text, buffer);
    EXPECT_EQ(std::strlen(text), kLayoutTooltipSize - 1);
    EXPECT_EQ(std::string(text).rfind("Edit integer value in range [1-", 0), 0u);

    // A format too long to be put in twice falls back to the plain text rather than printing a cut one.
    const std::string huge_format = "%d" + std::string(400, '-');
    EXPECT_STREQ(layout_tooltip_text(integer_record(&i, huge_format.c_str(), 1, 2), buffer, sizeof buffer),
                 "Edit integer value");
}

// Fills a struct tm from calendar numbers: tm_year counts from 1900 and tm_mon from 0, so
// local_time(2021, 7, 1, ...) stores 121 and 6; tm_isdst -1 leaves the daylight flag for the
// library to decide.
struct tm local_time(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return t;
}

#if !defined(_WIN32)
// Switches TZ to a zone with summer time and calls tzset so the C library rereads it. It expects
// July noon to count as daylight saving (1) and January noon not (0). Afterwards it restores the
// old TZ, or removes TZ if there was none, so later tests see the original zone.
TEST(LayoutValues, DaylightSavingIsFoundByReadingAsStandardTime)
{
    const char* old = std::getenv("TZ");
    // The value is copied now because the pointer returned by getenv may no longer be valid after
    // setenv changes the variable.
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const struct tm summer = local_time(2021, 7, 1, 12, 0, 0);
    const struct tm winter = local_time(2021, 1, 15, 12, 0, 0);
    EXPECT_EQ(is_valid_tm(&summer), 1);
    EXPECT_EQ(is_valid_tm(&winter), 0);
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}
#endif

TEST(LayoutValues, TimesTheLibraryCannotConvertAreNotDaylightSaving)
{
    // Before 1970 the Windows library gives no local time; the decision must not read through null.
    const struct tm early = local_time(1900, 1, 1, 0, 0, 0);
    EXPECT_EQ(is_valid_tm(&early), 0);
}

}  // namespace
