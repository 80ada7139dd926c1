// Layout dialogs for real under Wine: created from their templates, inspected, and driven through the
// hook (texts typed, focus moved, buttons pressed, the colour chooser answered).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <ctime>
#include <string>
#include <vector>

#include "dialog_driver_win32.h"
#include "pluginlib/layout_dialog.h"

namespace {

using Step = DialogScriptC::StepFn;

// The id the builder gives a dialog's first colour swatch.
constexpr int kColorId = 0xEF01;
// The colour chooser's edits for red, green and blue.
constexpr int kChooserRed = 706, kChooserGreen = 707, kChooserBlue = 708;

// Compares a control's actual rectangle with the one units_rect gives for the same dialog-unit
// box, edge by edge, so the expectations follow the dialog's own unit size rather than fixed
// pixels.
void expect_rect(HWND dialog, int id, int x, int y, int cx, int cy)
{
    const RECT got = item_rect(dialog, id);
    const RECT want = units_rect(dialog, x, y, cx, cy);
    EXPECT_EQ(got.left, want.left) << id;
    EXPECT_EQ(got.top, want.top) << id;
    EXPECT_EQ(got.right, want.right) << id;
    EXPECT_EQ(got.bottom, want.bottom) << id;
}

// Counts every child window by passing the counter's address through the LPARAM; EnumChildWindows
// also visits children of children.
int child_count(HWND dialog)
{
    int count = 0;
    EnumChildWindows(
        dialog,
        [](HWND, LPARAM n) -> BOOL {
            ++*reinterpret_cast<int*>(n);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// UpdateWindow runs first so any pending paint is done before the pixel is read; the DC is
// released before returning.
COLORREF pixel_at(HWND window, int x, int y)
{
    UpdateWindow(window);
    HDC dc = GetDC(window);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return color;
}

// Reads the pixel at the middle of the client area, away from any border.
COLORREF center_pixel(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return pixel_at(window, client.right / 2, client.bottom / 2);
}

// The worked example, created for real: five children whose classes, texts and rectangles match
// the template, in a client area of 220 by 64 units. The first step ticks the check box. The
// second sees it ticked and presses Yes (id 1), so the dialog returns 1 and writes 1 into flag.
TEST(LayoutDialog, WorkedExampleIsCreatedWhereTheTemplateSays)
{
    int flag = 0;
    DialogScriptC script;
    script.steps = {
        [](HWND d, LayoutDialogC&) {
            EXPECT_EQ(child_count(d), 5);
            struct Placed {
                int id;
                const char* window_class;
                const char* text;
                int x, y, cx, cy;
            };
            const Placed placed[] = {
                {200, "Static", "First", 4, 4, 212, 8},  {201, "Static", "Second", 4, 14, 212, 8},
                {1, "Button", "Yes", 110, 30, 51, 16},   {2, "Button", "No", 163, 30, 51, 16},
                {205, "Button", "Check", 4, 50, 212, 8},
            };
            for (const Placed& p : placed) {
                EXPECT_EQ(class_of(d, p.id), p.window_class);
                EXPECT_EQ(text_of(d, p.id), p.text);
                expect_rect(d, p.id, p.x, p.y, p.cx, p.cy);
            }
            RECT client;
            GetClientRect(d, &client);
            const RECT want = units_rect(d, 0, 0, 220, 64);
            EXPECT_EQ(client.right, want.right);
            EXPECT_EQ(client.bottom, want.bottom);
            EXPECT_TRUE(IsWindowVisible(d));
            post_click(d, 205);
        },
        [](HWND d, LayoutDialogC&) {
            EXPECT_EQ(IsDlgButtonChecked(d, 205), BST_CHECKED);
            post_click(d, 1);
        },
    };
    EXPECT_EQ(run_script(script, "Reload", 220, 1, "ssv4(2<><b><b>)h", "First", 0, "Second", 0, 6, "Yes",
                         0x301, 1, "No", 0x300, 2, "Check", 0x100, &flag),
              1);
    EXPECT_EQ(flag, 1);
}

// Counts the timer visits that found a dialog; it is reset before each use.
int g_entry_ticks = 0;

// A thread timer callback, run by the modal dialog's own message loop while layout_dialog waits.
VOID CALLBACK answer_entry_dialog(HWND, UINT, UINT_PTR, DWORD)
{
    // This thread's dialog: a search by title could find one of a test running beside this one.
    HWND dialog = other_dialog(nullptr);
    // Early ticks can come before the dialog exists; they do nothing and are not counted.
    if (!dialog) {
        return;
    }
    // First untick the check box the caller's 1 ticked, then say yes.
    post_click(dialog, g_entry_ticks++ == 0 ? 205 : 1);
}

// The public variadic entry with no script, answered by a timer. The caller's flag of 1 starts the
// box ticked. The first tick unticks it and the next presses Yes, so the result is 1 and flag
// comes back 0.
TEST(LayoutDialog, PublicEntryTakesItsWordsFromTheCall)
{
    WatchdogC watchdog(30000);
    int flag = 1;
    g_entry_ticks = 0;
    // A timer with no window is a thread timer, so its callback runs from whichever message loop
    // this thread is in, the dialog's included.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, answer_entry_dialog);
    const int result = layout_dialog("Entry", 220, 1, "ssv4(2<><b><b>)h", "First", 0, "Second", 0, 6, "Yes",
                                     0x301, 1, "No", 0x300, 2, "Check", 0x100, &flag);
    // The timer is killed before the checks so it cannot fire into a later test.
    KillTimer(nullptr, timer);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(flag, 0);
}

// Every letter in one dialog of width 300, each checked for class and rectangle. Ids run from 200
// in layout order. The push button keeps 1, the swatch takes the colour id and the area the
// caller's 150. Each two-column cell uses one id, so the second cell's static is 217. Escape
// closes the dialog with 2.
TEST(LayoutDialog, EveryLetterIsAControlOfItsClassAndPlace)
{
    int check = 0, radio = 0, combo = 0, integer = 3;
    double real_value = 1.0;
    COLORREF color = RGB(1, 2, 3);
    time_t when = std::time(nullptr);
    char buffer[32] = "abc";
    DialogScriptC script;
    script.steps = {
        [](HWND d, LayoutDialogC&) {
            // Root w 292; field width 100 puts each label at (4, row y + 2, 190, 8), its field at x 196.
            struct Placed {
                int id;
                const char* window_class;
                int x, y, cx, cy;
            };
            // Rows follow each other 2 apart: the push button's 16 ends at 50, the swatch of 12
            // starts at 52, and the area of 10 at 66. Field rows are 12 high and 14 apart. The
            // group box at 148 holds its static 10 lower and 4 in.
            const Placed placed[] = {
                {200, "Static", 4, 4, 292, 8},
                {201, "Button", 4, 14, 292, 8},
                {202, "Button", 4, 24, 292, 8},
                {1, "Button", 4, 34, 292, 16},
                {kColorId, "Button", 4, 52, 292, 12},
                {150, "Button", 4, 66, 292, 10},
                {203, "Static", 4, 80, 190, 8},
                {205, "Static", 4, 94, 190, 8},
                {206, "Edit", 196, 92, 100, 12},
                {207, "Static", 4, 108, 190, 8},
                {208, "Edit", 196, 106, 100, 12},
                {209, "Static", 4, 122, 190, 8},
                {210, "Edit", 196, 120, 100, 12},
                {211, "Static", 4, 136, 190, 8},
                {212, "SysDateTimePick32", 196, 134, 100, 12},
                {213, "Static", 8, 158, 284, 8},
                {214, "Button", 4, 148, 292, 22},
                {215, "Static", 4, 172, 145, 8},
                {217, "Static", 151, 172, 145, 8},
            };
            for (const Placed& p : placed) {
                EXPECT_EQ(class_of(d, p.id), p.window_class) << p.id;
                expect_rect(d, p.id, p.x, p.y, p.cx, p.cy);
            }
            // A closed combo box is shorter than its template height, which includes the dropped list.
            EXPECT_EQ(class_of(d, 204), "ComboBox");
            // Only left, top and right are compared, for that reason.
            const RECT combo_rect = item_rect(d, 204);
            const RECT want = units_rect(d, 196, 78, 100, 612);
            EXPECT_EQ(combo_rect.left, want.left);
            EXPECT_EQ(combo_rect.top, want.top);
            EXPECT_EQ(combo_rect.right, want.right);
            // The edit shows the caller's buffer and the group box its title.
            EXPECT_EQ(text_of(d, 206), "abc");
            EXPECT_EQ(text_of(d, 214), "Group");
            post_key(d, VK_ESCAPE);
        },
    };
    EXPECT_EQ(run_script(script, "Letters", 300, 1, "shrbxaceidt[s]2(<s><s>)", "S", 0,  // s 200
                         "H", 0, &check,                                                // h 201
                         "R", 0, &radio,                                                // r 202
                         "B", 0, 1,                                                     // b 1
                         0, 12, &color,                                                 // x
                         10, 150,                                                       // a 150
                         "C", 0, 100, "a\nb", &combo,                                   // c 203, 204
                         "E", 0, 0x80, 100, buffer, static_cast<int>(sizeof buffer),    // e 205, 206
                         "I", 0, 0, 100, &integer, "%d", 1, 10,                         // i 207, 208
                         "D", 0, 0, 100, &real_value, "%1.2f", 0.5, 2.0,                // d 209, 210
                         "T", 0, "yyyy", 0, 100, &when,                                 // t 211, 212
                         "Group", "G", 0,                                               // [s] 213, group 214
                         "A", 0, "B", 0),                                               // cells 215, 217
              2);
}

// One numeric field case: the range and starting value for the int or double field, the text shown
// at the start, what is typed, the text after the field loses focus, and the value written back.
struct NumericCaseC {
    const char* name;
    bool is_double;
    int int_min, int_max, int_initial;
    double double_min, double_max, double_initial;
    const char* shown_at_start;
    const char* typed;
    const char* shown_after_focus_loss;
    int int_final;
    double double_final;
};

// A range of 0 to 0 is no range. Text that does not convert becomes the minimum and a value above
// the range becomes the maximum. A starting value outside the range is clamped before it is shown,
// and an int that is too long saturates at INT_MAX. Doubles are reprinted with "%1.2f".
const NumericCaseC kNumericCases[] = {
    {"too large becomes the maximum", false, 1, 10, 5, 0, 0, 0, "5", "25", "10", 10, 0},
    {"text that does not convert becomes the minimum", false, 1, 10, 5, 0, 0, 0, "5", "abc", "1", 1, 0},
    {"no range accepts anything", false, 0, 0, 5, 0, 0, 0, "5", "-300", "-300", -300, 0},
    {"the caller's value is clamped at the start", false, 1, 10, 50, 0, 0, 0, "10", "3", "3", 3, 0},
    {"a number too long for an int saturates", false, 0, 0, 0, 0, 0, 0, "0", "99999999999", "2147483647",
     INT_MAX, 0},
    {"double above the range", true, 0, 0, 0, 0.5, 2.0, 1.0, "1.00", "3", "2.00", 0, 2.0},
    {"double that does not convert", true, 0, 0, 0, 0.5, 2.0, 1.0, "1.00", "x", "0.50", 0, 0.5},
    {"double without a range", true, 0, 0, 0, 0.0, 0.0, 1.0, "1.00", "1e3", "1000.00", 0, 1000.0},
};

// In each case the label is 200 and the edit 201. The first step types into the focused edit and
// moves the focus to OK. The second reads the reprinted text and presses OK, after which the
// variable holds the final value.
TEST(LayoutDialog, NumericFieldsClampAndReprintWhenTheyLoseFocus)
{
    for (const NumericCaseC& c : kNumericCases) {
        SCOPED_TRACE(c.name);
        int integer = c.int_initial;
        double real_value = c.double_initial;
        DialogScriptC script;
        script.steps = {
            [&](HWND d, LayoutDialogC&) {
                EXPECT_EQ(text_of(d, 201), c.shown_at_start);
                SetFocus(GetDlgItem(d, 201));
                SetDlgItemTextA(d, 201, c.typed);
                // Moving the focus away is what the next step's reprinted text depends on.
                SetFocus(GetDlgItem(d, 1));
            },
            [&](HWND d, LayoutDialogC&) {
                EXPECT_EQ(text_of(d, 201), c.shown_after_focus_loss);
                post_click(d, 1);
            },
        };
        // OK is given style 1 and id 1 in both layouts.
        const int result = c.is_double
                               ? run_script(script, "Numbers", 200, 1, "db", "Value", 0, 0, 60, &real_value,
                                            "%1.2f", c.double_min, c.double_max, "OK", 1, 1)
                               : run_script(script, "Numbers", 200, 1, "ib", "Value", 0, 0, 60, &integer,
                                            "%d", c.int_min, c.int_max, "OK", 1, 1);
        EXPECT_EQ(result, 1);
        if (c.is_double) {
            EXPECT_DOUBLE_EQ(real_value, c.double_final);
        } else {
            EXPECT_EQ(integer, c.int_final);
        }
    }
}

// A way to close the dialog and the result it must give.
struct CloseCaseC {
    const char* name;
    std::function<void(HWND)> close;
    int result;
};

// Whatever closes the dialog, every field's current value is written back, Cancel and Escape
// included. Ids: edit 200/201, check box 202, combo 203/204, integer 205/206, then OK (1) and
// Cancel (2). The integer edit is left focused with 25 typed, past its maximum of 10, so closing
// must still clamp it to 10.
TEST(LayoutDialog, EveryWayOfClosingWritesAllValuesBack)
{
    // Enter gives 1, OK's id; OK is the button created with style 1.
    const CloseCaseC cases[] = {
        {"OK button", [](HWND d) { post_click(d, 1); }, 1},
        {"Cancel button", [](HWND d) { post_click(d, 2); }, 2},
        {"Escape key", [](HWND d) { post_key(d, VK_ESCAPE); }, 2},
        {"Enter key while the number still has the focus", [](HWND d) { post_key(d, VK_RETURN); }, 1},
    };
    for (const CloseCaseC& c : cases) {
        SCOPED_TRACE(c.name);
        char name[16] = "before";
        int flag = 0, pick = 0, count = 3;
        DialogScriptC script;
        script.steps = {
            [](HWND d, LayoutDialogC&) {
                EXPECT_EQ(text_of(d, 201), "before");
                EXPECT_EQ(text_of(d, 206), "3");
                SetDlgItemTextA(d, 201, "changed");
                // Clicking the check box ticks it, so flag must come back 1.
                post_click(d, 202);
            },
            [](HWND d, LayoutDialogC&) {
                // Selects the third of "a\nb\nc" directly on the control, so the 2 written back
                // comes from the box's selection at close.
                SendDlgItemMessageA(d, 204, CB_SETCURSEL, 2, 0);
                SetFocus(GetDlgItem(d, 206));
                SetDlgItemTextA(d, 206, "25");
            },
            [&](HWND d, LayoutDialogC&) { c.close(d); },
        };
        const int result =
            run_script(script, "Close", 240, 1, "ehcibb", "Name", 0, 0x80, 100, name,
                       static_cast<int>(sizeof name), "Flag", 0, &flag, "Pick", 0, 100, "a\nb\nc", &pick,
                       "Count", 0, 0, 60, &count, "%d", 1, 10, "OK", 1, 1, "Cancel", 0, 2);
        EXPECT_EQ(result, c.result);
        EXPECT_STREQ(name, "changed");
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(pick, 2);
        EXPECT_EQ(count, 10);
    }
}

// An 8-byte buffer holds at most 7 characters and the terminator, so ten typed characters come
// back cut to "0123456".
TEST(LayoutDialog, TextEditReadsBackWithinTheCallersBuffer)
{
    char small[8] = "abc";
    DialogScriptC script;
    script.steps = {
        [](HWND d, LayoutDialogC&) {
            EXPECT_EQ(text_of(d, 201), "abc");
            SetDlgItemTextA(d, 201, "0123456789");
            post_click(d, 1);
        },
    };
    EXPECT_EQ(run_script(script, "Text", 200, 1, "eb", "Text", 0, 0, 100, small,
                         static_cast<int>(sizeof small), "OK", 0, 1),
              1);
    EXPECT_STREQ(small, "0123456");
}

// A combo list, the caller's starting index, the items the box must show, and the selection it
// must report, -1 for none.
struct ComboCaseC {
    const char* name;
    std::string items;
    int index;
    std::vector<std::string> shown;
    int selected;
};

// The list text splits at each line feed into items, and an empty text gives one empty item; the
// text is cut to 499 characters. The selection shown and written back is the caller's index when
// it names an item, otherwise none.
TEST(LayoutDialog, ComboListsSplitAtLineFeeds)
{
    // 300 copies of "ab\n", 900 characters.
    std::string long_list;
    for (int i = 0; i < 300; ++i) {
        long_list += "ab\n";
    }
    // Cut to 499 characters: 166 pieces "ab" and a last "a".
    std::vector<std::string> long_shown(166, "ab");
    long_shown.push_back("a");
    const ComboCaseC cases[] = {
        {"a trailing line feed adds an empty item; index 5 selects nothing", "a\nb\n", 5, {"a", "b", ""}, -1},
        {"an index within the list selects it", "a\nb", 1, {"a", "b"}, 1},
        {"an empty list is one empty item", "", 0, {""}, 0},
        {"the list is cut to 499 characters", long_list, 0, long_shown, 0},
    };
    for (const ComboCaseC& c : cases) {
        SCOPED_TRACE(c.name);
        int index = c.index;
        DialogScriptC script;
        script.steps = {
            [&](HWND d, LayoutDialogC&) {
                // The count is asserted first so the item loop never reads past the list.
                const int count = static_cast<int>(SendDlgItemMessageA(d, 201, CB_GETCOUNT, 0, 0));
                ASSERT_EQ(count, static_cast<int>(c.shown.size()));
                for (int i = 0; i < count; ++i) {
                    // 64 bytes is room for every item here, the longest being "ab".
                    char item[64] = {};
                    SendDlgItemMessageA(d, 201, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
                    EXPECT_EQ(item, c.shown[i]) << i;
                }
                EXPECT_EQ(SendDlgItemMessageA(d, 201, CB_GETCURSEL, 0, 0), c.selected);
                post_click(d, 1);
            },
        };
        EXPECT_EQ(
            run_script(script, "Combo", 200, 1, "cb", "Pick", 0, 100, c.items.c_str(), &index, "OK", 0, 1),
            1);
        // The index written back is the box's selection, -1 when nothing is selected.
        EXPECT_EQ(index, c.selected);
    }
}

// Radio buttons given WS_GROUP start a group: A and B form one, C and D another, ids 200 to 203,
// with the check box at 204. A nonzero variable starts a button marked, 7 included, and each comes
// back as 1 or 0.
TEST(LayoutDialog, RadioGroupsAndCheckBoxes)
{
    int a = 0, b = 1, c = 7, d = 0, check = 1;
    DialogScriptC script;
    // Compares the marks of ids 200 to 204 with want, any nonzero entry meaning checked.
    auto expect_checked = [](HWND dialog, std::vector<int> want) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(IsDlgButtonChecked(dialog, 200 + i) == BST_CHECKED, want[i] != 0) << 200 + i;
        }
    };
    script.steps = {
        [&](HWND dialog, LayoutDialogC&) {
            expect_checked(dialog, {0, 1, 1, 0, 1});
            post_click(dialog, 200);
        },
        [&](HWND dialog, LayoutDialogC&) {
            // The click moved the first group's mark; the second group keeps its own.
            expect_checked(dialog, {1, 0, 1, 0, 1});
            // Clicking the ticked check box unticks it.
            post_click(dialog, 204);
        },
        [&](HWND dialog, LayoutDialogC&) {
            expect_checked(dialog, {1, 0, 1, 0, 0});
            post_click(dialog, 1);
        },
    };
    EXPECT_EQ(run_script(script, "Radio", 200, 1, "rrrrhb", "A", WS_GROUP, &a, "B", 0, &b, "C", WS_GROUP, &c,
                         "D", 0, &d, "E", 0, &check, "OK", 0, 1),
              1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(check, 0);
}

// Seconds since the epoch for a local wall-clock time; a tm_isdst of -1 lets mktime decide whether
// daylight saving applies.
time_t local_seconds(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The picker shows the caller's time converted to local time, and the time chosen in it is read
// back as local seconds.
TEST(LayoutDialog, DatePickerShowsAndReadsBackLocalTime)
{
    time_t when = local_seconds(2021, 6, 15, 12, 34, 56);
    DialogScriptC script;
    script.steps = {
        [](HWND d, LayoutDialogC&) {
            SYSTEMTIME shown = {};
            ASSERT_EQ(SendDlgItemMessageA(d, 201, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)),
                      GDT_VALID);
            EXPECT_EQ(shown.wYear, 2021);
            EXPECT_EQ(shown.wMonth, 6);
            EXPECT_EQ(shown.wDay, 15);
            EXPECT_EQ(shown.wHour, 12);
            EXPECT_EQ(shown.wMinute, 34);
            EXPECT_EQ(shown.wSecond, 56);
            SYSTEMTIME chosen = {};
            chosen.wYear = 2022;
            chosen.wMonth = 1;
            chosen.wDay = 2;
            chosen.wHour = 3;
            chosen.wMinute = 4;
            chosen.wSecond = 5;
            // Sets the picker's time as a user would, before OK reads it back.
            SendDlgItemMessageA(d, 201, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&chosen));
            post_click(d, 1);
        },
    };
    // The format is the picker's own, in which quoted parts are shown as they stand.
    EXPECT_EQ(run_script(script, "Date", 200, 1, "tb", "When", 0, "yyyy'-'MM'-'dd HH':'mm':'ss", 0, 120,
                         &when, "OK", 0, 1),
              1);
    EXPECT_EQ(when, local_seconds(2022, 1, 2, 3, 4, 5));
}

TEST(LayoutDialog, DatePickerSurvivesATimeWithNoLocalTime)
{
    // The Windows library gives no local time before 1970.
    time_t when = -86400;
    // Confirms the premise before a dialog is built with such a time.
    EXPECT_EQ(std::localtime(&when), nullptr);
    DialogScriptC script;
    script.steps = {
        [](HWND d, LayoutDialogC&) {
            SYSTEMTIME shown = {};
            // The picker still holds a valid time.
            EXPECT_EQ(SendDlgItemMessageA(d, 201, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)),
                      GDT_VALID);
            post_click(d, 1);
        },
    };
    EXPECT_EQ(run_script(script, "Date", 200, 1, "tb", "When", 0, "yyyy", 0, 120, &when, "OK", 0, 1), 1);
    // The picker kept its own time (now), which is what the dialog read back.
    EXPECT_LT(std::llabs(static_cast<long long>(when - std::time(nullptr))), 2 * 86400LL);
}

// Asks the tooltip for the text of the tool that is the control itself, named by the dialog and
// the control's window handle. The buffer starts zeroed, so a tool without text gives an empty
// string.
std::string tool_text(HWND tooltip, HWND dialog, int id)
{
    char text[80] = {};
    TOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, id));
    tool.lpszText = text;
    SendMessageA(tooltip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return text;
}

// Layout "cerhdixtabs" at width 300. The ids in the comments follow from the letters, with the
// swatch at the colour id, the area at 150 and OK at 1. The first step checks the tool count and
// each field's text. The second waits for the tip that a mouse resting on the radio button brings
// up.
TEST(LayoutDialog, TooltipsNameEveryField)
{
    int combo = 0, radio = 0, check = 0, integer = 5;
    double real_value = 1.0;
    COLORREF color = 0;
    time_t when = std::time(nullptr);
    char buffer[16] = "";
    DialogScriptC script;
    script.steps = {
        [](HWND d, LayoutDialogC&) {
            HWND tooltip = tooltip_of(d);
            ASSERT_NE(tooltip, nullptr);
            // Every child but the six statics is a tool.
            EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), child_count(d) - 6);
            struct Tip {
                int id;
                const char* text;
            };
            // A numeric tip shows its range in the field's own format, so the double reads
            // [0.50,2.00]; the area and the push button are tools with no text.
            const Tip tips[] = {
                {201, "Combo box selection"},
                {203, "Edit a text value"},
                {204, "Radio button"},
                {205, "Check button"},
                {207, "Edit double value in range [0.50,2.00]"},
                {209, "Edit integer value in range [1,10]"},
                {kColorId, "Select the color from color dialog"},
                {211, "Select the date and time"},
                {150, ""},
                {1, ""},
            };
            for (const Tip& tip : tips) {
                EXPECT_EQ(tool_text(tooltip, d, tip.id), tip.text) << tip.id;
            }
            // On screen: the mouse resting on the radio button shows its tip.
            RECT radio_rect;
            GetWindowRect(GetDlgItem(d, 204), &radio_rect);
            // GetWindowRect gives screen coordinates, which SetCursorPos takes; the posted
            // WM_MOUSEMOVE then lets the tooltip see the mouse over the control.
            SetCursorPos((radio_rect.left + radio_rect.right) / 2, (radio_rect.top + radio_rect.bottom) / 2);
            PostMessageA(GetDlgItem(d, 204), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
        },
        [&](HWND d, LayoutDialogC&) {
            HWND tooltip = tooltip_of(d);
            // Returns while the tip is hidden and wait_more() is true; once either changes, the
            // checks run.
            if (!IsWindowVisible(tooltip) && script.wait_more()) {
                return;
            }
            EXPECT_TRUE(IsWindowVisible(tooltip));
            char shown[80] = {};
            GetWindowTextA(tooltip, shown, sizeof shown);
            EXPECT_STREQ(shown, "Radio button");
            post_click(d, 1);
        },
    };
    EXPECT_EQ(run_script(script, "Tips", 300, 1, "cerhdixtabs", "C", 0, 80, "a\nb", &combo,  // 200, 201
                         "E", 0, 0, 80, buffer, static_cast<int>(sizeof buffer),             // 202, 203
                         "R", 0, &radio,                                                     // 204
                         "H", 0, &check,                                                     // 205
                         "D", 0, 0, 80, &real_value, "%1.2f", 0.5, 2.0,                      // 206, 207
                         "I", 0, 0, 80, &integer, "%d", 1, 10,                               // 208, 209
                         0, 12, &color,                                                      // swatch
                         "T", 0, "yyyy", 0, 80, &when,                                       // 210, 211
                         12, 150,                                                            // area
                         "OK", 0, 1,                                                         // button
                         "S", 0),                                                            // 212
              1);
}

// Cancel in the chooser leaves the colour unchanged and OK stores the new one. The swatch paints
// the caller's colour inside a black edge. Clicking it opens the chooser, filled with the current
// red, green and blue, and the next step runs in the chooser's modal loop. The last step finds the
// chosen colour in the variable and painted on the swatch.
TEST(LayoutDialog, ColourSwatchOpensTheChooserAndKeepsItsColourOnCancel)
{
    COLORREF color = RGB(10, 200, 30);
    HWND chooser = nullptr;
    DialogScriptC script;
    script.steps = {
        [&](HWND d, LayoutDialogC&) {
            HWND swatch = GetDlgItem(d, kColorId);
            EXPECT_EQ(center_pixel(swatch), RGB(10, 200, 30));
            EXPECT_EQ(pixel_at(swatch, 0, 0), RGB(0, 0, 0));
            post_click(d, kColorId);
        },
        // Runs inside the chooser's own loop.
        [&](HWND d, LayoutDialogC&) {
            // The chooser is looked up with other_dialog(d); until it is found, the step returns
            // while wait_more() is true.
            chooser = other_dialog(d);
            if (!chooser && script.wait_more()) {
                return;
            }
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(GetDlgItemInt(chooser, kChooserRed, nullptr, FALSE), 10u);
            EXPECT_EQ(GetDlgItemInt(chooser, kChooserGreen, nullptr, FALSE), 200u);
            EXPECT_EQ(GetDlgItemInt(chooser, kChooserBlue, nullptr, FALSE), 30u);
            // Sends IDCANCEL through WM_COMMAND, as the chooser's Cancel button would.
            PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
        },
        [&](HWND d, LayoutDialogC&) {
            EXPECT_FALSE(IsWindow(chooser));
            EXPECT_TRUE(IsWindowVisible(d));
            EXPECT_EQ(color, RGB(10, 200, 30));
            post_click(d, kColorId);
        },
        [&](HWND d, LayoutDialogC&) {
            chooser = other_dialog(d);
            if (!chooser && script.wait_more()) {
                return;
            }
            ASSERT_NE(chooser, nullptr);
            SetDlgItemInt(chooser, kChooserRed, 255, FALSE);
            SetDlgItemInt(chooser, kChooserGreen, 0, FALSE);
            SetDlgItemInt(chooser, kChooserBlue, 128, FALSE);
            // IDOK after setting the three edits makes the chooser answer with 255, 0, 128.
            PostMessageA(chooser, WM_COMMAND, IDOK, 0);
        },
        [&](HWND d, LayoutDialogC&) {
            EXPECT_FALSE(IsWindow(chooser));
            EXPECT_EQ(color, RGB(255, 0, 128));
            EXPECT_EQ(center_pixel(GetDlgItem(d, kColorId)), RGB(255, 0, 128));
            post_click(d, 1);
        },
    };
    EXPECT_EQ(run_script(script, "Colour", 200, 1, "xb", 0, 20, &color, "OK", 0, 1), 1);
    EXPECT_EQ(color, RGB(255, 0, 128));
}

// The hook is called after the dialog's own handling. Layout "ibb" gives label 200, edit 201, Low
// at 150 and High at 250. A click on an id from 200 up leaves close at 0. A click on 150 ends the
// dialog with result 150. At WM_INITDIALOG the edit already shows the caller's 5.
TEST(LayoutDialog, HookSeesEachMessageAfterTheBuiltInDecision)
{
    int value = 5;
    std::string text_at_init;
    DialogScriptC script;
    script.on_message = [&](HWND d, UINT message, WPARAM, LPARAM, LayoutDialogC&) {
        if (message == WM_INITDIALOG) {
            text_at_init = text_of(d, 201);
            return 1;
        }
        return 0;
    };
    script.steps = {
        [](HWND d, LayoutDialogC&) { post_click(d, 250); },
        [](HWND d, LayoutDialogC&) {
            EXPECT_TRUE(IsWindowVisible(d)) << "an id from 200 up must not close the dialog";
            post_click(d, 150);
        },
    };
    EXPECT_EQ(run_script(script, "Hook", 200, 1, "ibb", "V", 0, 0, 60, &value, "%d", 0, 0, "Low", 0, 150,
                         "High", 0, 250),
              150);
    // The hook's WM_INITDIALOG comes after the fill (whose own edit notifications it saw first).
    EXPECT_EQ(text_at_init, "5");
    bool saw_init = false;
    for (const SeenMessageC& m : script.seen) {
        saw_init = saw_init || m.message == WM_INITDIALOG;
    }
    EXPECT_TRUE(saw_init);
    bool saw_high = false, saw_low = false;
    for (const SeenMessageC& m : script.seen) {
        // An HIWORD of 0 is the button-click notification; other WM_COMMAND messages, such as the
        // edit's, are skipped.
        if (m.message != WM_COMMAND || HIWORD(m.wparam) != 0) {
            continue;
        }
        if (LOWORD(m.wparam) == 250) {
            saw_high = true;
            // m.close and m.result hold the decision recorded for that click.
            EXPECT_EQ(m.close, 0);
            EXPECT_EQ(m.result, 0);
        } else if (LOWORD(m.wparam) == 150) {
            saw_low = true;
            EXPECT_EQ(m.close, 1);
            EXPECT_EQ(m.result, 150);
        }
    }
    EXPECT_TRUE(saw_high);
    EXPECT_TRUE(saw_low);
}

// A hook can overrule the built-in close. On the first IDOK it sets close to 0, so the dialog
// stays open, yet the check box's 1 is already in flag. The last step sets close and result on the
// shared state itself, and the dialog ends with 7.
TEST(LayoutDialog, HookKeepsTheDialogOpenOrClosesItWithItsOwnResult)
{
    int flag = 0;
    bool vetoed = false;
    DialogScriptC script;
    script.on_message = [&](HWND, UINT message, WPARAM wparam, LPARAM, LayoutDialogC& state) {
        if (message == WM_COMMAND && LOWORD(wparam) == IDOK && !vetoed) {
            vetoed = true;
            state.close = 0;
        }
        return message == WM_INITDIALOG ? 1 : 0;
    };
    script.steps = {
        [](HWND d, LayoutDialogC&) { post_click(d, 200); },
        [](HWND d, LayoutDialogC&) { post_click(d, IDOK); },
        [&](HWND d, LayoutDialogC& state) {
            EXPECT_TRUE(vetoed);
            EXPECT_TRUE(IsWindowVisible(d));
            // The values were read back before the hook kept the dialog open.
            EXPECT_EQ(flag, 1);
            state.close = 1;
            state.result = 7;
        },
    };
    EXPECT_EQ(run_script(script, "Hook", 200, 1, "hb", "Flag", 0, &flag, "OK", 0, IDOK), 7);
}

// The area is drawn by the hook: on WM_DRAWITEM for id 150 it fills the item's rectangle red and
// returns 1, after which the area's centre pixel must be red.
TEST(LayoutDialog, HookDrawsItsOwnArea)
{
    bool drawn = false;
    DialogScriptC script;
    script.on_message = [&](HWND, UINT message, WPARAM, LPARAM lparam, LayoutDialogC&) {
        if (message == WM_DRAWITEM) {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
            if (item.CtlID == 150) {
                // The brush is deleted right after the fill so no GDI object is left behind.
                HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
                FillRect(item.hDC, &item.rcItem, red);
                DeleteObject(red);
                drawn = true;
                return 1;
            }
        }
        return message == WM_INITDIALOG ? 1 : 0;
    };
    script.steps = {
        [&](HWND d, LayoutDialogC&) {
            HWND area = GetDlgItem(d, 150);
            EXPECT_EQ(center_pixel(area), RGB(255, 0, 0));
            EXPECT_TRUE(drawn);
            post_click(d, 1);
        },
    };
    EXPECT_EQ(run_script(script, "Area", 200, 1, "ab", 30, 150, "OK", 0, 1), 1);
}

// Layouts the builder rejects make layout_dialog return -1; no timer answers here, so a shown
// dialog would never be closed.
TEST(LayoutDialog, LayoutErrorsShowNothing)
{
    WatchdogC watchdog(30000);
    for (const char* layout : {"(s)", "2<s>", "0(<>)", " s"}) {
        EXPECT_EQ(layout_dialog("Error", 200, 1, layout, "A", 0), -1) << layout;
    }
}

}  // namespace
