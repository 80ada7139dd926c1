// The layout builder: grammar, geometry, template bytes (read back by an independent decoder of the
// extended dialog template) and records, from the worked example to every letter and error form.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "dialog_template_decoder.h"
#include "layout_test_args.h"
#include "pluginlib/layout_grammar.h"

namespace {

// Values of the Win32 format, written here from its documentation rather than taken from the builder.
constexpr uint16_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kCombo = 0x85;
// The header style every built dialog must carry, compared bit for bit in the worked example.
constexpr uint32_t kDialogStyle = 0x80000000 | 0x00C00000 | 0x00080000 | 0x0800 | 0x80 | 0x40;

// One control as the decoder should read it back: full style, dialog-unit rectangle, id and text,
// with the class given either by atom or by name.
struct ExpectedItemC {
    uint16_t atom;           // 0 when the class is given by name
    const char* class_name;  // for atom 0
    // The full style word, with the 0x50000000 the builder adds already included, so a case lists
    // what the template really holds.
    uint32_t style;
    // Position and size in dialog units, as stored in the template.
    int x, y, cx, cy;
    uint32_t id;
    // Narrow text; widen() turns it into UTF-16 before it is compared with the decoded string.
    const char* text;
};

// A record the builder appended to LayoutDialogC::records for a control that carries a value; the
// closing kLayoutEnd record is checked separately and is not listed.
struct ExpectedRecordC {
    uint8_t type;
    uint32_t id;
};

// A template block with guard bytes after it, so a write past the block shows.
struct BlockC {
    // Bytes past the template that the builder must never touch; each is set to 0xA5 so any write
    // shows as a changed byte.
    static constexpr size_t kGuard = 4096;
    // The template part starts zeroed and the guard part follows it in the same allocation.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kLayoutTemplateSize + kGuard, 0);
    LayoutTemplateC tmpl;

    // Fills the guard and hands the builder only the first kLayoutTemplateSize bytes, so a builder
    // that keeps within tmpl.size cannot reach the guard.
    BlockC()
    {
        for (size_t i = kLayoutTemplateSize; i < bytes.size(); ++i) {
            bytes[i] = 0xA5;
        }
        tmpl.block = bytes.data();
        tmpl.size = kLayoutTemplateSize;
    }
    // True only when all guard bytes still hold 0xA5; the overflow tests call it after both a
    // fitting and a failing build.
    bool guard_intact() const
    {
        for (size_t i = kLayoutTemplateSize; i < bytes.size(); ++i) {
            if (bytes[i] != 0xA5) {
                return false;
            }
        }
        return true;
    }
    // Decodes just the template part, so the guard bytes never reach the decoder.
    DecodedDialogC decode() const { return decode_dialog_template(bytes.data(), kLayoutTemplateSize); }
};

// Builds with the title "Title" from a listed set of argument words. When taken is given, it
// receives how many words the builder read, even on failure. On success every word must have been
// read, which catches a letter that reads too few or too many.
bool build(BlockC& block, LayoutDialogC& state, int width, int height, const char* layout,
           std::vector<TestArgC> args, size_t* taken = nullptr)
{
    // TestArgsC takes the vector by move; words.taken() counts what the builder consumed.
    TestArgsC words(std::move(args));
    const bool ok = build_layout_template("Title", width, height, layout, words, state, block.tmpl);
    if (taken) {
        *taken = words.taken();
    }
    if (ok) {
        EXPECT_EQ(words.taken(), words.size()) << layout << ": not every argument word was taken";
    }
    return ok;
}

// The same build, but the words come from a real va_list, the way the public variadic entry gets
// them; here no count of the words read can be checked.
bool build_va(BlockC& block, LayoutDialogC& state, int width, int height, const char* layout, ...)
{
    va_list list;
    va_start(list, layout);
    LayoutVaArgsC words(list);
    const bool ok = build_layout_template("Title", width, height, layout, words, state, block.tmpl);
    // va_end comes only after the build, because the builder reads the list while it runs.
    va_end(list);
    return ok;
}

// Asserts that the decoded template has no error and exactly the expected items, then compares
// each field. Beyond the listed values, every item must start on a 4-byte boundary, have zero help
// id and extended style, carry its text as a string rather than an ordinal, and have no creation
// data.
void expect_items(const DecodedDialogC& dialog, const std::vector<ExpectedItemC>& expected,
                  const char* layout)
{
    ASSERT_EQ(dialog.error, "") << layout;
    ASSERT_EQ(dialog.items.size(), expected.size()) << layout;
    for (size_t i = 0; i < expected.size(); ++i) {
        const DecodedItemC& got = dialog.items[i];
        const ExpectedItemC& want = expected[i];
        // Names the layout and item index in every failure below.
        SCOPED_TRACE(std::string(layout) + " item " + std::to_string(i));
        EXPECT_EQ(got.offset % 4, 0u);
        EXPECT_EQ(got.help_id, 0u);
        EXPECT_EQ(got.ex_style, 0u);
        EXPECT_EQ(got.style, want.style);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.cx, want.cx);
        EXPECT_EQ(got.cy, want.cy);
        EXPECT_EQ(got.id, want.id);
        // A nonzero atom means the class is stored as a predefined ordinal; atom 0 means it must
        // be stored as a class-name string.
        if (want.atom) {
            EXPECT_TRUE(got.window_class.has_ordinal);
            EXPECT_EQ(got.window_class.ordinal, want.atom);
        } else {
            EXPECT_FALSE(got.window_class.has_ordinal);
            EXPECT_EQ(got.window_class.text, widen(want.class_name));
        }
        EXPECT_FALSE(got.text.has_ordinal);
        EXPECT_EQ(got.text.text, widen(want.text));
        EXPECT_EQ(got.extra_size, 0u);
    }
}

// Compares records in order. The list always ends with a kLayoutEnd record, so its size is one
// more than the expected list.
void expect_records(const LayoutDialogC& state, const std::vector<ExpectedRecordC>& expected,
                    const char* layout)
{
    ASSERT_EQ(state.records.size(), expected.size() + 1) << layout;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(state.records[i].type, expected[i].type) << layout << " record " << i;
        EXPECT_EQ(state.records[i].id, expected[i].id) << layout << " record " << i;
    }
    EXPECT_EQ(state.records.back().type, kLayoutEnd) << layout;
}

// Traces "ssv4(2<><b><b>)h" at width 220. The statics sit at y 4 and 14, each 8 high with 2
// between. The gap of 6 puts the row at y 30. Four columns of (212 - 3 * 2) / 4 = 51 put the
// buttons in columns 2 and 3, at x 4 + 2 * 53 = 110 and 163. The check box follows at 30 + 16 + 4
// = 50. Height 1 grows to 50 + 8 + 2 + 4 = 64.
TEST(LayoutTemplate, WorkedExampleOfTheReloadQuestion)
{
    int flag = 0;
    BlockC block;
    LayoutDialogC state;
    // Words in order: text and style for each static, the gap 6, then text, style and id for each
    // push button, then text, style and address for the check box.
    ASSERT_TRUE(build_va(block, state, 220, 1, "ssv4(2<><b><b>)h", "First", 0, "Second", 0, 6, "Yes", 0x301,
                         1, "No", 0x300, 2, "Check", 0x100, &flag));
    const DecodedDialogC dialog = block.decode();
    ASSERT_EQ(dialog.error, "");
    EXPECT_EQ(dialog.help_id, 0u);
    EXPECT_EQ(dialog.ex_style, 0u);
    EXPECT_EQ(dialog.style, kDialogStyle);
    EXPECT_EQ(dialog.item_count, 5);
    EXPECT_EQ(dialog.x, 0);
    EXPECT_EQ(dialog.y, 0);
    EXPECT_EQ(dialog.cx, 220);
    EXPECT_EQ(dialog.cy, 64);
    EXPECT_TRUE(dialog.menu.text.empty() && !dialog.menu.has_ordinal);
    EXPECT_TRUE(dialog.window_class.text.empty() && !dialog.window_class.has_ordinal);
    EXPECT_EQ(dialog.title.text, u"Title");
    EXPECT_EQ(dialog.point_size, 8);
    EXPECT_EQ(dialog.weight, 400);
    EXPECT_EQ(dialog.italic, 0);
    EXPECT_EQ(dialog.charset, 0);
    EXPECT_EQ(dialog.typeface, u"MS Sans Serif");
    // Ids 202 to 204 appear on no item, one for each of the three cells, so the check box gets
    // 205. The buttons keep the caller's 1 and 2, and the check box style gains a low 3 over the
    // caller's 0x100.
    expect_items(dialog,
                 {
                     {kStatic, nullptr, 0x50000000, 4, 4, 212, 8, 200, "First"},
                     {kStatic, nullptr, 0x50000000, 4, 14, 212, 8, 201, "Second"},
                     {kButton, nullptr, 0x50000301, 110, 30, 51, 16, 1, "Yes"},
                     {kButton, nullptr, 0x50000300, 163, 30, 51, 16, 2, "No"},
                     {kButton, nullptr, 0x50000103, 4, 50, 212, 8, 205, "Check"},
                 },
                 "worked example");
    // Only the check box gets a record; statics and push buttons carry no value.
    expect_records(state, {{kLayoutCheck, 205}}, "worked example");
    // The record holds the caller's own address.
    EXPECT_EQ(state.records[0].value, &flag);
}

// The two word sources must be interchangeable. The listed words mirror the variadic ones, with
// style() and number() standing for the plain ints. The final positions and the whole blocks,
// guard included, must match exactly.
TEST(LayoutTemplate, VariadicAndListedWordsBuildTheSameBytes)
{
    int flag = 0;
    BlockC from_va, from_list;
    LayoutDialogC va_state, list_state;
    ASSERT_TRUE(build_va(from_va, va_state, 220, 1, "ssv4(2<><b><b>)h", "First", 0, "Second", 0, 6, "Yes",
                         0x301, 1, "No", 0x300, 2, "Check", 0x100, &flag));
    ASSERT_TRUE(
        build(from_list, list_state, 220, 1, "ssv4(2<><b><b>)h",
              {text("First"), style(0), text("Second"), style(0), number(6), text("Yes"), style(0x301),
               number(1), text("No"), style(0x300), number(2), text("Check"), style(0x100), address(&flag)}));
    EXPECT_EQ(from_va.tmpl.position, from_list.tmpl.position);
    EXPECT_EQ(from_va.bytes, from_list.bytes);
}

// One table row: dialog width and height in, the layout and its words, the controls and records
// expected, and the dialog size cx, cy the header must hold.
struct LayoutCaseC {
    const char* name;
    int width, height;
    const char* layout;
    std::vector<TestArgC> args;
    std::vector<ExpectedItemC> items;
    std::vector<ExpectedRecordC> records;
    int cx, cy;
};

// Counts at the digit limit: 499 zeros and a 1 are one count of 1; one zero more leaves a digit over.
const std::string k500Digits = std::string(499, '0') + "1(<s>)";
// 501 characters, one more than the limit, used by the error table.
const std::string k501Digits = std::string(500, '0') + "1(<>)";

// Variables with fixed addresses for the table's records. Their values do not matter, except
// g_buffer, whose text becomes the edit's initial text "abc".
int g_int = 0;
double g_double = 0.0;
uint32_t g_color1 = 0, g_color2 = 0;
long long g_time = 0;
char g_buffer[16] = "abc";

// Root box x 4, y 4; width 220 gives w 212. Every style gets WS_CHILD | WS_VISIBLE (0x50000000).
const LayoutCaseC kLayoutCases[] = {
    {"empty, small", 50, 5, "", {}, {}, {}, 100, 10},
    {"empty, large", 300, 200, "", {}, {}, {}, 300, 200},
    {"static",
     220,
     1,
     "s",
     {text("S"), style(0x1)},
     {{kStatic, nullptr, 0x50000001, 4, 4, 212, 8, 200, "S"}},
     {},
     220,
     18},
    {"narrower than the margins",
     3,
     1,
     "s",
     {text("S"), style(0)},
     {{kStatic, nullptr, 0x50000000, 4, 4, 0, 8, 200, "S"}},
     {},
     100,
     18},
    {"stray ] ends the layout",
     220,
     1,
     "s]s",
     {text("S"), style(0)},
     {{kStatic, nullptr, 0x50000000, 4, 4, 212, 8, 200, "S"}},
     {},
     220,
     18},
    {"stray > ends the layout", 220, 1, ">s", {}, {}, {}, 220, 10},
    {"check box",
     220,
     1,
     "h",
     {text("H"), style(0x10000), address(&g_int)},
     {{kButton, nullptr, 0x50010003, 4, 4, 212, 8, 200, "H"}},
     {{kLayoutCheck, 200}},
     220,
     18},
    {"radio button",
     220,
     1,
     "r",
     {text("R"), style(0x20000), address(&g_int)},
     {{kButton, nullptr, 0x50020009, 4, 4, 212, 8, 200, "R"}},
     {{kLayoutRadio, 200}},
     220,
     18},
    {"push button keeps the caller's id",
     220,
     1,
     "bs",
     {text("B"), style(0x1), number(1), text("S"), style(0)},
     {{kButton, nullptr, 0x50000001, 4, 4, 212, 16, 1, "B"},
      {kStatic, nullptr, 0x50000000, 4, 22, 212, 8, 200, "S"}},
     {},
     220,
     36},
    {"two swatches take colour ids, not automatic ids",
     220,
     1,
     "xxs",
     {style(0), number(20), address(&g_color1), style(0x08000000), number(10), address(&g_color2), text("S"),
      style(0)},
     {{kButton, nullptr, 0x5000000B, 4, 4, 212, 20, 0xEF01, ""},
      {kButton, nullptr, 0x5800000B, 4, 26, 212, 10, 0xEF02, ""},
      {kStatic, nullptr, 0x50000000, 4, 38, 212, 8, 200, "S"}},
     {{kLayoutColor, 0xEF01}, {kLayoutColor, 0xEF02}},
     220,
     52},
    {"hook-drawn area",
     220,
     1,
     "ab",
     {number(30), number(150), text("B"), style(0), number(250)},
     {{kButton, nullptr, 0x5000000B, 4, 4, 212, 30, 150, ""},
      {kButton, nullptr, 0x50000000, 4, 36, 212, 16, 250, "B"}},
     {{kLayoutHookArea, 150}},
     220,
     58},
    {"combo box row",
     220,
     1,
     "c",
     {text("C"), style(0x2), number(100), text("a\nb"), address(&g_int)},
     {{kStatic, nullptr, 0x50000002, 4, 6, 110, 8, 200, "C"},
      {kCombo, nullptr, 0x50800003, 116, 4, 100, 612, 201, "a\nb"}},
     {{kLayoutCombo, 201}},
     220,
     22},
    {"text edit row",
     220,
     1,
     "e",
     {text("E"), style(0), style(0x80), number(60), address(g_buffer), number(16)},
     {{kStatic, nullptr, 0x50000000, 4, 6, 150, 8, 200, "E"},
      {kEdit, nullptr, 0x50800080, 156, 4, 60, 12, 201, "abc"}},
     {{kLayoutText, 201}},
     220,
     22},
    {"integer edit row",
     220,
     1,
     "i",
     {text("I"), style(0), style(0x2000), number(40), address(&g_int), text("%d"), number(1), number(10)},
     {{kStatic, nullptr, 0x50000000, 4, 6, 170, 8, 200, "I"},
      {kEdit, nullptr, 0x50802000, 176, 4, 40, 12, 201, "%d"}},
     {{kLayoutInteger, 201}},
     220,
     22},
    {"double edit row",
     220,
     1,
     "d",
     {text("D"), style(0), style(0), number(50), address(&g_double), text("%1.2f"), real(0.5), real(2.0)},
     {{kStatic, nullptr, 0x50000000, 4, 6, 160, 8, 200, "D"},
      {kEdit, nullptr, 0x50800000, 166, 4, 50, 12, 201, "%1.2f"}},
     {{kLayoutDouble, 201}},
     220,
     22},
    {"date picker row",
     220,
     1,
     "t",
     {text("T"), style(0), text("yyyy"), style(0x20), number(80), address(&g_time)},
     {{kStatic, nullptr, 0x50000000, 4, 6, 130, 8, 200, "T"},
      {0, "SysDateTimePick32", 0x50000020, 136, 4, 80, 12, 201, ""}},
     {{kLayoutDate, 201}},
     220,
     22},
    {"indents add up",
     220,
     1,
     "gsgs",
     {number(10), text("A"), style(0), number(5), text("B"), style(0)},
     {{kStatic, nullptr, 0x50000000, 14, 4, 212, 8, 200, "A"},
      {kStatic, nullptr, 0x50000000, 19, 14, 212, 8, 201, "B"}},
     {},
     220,
     28},
    {"gap",
     220,
     1,
     "vs",
     {number(7), text("S"), style(0)},
     {{kStatic, nullptr, 0x50000000, 4, 11, 212, 8, 200, "S"}},
     {},
     220,
     25},
    {"group box follows its contents",
     220,
     1,
     "[s]s",
     {text("G"), text("A"), style(0), text("B"), style(0)},
     {{kStatic, nullptr, 0x50000000, 8, 14, 204, 8, 200, "A"},
      {kButton, nullptr, 0x50000007, 4, 4, 212, 22, 201, "G"},
      {kStatic, nullptr, 0x50000000, 4, 28, 212, 8, 202, "B"}},
     {},
     220,
     42},
    {"two cells side by side",
     220,
     1,
     "2(<s><s>)",
     {text("A"), style(0), text("B"), style(0)},
     {{kStatic, nullptr, 0x50000000, 4, 4, 105, 8, 200, "A"},
      {kStatic, nullptr, 0x50000000, 111, 4, 105, 8, 202, "B"}},
     {},
     220,
     20},
    {"column width truncates",
     221,
     1,
     "2(<s><s>)",
     {text("A"), style(0), text("B"), style(0)},
     {{kStatic, nullptr, 0x50000000, 4, 4, 105, 8, 200, "A"},
      {kStatic, nullptr, 0x50000000, 111, 4, 105, 8, 202, "B"}},
     {},
     221,
     20},
    {"a space before a count joins it as a leading 1",
     220,
     1,
     " 2(<s><s>)",
     {text("A"), style(0), text("B"), style(0)},
     {{kStatic, nullptr, 0x50000000, 4, 4, 15, 8, 200, "A"},
      {kStatic, nullptr, 0x50000000, 21, 4, 15, 8, 202, "B"}},
     {},
     220,
     20},
    {"cell spanning two columns",
     220,
     1,
     "3(2<s><s>)",
     {text("A"), style(0), text("B"), style(0)},
     {{kStatic, nullptr, 0x50000000, 4, 4, 140, 8, 200, "A"},
      {kStatic, nullptr, 0x50000000, 146, 4, 69, 8, 202, "B"}},
     {},
     220,
     20},
    {"a cell after ')' uses the columns the row left",
     220,
     1,
     "3(<s>)<s>",
     {text("A"), style(0), text("B"), style(0)},
     {{kStatic, nullptr, 0x50000000, 4, 4, 69, 8, 200, "A"},
      {kStatic, nullptr, 0x50000000, 75, 16, 69, 8, 202, "B"}},
     {},
     220,
     20},
    {"group inside a cell",
     220,
     1,
     "2(<[s]><s>)",
     {text("G"), text("A"), style(0), text("B"), style(0)},
     {{kStatic, nullptr, 0x50000000, 8, 14, 97, 8, 200, "A"},
      {kButton, nullptr, 0x50000007, 4, 4, 105, 22, 201, "G"},
      {kStatic, nullptr, 0x50000000, 111, 4, 105, 8, 203, "B"}},
     {},
     220,
     34},
    {"a ')' outside a row adds the last row height",
     220,
     1,
     "s)s",
     {text("A"), style(0), text("B"), style(0)},
     {{kStatic, nullptr, 0x50000000, 4, 4, 212, 8, 200, "A"},
      {kStatic, nullptr, 0x50000000, 4, 14, 212, 8, 201, "B"}},
     {},
     220,
     28},
    {"characters without a meaning are skipped",
     220,
     1,
     "s{y\x01"
     "A\xff"
     "s",
     {text("A"), style(0), text("B"), style(0)},
     {{kStatic, nullptr, 0x50000000, 4, 4, 212, 8, 200, "A"},
      {kStatic, nullptr, 0x50000000, 4, 14, 212, 8, 201, "B"}},
     {},
     220,
     28},
    {"bytes above 127 widen as Latin-1",
     220,
     1,
     "s",
     {text("\xe9t\xe9"), style(0)},
     {{kStatic, nullptr, 0x50000000, 4, 4, 212, 8, 200, "\xe9t\xe9"}},
     {},
     220,
     18},
    {"500 digits are one count",
     220,
     1,
     k500Digits.c_str(),
     {text("A"), style(0)},
     {{kStatic, nullptr, 0x50000000, 4, 4, 212, 8, 200, "A"}},
     {},
     220,
     20},
    {"the largest count", 220, 1, "1000(<>)", {}, {}, {}, 220, 10},
};

// Each case builds into a fresh block and state, then checks the header's item count and size,
// every item and every record; the ASSERT on the build stops the whole test at the first case that
// fails. Buttons show the low style bits the builder adds: 3 for a check box, 9 for a radio, 7 for
// a group box and 0xB for a swatch or an area.
TEST(LayoutTemplate, LayoutsPlaceTheirControls)
{
    for (const LayoutCaseC& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        BlockC block;
        LayoutDialogC state;
        ASSERT_TRUE(build(block, state, c.width, c.height, c.layout, c.args));
        const DecodedDialogC dialog = block.decode();
        EXPECT_EQ(dialog.item_count, c.items.size());
        EXPECT_EQ(dialog.cx, c.cx);
        EXPECT_EQ(dialog.cy, c.cy);
        expect_items(dialog, c.items, c.name);
        expect_records(state, c.records, c.name);
    }
}

// One build with every letter that keeps a value, at width 300, to check that each record keeps
// the caller's pointers, format and limits as given; the nine records are the eight controls and
// the end record.
TEST(LayoutTemplate, RecordsCarryTheCallersVariablesAndLimits)
{
    int combo = 0, check = 0, integer = 0;
    double real_value = 0.0;
    uint32_t color = 0;
    long long when = 0;
    char buffer[32] = "text";
    BlockC block;
    LayoutDialogC state;
    ASSERT_TRUE(build(
        block, state, 300, 1, "cehidtxa",
        {text("C"),  style(0),   number(80),      text("a\nb"), address(&combo),                   // c
         text("E"),  style(0),   style(0),        number(80),   address(buffer),      number(32),  // e
         text("H"),  style(0),   address(&check),                                                  // h
         text("I"),  style(0),   style(0),        number(80),   address(&integer),    text("%d"),
         number(-5),
         number(5),  // i
         text("D"),  style(0),   style(0),        number(80),   address(&real_value), text("%.3f"),
         real(-1.5), real(2.5),                                                                        // d
         text("T"),  style(0),   text("HH:mm"),   style(0),     number(80),           address(&when),  // t
         style(0),   number(12), address(&color),                                                      // x
         number(20), number(42)}));                                                                    // a
    const std::vector<LayoutControlC>& r = state.records;
    ASSERT_EQ(r.size(), 9u);
    EXPECT_STREQ(r[0].text, "a\nb");
    EXPECT_EQ(r[0].value, &combo);
    // The text record holds the caller's buffer itself, compared by pointer, with its size in
    // size; the other texts are compared by content.
    EXPECT_EQ(r[1].text, buffer);
    EXPECT_EQ(r[1].size, 32);
    EXPECT_EQ(r[2].value, &check);
    EXPECT_STREQ(r[3].text, "%d");
    EXPECT_EQ(r[3].value, &integer);
    EXPECT_EQ(r[3].int_min, -5);
    EXPECT_EQ(r[3].int_max, 5);
    EXPECT_STREQ(r[4].text, "%.3f");
    EXPECT_EQ(r[4].double_value, &real_value);
    EXPECT_EQ(r[4].double_min, -1.5);
    EXPECT_EQ(r[4].double_max, 2.5);
    EXPECT_STREQ(r[5].text, "HH:mm");
    EXPECT_EQ(r[5].value, &when);
    EXPECT_EQ(r[6].value, &color);
    // The swatch gets the colour id series, while the area keeps the caller's 42.
    EXPECT_EQ(r[6].id, 0xEF01u);
    EXPECT_EQ(r[7].id, 42u);
    EXPECT_EQ(r[8].type, kLayoutEnd);
    // Ids: c 200/201, e 202/203, h 204, i 205/206, d 207/208, t 209/210.
    const uint32_t ids[] = {201, 203, 204, 206, 208, 210};
    // Records carry the id of the value control, one above its label's, not the label's.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r[i].id, ids[i]) << i;
    }
}

// A count of 1 can be written with no digits, as one or more spaces, as "1" or with a leading
// zero; all five forms must give the same bytes as the first.
TEST(LayoutTemplate, SpaceRunAndCountOneGiveTheSameDialog)
{
    const char* forms[] = {"(<s>)", " (<s>)", "  (<s>)", "1(<s>)", "01(<s>)"};
    BlockC first;
    LayoutDialogC first_state;
    ASSERT_TRUE(build(first, first_state, 220, 1, forms[0], {text("A"), style(0)}));
    // The first form is also checked against its expected static, so the loop does not compare
    // five equal but wrong templates.
    expect_items(first.decode(), {{kStatic, nullptr, 0x50000000, 4, 4, 212, 8, 200, "A"}}, forms[0]);
    for (const char* form : forms) {
        BlockC block;
        LayoutDialogC state;
        ASSERT_TRUE(build(block, state, 220, 1, form, {text("A"), style(0)})) << form;
        EXPECT_EQ(block.bytes, first.bytes) << form;
    }
}

// Building twice with one LayoutDialogC must give the same template and the same records, so a
// build starts the state afresh instead of adding to it. The layout sits in a writable array.
TEST(LayoutTemplate, SecondBuildFromTheSameStringAndStateIsTheSame)
{
    char layout[] = " 2(<s><s>)x";
    const std::string before = layout;
    uint32_t color = 0;
    const std::vector<TestArgC> args = {text("A"), style(0),   text("B"),      style(0),
                                        style(0),  number(10), address(&color)};
    BlockC first, second;
    LayoutDialogC state;
    ASSERT_TRUE(build(first, state, 220, 1, layout, args));
    // The builder must leave the layout string unchanged, even though it is writable here.
    EXPECT_EQ(layout, before);
    ASSERT_TRUE(build(second, state, 220, 1, layout, args));
    EXPECT_EQ(first.bytes, second.bytes);
    ASSERT_EQ(state.records.size(), 2u);
    // Colour ids restart with each build instead of continuing from the first.
    EXPECT_EQ(state.records[0].id, 0xEF01u);
}

// A malformed layout and the words its letters would read.
struct ErrorCaseC {
    const char* name;
    const char* layout;
    std::vector<TestArgC> args;
};

// Each layout breaks the grammar: a misplaced letter, unbalanced or crossed brackets, spaces or
// digits before a letter, a count of zero, or a count beyond the 1000 columns of the largest row
// or beyond 500 digits.
const ErrorCaseC kErrorCases[] = {
    {"a static in a row outside any cell", "(s)", {text("A"), style(0)}},
    {"a static after an empty cell of an open row", "3(<>s)", {text("A"), style(0)}},
    {"a cell wider than the row", "2(3<>)", {}},
    {"a group closed by >", "[s>", {text("G"), text("A"), style(0)}},
    {"a group left open", "[s", {text("G"), text("A"), style(0)}},
    {"a cell closed by ]", "(<s])", {text("A"), style(0)}},
    {"a cell left open", "(<s", {text("A"), style(0)}},
    {"a cell outside any row", "2<s>", {}},
    {"a space before a letter", " s", {}},
    {"a space at the end", "s ", {text("A"), style(0)}},
    {"digits before a letter", "2s", {}},
    {"a row inside an open row", "((", {}},
    {"a group inside an open row outside a cell", "([s])", {}},
    {"a gap inside an open row outside a cell", "(v)", {}},
    {"an indent inside an open row outside a cell", "(g)", {}},
    {"a row of no columns", "0(<>)", {}},
    {"a cell of no columns", "(0<>)", {}},
    {"a row of more columns than any dialog holds", "1001(<>)", {}},
    {"a count too large for an int", "99999999999999999999(<>)", {}},
    {"more than 500 digits", k501Digits.c_str(), {}},
};

// Each error layout runs after an "h", so a check-box record already exists when the error is
// found. A failed build must return false and leave no records. build() skips its word-count check
// on failure, so unread words are allowed.
TEST(LayoutTemplate, LayoutErrorsBuildNothing)
{
    for (const ErrorCaseC& c : kErrorCases) {
        SCOPED_TRACE(c.name);
        BlockC block;
        LayoutDialogC state;
        // A record made before the error must not survive it.
        int flag = 0;
        std::vector<TestArgC> args = {text("H"), style(0), address(&flag)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const std::string layout = std::string("h") + c.layout;
        EXPECT_FALSE(build(block, state, 220, 1, layout.c_str(), args));
        EXPECT_TRUE(state.records.empty());
    }
}

// count statics, each a text word and a style word of 0.
std::vector<TestArgC> statics(int count, const char* label)
{
    std::vector<TestArgC> args;
    for (int i = 0; i < count; ++i) {
        args.push_back(text(label));
        args.push_back(style(0));
    }
    return args;
}

TEST(LayoutTemplate, TemplateThatWouldNotFitIsALayoutError)
{
    // Header with the title "Title": 26 + menu 2 + class 2 + 12 + font 4 + "MS Sans Serif" 28 = 74, so
    // items start at 76. A static with a 99-character text takes 24 + 4 + 200 + 2 = 230 bytes, 232 with
    // the alignment before the next: 441 statics end at 76 + 440 * 232 + 230 = 102386, 442 would end at
    // 102618, past the 102400 of the block.
    const std::string label(99, 'w');
    // 441 statics end just inside the block and 442 would pass it. Both must leave the guard
    // untouched, and the failing one must leave no records.
    for (int count : {441, 442}) {
        BlockC block;
        LayoutDialogC state;
        const std::string layout(count, 's');
        const bool fits = count == 441;
        EXPECT_EQ(build(block, state, 220, 1, layout.c_str(), statics(count, label.c_str())), fits) << count;
        EXPECT_TRUE(block.guard_intact()) << count;
        if (fits) {
            const DecodedDialogC dialog = block.decode();
            EXPECT_EQ(dialog.error, "");
            EXPECT_EQ(dialog.item_count, 441);
            // end is where the decoder finished reading, matching the sum above.
            EXPECT_EQ(dialog.end, 102386u);
        } else {
            EXPECT_TRUE(state.records.empty());
        }
    }
}

// 60000 title characters take 120000 bytes as UTF-16, more than the block, so the build must fail
// without writing past it.
TEST(LayoutTemplate, TitleThatWouldNotFitIsALayoutError)
{
    const std::string title(60000, 't');
    BlockC block;
    LayoutDialogC state;
    // The empty layout reads no words.
    TestArgsC words({});
    EXPECT_FALSE(build_layout_template(title.c_str(), 220, 1, "", words, state, block.tmpl));
    EXPECT_TRUE(block.guard_intact());
}

// kLayoutMaxDepth nested groups must build and one more must fail. Each group reads one title word
// and is one group-box item, so a successful build holds depth items.
TEST(LayoutTemplate, NestingIsBoundedNotUnlimited)
{
    for (int depth : {kLayoutMaxDepth, kLayoutMaxDepth + 1}) {
        const std::string layout = std::string(depth, '[') + std::string(depth, ']');
        std::vector<TestArgC> titles(depth, text("G"));
        BlockC block;
        LayoutDialogC state;
        size_t taken = 0;
        const bool ok = build(block, state, 220, 1, layout.c_str(), titles, &taken);
        EXPECT_EQ(ok, depth == kLayoutMaxDepth) << depth;
        if (ok) {
            EXPECT_EQ(block.decode().item_count, depth);
        }
    }
}

TEST(LayoutTemplate, HugeGapsAndHeightsStayDefined)
{
    // The sum passes 16 bits (and 32 with enough gaps); the template keeps the low 16 bits.
    uint32_t color = 0;
    std::vector<TestArgC> args;
    std::string layout;
    // Each pass adds a gap of 0x7FFFFFFF and a swatch of that height, so y and the dialog height
    // overflow; the test asks only that the build succeeds and the result still decodes.
    for (int i = 0; i < 4; ++i) {
        layout += "vx";
        args.push_back(number(0x7FFFFFFF));
        args.push_back(style(0));
        args.push_back(number(0x7FFFFFFF));
        args.push_back(address(&color));
    }
    BlockC block;
    LayoutDialogC state;
    ASSERT_TRUE(build(block, state, 220, 1, layout.c_str(), args));
    EXPECT_EQ(block.decode().error, "");
}

// Each row holds a position, that position rounded up to even, and that position rounded up to a
// multiple of 4; aligned positions, zero included, stay where they are.
TEST(LayoutTemplate, AlignmentMovesUpToTheNextBoundary)
{
    const size_t positions[][3] = {
        {0, 0, 0}, {1, 2, 4}, {2, 2, 4}, {3, 4, 4}, {4, 4, 4}, {5, 6, 8}, {102399, 102400, 102400}};
    for (const auto& p : positions) {
        EXPECT_EQ(align_word(p[0]), p[1]) << p[0];
        EXPECT_EQ(align_dword(p[0]), p[2]) << p[0];
    }
}

// parse_layout_count reads decimal digits and leaves the pointer at the first other character. A
// run of spaces stands for one leading digit 1, so "  34" is 134. A value past kLayoutMaxCount
// comes back as kLayoutMaxCount + 1, with all its digits still consumed.
TEST(LayoutGrammar, CountsReadDigitsAndSpaceRuns)
{
    struct CountCase {
        const char* text;
        int count;
        size_t consumed;
    };
    const CountCase cases[] = {
        {"2(", 2, 1},   {"12<", 12, 2}, {" (", 1, 1},
        {"   (", 1, 3}, {" 2(", 12, 2}, {"  34<", 134, 4},
        {"0(", 0, 1},   {"007(", 7, 3}, {"99999999999(", kLayoutMaxCount + 1, 11},
    };
    for (const CountCase& c : cases) {
        const char* p = c.text;
        EXPECT_EQ(parse_layout_count(&p), c.count) << c.text;
        EXPECT_EQ(static_cast<size_t>(p - c.text), c.consumed) << c.text;
    }
}

}  // namespace
