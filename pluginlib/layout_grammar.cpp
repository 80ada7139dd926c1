// Reads a layout string: places its controls into boxes, writes their dialog items and makes the
// records of the value-carrying ones.
#include "pluginlib/layout_grammar.h"

#include <algorithm>

namespace {

// Window styles the letters add to what the caller gives.
constexpr uint32_t kChildVisible = 0x50000000;  // WS_CHILD | WS_VISIBLE
constexpr uint32_t kBorder = 0x00800000;        // WS_BORDER
constexpr uint32_t kAutoCheckBox = 0x3;
constexpr uint32_t kAutoRadioButton = 0x9;
constexpr uint32_t kOwnerDraw = 0xB;
constexpr uint32_t kGroupBox = 0x7;
constexpr uint32_t kComboStyle = 0x50800003;  // child, visible, border, drop-down list

constexpr char kDatePickerClass[] = "SysDateTimePick32";

// Heights of the single-line controls, and how far a label row's label sits below the row.
constexpr int64_t kLineHeight = 8;
constexpr int64_t kButtonHeight = 16;
constexpr int64_t kFieldHeight = 12;
// The combo's height includes its dropped-down list; the row still advances only kLabelRowHeight.
constexpr int64_t kComboHeight = 612;  // with the list dropped down
constexpr int64_t kLabelDrop = 2;
constexpr int64_t kLabelRowHeight = 14;

constexpr int kMaxCountDigits = 500;

// The row state of one level: an open row, its columns and how far its cells have reached.
struct RowC {
    bool open = false;
    int64_t free_columns = 0;
    int64_t column_width = 0;
    int64_t height = 0;
    int64_t offset = 0;
};

// 'g' and 'v' count as control letters, so an open row rejects them like any control.
bool is_control_letter(unsigned char c)
{
    switch (c) {
    case 's':
    case 'h':
    case 'r':
    case 'b':
    case 'x':
    case 'a':
    case 'c':
    case 'e':
    case 'i':
    case 'd':
    case 't':
    case 'g':
    case 'v':
        return true;
    default:
        return false;
    }
}

// Every emitted item is counted in its box; the counts flow up to root.items, which becomes the
// template's item count.
void emit(LayoutTemplateC& tmpl, LayoutBoxC& box, const LayoutItemC& item)
{
    put_layout_item(tmpl, item);
    ++box.items;
}

LayoutItemC make_item(uint16_t atom, uint32_t style, int64_t x, int64_t y, int64_t cx, int64_t cy,
                      uint32_t id, const char* text)
{
    LayoutItemC item;
    item.atom = atom;
    item.style = style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    item.text = text;
    return item;
}

// The left part of a label row: the label, 2 units down, up to 2 units before the field of width f.
void emit_label(LayoutTemplateC& tmpl, LayoutBoxC& box, const char* label, uint32_t label_style, int64_t f)
{
    const int64_t row_y = box.y + box.used;
    emit(tmpl, box,
         make_item(kLayoutStaticAtom, label_style | kChildVisible, box.x, row_y + kLabelDrop, box.w - f - 2,
                   kLineHeight, box.next_id, label));
}

// The right part of a label row: the field flush with the box's right edge, id after the label's.
void emit_field(LayoutTemplateC& tmpl, LayoutBoxC& box, LayoutItemC field, int64_t f, int64_t height)
{
    field.x = box.x + box.w - f;
    field.y = box.y + box.used;
    field.cx = f;
    field.cy = height;
    field.id = box.next_id + 1;
    emit(tmpl, box, field);
    box.next_id += 2;
    box.used += kLabelRowHeight;
}

// Places one control letter, taking its argument words in the order the letter lists them.
void place_letter(unsigned char letter, LayoutArgsI& args, LayoutTemplateC& tmpl, LayoutBoxC& box,
                  LayoutDialogC& state)
{
    const int64_t row_y = box.y + box.used;
    LayoutControlC record;
    switch (letter) {
    case 's': {
        const char* text = args.text();
        const uint32_t style = args.style();
        emit(tmpl, box,
             make_item(kLayoutStaticAtom, style | kChildVisible, box.x, row_y, box.w, kLineHeight,
                       box.next_id, text));
        ++box.next_id;
        box.used += kLineHeight + 2;
        return;
    }
    case 'h':
    case 'r': {
        const char* text = args.text();
        const uint32_t style = args.style();
        record.type = letter == 'h' ? kLayoutCheck : kLayoutRadio;
        record.value = args.address();
        record.id = box.next_id;
        const uint32_t kind = letter == 'h' ? kAutoCheckBox : kAutoRadioButton;
        emit(tmpl, box,
             make_item(kLayoutButtonAtom, style | kChildVisible | kind, box.x, row_y, box.w, kLineHeight,
                       box.next_id, text));
        state.records.push_back(record);
        ++box.next_id;
        box.used += kLineHeight + 2;
        return;
    }
    case 'b': {
        const char* text = args.text();
        const uint32_t style = args.style();
        // A caller id below kLayoutFirstAutoId makes this button close the dialog with that id.
        const uint32_t id = static_cast<uint32_t>(args.number());
        emit(tmpl, box,
             make_item(kLayoutButtonAtom, style | kChildVisible, box.x, row_y, box.w, kButtonHeight, id,
                       text));
        box.used += kButtonHeight + 2;
        return;
    }
    case 'x': {
        const uint32_t style = args.style();
        const int64_t height = args.number();
        record.type = kLayoutColor;
        record.value = args.address();
        // Swatch ids come from a counter shared by the whole dialog rather than from the box's
        // next_id.
        record.id = ++state.last_color_id;
        emit(tmpl, box,
             make_item(kLayoutButtonAtom, style | kChildVisible | kOwnerDraw, box.x, row_y, box.w, height,
                       record.id, ""));
        state.records.push_back(record);
        box.used += height + 2;
        return;
    }
    case 'a': {
        const int64_t height = args.number();
        // The area is an owner-drawn button with the caller's id; its record holds no value.
        record.type = kLayoutHookArea;
        record.id = static_cast<uint32_t>(args.number());
        emit(tmpl, box,
             make_item(kLayoutButtonAtom, kChildVisible | kOwnerDraw, box.x, row_y, box.w, height, record.id,
                       ""));
        state.records.push_back(record);
        box.used += height + 2;
        return;
    }
    case 'c': {
        const char* label = args.text();
        const uint32_t label_style = args.style();
        const int64_t f = args.number();
        record.type = kLayoutCombo;
        record.text = args.text();
        record.value = args.address();
        record.id = box.next_id + 1;
        emit_label(tmpl, box, label, label_style, f);
        emit_field(tmpl, box, make_item(kLayoutComboAtom, kComboStyle, 0, 0, 0, 0, 0, record.text), f,
                   kComboHeight);
        state.records.push_back(record);
        return;
    }
    case 'e':
    case 'i':
    case 'd': {
        const char* label = args.text();
        const uint32_t label_style = args.style();
        const uint32_t edit_style = args.style();
        const int64_t f = args.number();
        if (letter == 'e') {
            record.type = kLayoutText;
            // For 'e' the record's text is the caller's buffer, so the edit opens with its
            // contents and read_back writes into it, up to the size read next.
            record.text = static_cast<const char*>(args.address());
            record.size = args.number();
        } else if (letter == 'i') {
            record.type = kLayoutInteger;
            record.value = args.address();
            record.text = args.text();
            record.int_min = args.number();
            record.int_max = args.number();
        } else {
            record.type = kLayoutDouble;
            record.double_value = static_cast<double*>(args.address());
            record.text = args.text();
            record.double_min = args.real();
            record.double_max = args.real();
        }
        record.id = box.next_id + 1;
        emit_label(tmpl, box, label, label_style, f);
        // The edit starts with the text buffer's contents, or the format until the runtime prints the value.
        emit_field(
            tmpl, box,
            make_item(kLayoutEditAtom, edit_style | kChildVisible | kBorder, 0, 0, 0, 0, 0, record.text), f,
            kFieldHeight);
        state.records.push_back(record);
        return;
    }
    case 't': {
        const char* label = args.text();
        const uint32_t label_style = args.style();
        record.type = kLayoutDate;
        record.text = args.text();
        const uint32_t picker_style = args.style();
        const int64_t f = args.number();
        record.value = args.address();
        record.id = box.next_id + 1;
        emit_label(tmpl, box, label, label_style, f);
        LayoutItemC picker = make_item(0, picker_style | kChildVisible, 0, 0, 0, 0, 0, "");
        picker.class_name = kDatePickerClass;
        emit_field(tmpl, box, picker, f, kFieldHeight);
        state.records.push_back(record);
        return;
    }
    case 'g':
        // The indent moves the box's left edge for every later control in this box without
        // narrowing it.
        box.x += args.number();
        return;
    case 'v':
        box.used += args.number();
        return;
    default:
        return;
    }
}

}  // namespace

// A run of spaces counts as one digit 1 ahead of any digits that follow: " (" gives 1 and "  2<"
// gives 12. At most kMaxCountDigits digits are read, and p is left on the first character after
// the count.
int parse_layout_count(const char** position)
{
    const char* p = *position;
    int64_t value = 0;
    int digits = 0;
    auto take = [&](int digit) {
        // Capping at kLayoutMaxCount + 1 keeps the value from overflowing while still failing
        // every range check that allows at most kLayoutMaxCount.
        value = std::min<int64_t>(value * 10 + digit, kLayoutMaxCount + 1);
        ++digits;
    };
    if (*p == ' ') {
        while (p[1] == ' ') {
            ++p;
        }
        take(1);
        ++p;
    }
    while (digits < kMaxCountDigits && *p >= '0' && *p <= '9') {
        take(*p - '0');
        ++p;
    }
    *position = p;
    return static_cast<int>(value);
}

// Returns the character that ended this level ('\0', ']' or '>') for the caller to check, or null
// on a syntax error, too deep a nesting or a full template.
const char* parse_layout(const char* layout, LayoutArgsI& args, LayoutTemplateC& tmpl, LayoutBoxC& box,
                         LayoutDialogC& state, int depth)
{
    if (depth > kLayoutMaxDepth) {
        return nullptr;
    }
    // Each box measures its own height from 0; the caller adds it to its own used height.
    box.used = 0;
    RowC row;
    const char* p = layout;
    while (!tmpl.overflow) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == 0 || c == ']' || c == '>') {
            return p;
        }
        int count = 1;
        // A count must be followed by '(' or '<'; a count before a control letter is an error.
        if (c == ' ' || (c >= '0' && c <= '9')) {
            count = parse_layout_count(&p);
            c = static_cast<unsigned char>(*p);
            if (c != '(' && c != '<') {
                return nullptr;
            }
        }
        // A row takes only cells until it closes.
        if (row.open && (c == '(' || c == '[' || is_control_letter(c))) {
            return nullptr;
        }
        if (c == '(') {
            if (count < 1 || count > kLayoutMaxCount) {
                return nullptr;
            }
            row.open = true;
            // Columns share the width with 2-unit gaps: box.w 200 and count 3 give (200 - 6 + 2) /
            // 3 = 65, so three columns and two gaps take 199 units.
            row.column_width = (box.w - 2 * count + 2) / count;
            row.free_columns = count;
            row.height = 0;
            row.offset = 0;
            ++p;
        } else if (c == '<') {
            // A row starts with no free columns, so '<' before any '(' fails; a cell spanning more
            // columns than are left fails too.
            if (count < 1 || count > row.free_columns) {
                return nullptr;
            }
            row.free_columns -= count;
            LayoutBoxC cell;
            cell.x = box.x + row.offset;
            cell.y = box.y + box.used;
            // A cell over 2 columns of 65 is (65 + 2) * 2 - 2 = 132 wide, taking in the gap
            // between them.
            cell.w = (row.column_width + 2) * count - 2;
            cell.h = box.h;
            cell.next_id = box.next_id;
            const char* end = parse_layout(p + 1, args, tmpl, cell, state, depth + 1);
            if (!end || *end != '>') {
                return nullptr;
            }
            box.items += cell.items;
            // The id after the cell's last one is skipped before the next sibling.
            box.next_id = cell.next_id + 1;
            // The row grows to the tallest cell plus a 2-unit gap.
            row.height = std::max(row.height, cell.used + 2);
            row.offset += cell.w + 2;
            p = end + 1;
        } else if (c == ')') {
            // Free columns and the row height stay: a cell after ')' draws on what the last row left.
            box.used += row.height;
            row.open = false;
            ++p;
        } else if (c == '[') {
            // The title word is read before any word of the group's contents, matching the order
            // they appear in the layout.
            const char* title = args.text();
            LayoutBoxC group;
            // The contents sit 4 units in from each side and 10 below the frame's top, leaving
            // room for the title.
            group.x = box.x + 4;
            group.y = box.y + box.used + 10;
            group.w = box.w - 8;
            group.h = box.h - 12;
            group.next_id = box.next_id;
            const char* end = parse_layout(p + 1, args, tmpl, group, state, depth + 1);
            if (!end || *end != ']') {
                return nullptr;
            }
            // The frame follows its contents in the template and takes the id after theirs.
            emit(tmpl, box,
                 make_item(kLayoutButtonAtom, kChildVisible | kGroupBox, box.x, box.y + box.used, box.w,
                           group.used + 12, group.next_id, title));
            box.items += group.items;
            box.next_id = group.next_id + 1;
            // The frame is the contents' height plus 12, and 2 more units separate it from what
            // follows.
            box.used += group.used + 14;
            p = end + 1;
        } else {
            // Any other character, such as a separator, is skipped one at a time.
            if (is_control_letter(c)) {
                place_letter(c, args, tmpl, box, state);
            }
            ++p;
        }
    }
    // Reached only when the template has overflowed.
    return nullptr;
}

bool build_layout_template(const char* title, int width, int height, const char* layout, LayoutArgsI& args,
                           LayoutDialogC& state, LayoutTemplateC& tmpl)
{
    // State and template are reset so a reused state or block starts empty.
    state.records.clear();
    state.last_color_id = kLayoutColorIdBase;
    tmpl.position = 0;
    tmpl.overflow = false;

    const LayoutHeaderSlotsC slots = put_layout_header(tmpl, title);
    LayoutBoxC root;
    root.x = 4;
    root.y = 4;
    // A width or height below 8 gives an empty root box rather than a negative one.
    root.w = std::max<int64_t>(int64_t{width} - 8, 0);
    root.h = std::max<int64_t>(int64_t{height} - 8, 0);
    root.next_id = kLayoutFirstAutoId;
    // A null layout is read as an empty one, which yields a dialog with no controls.
    const char* end = tmpl.overflow ? nullptr : parse_layout(layout ? layout : "", args, tmpl, root, state);
    if (!end || tmpl.overflow) {
        state.records.clear();
        return false;
    }
    // A value-initialized record is appended after the last control.
    state.records.push_back(LayoutControlC{});
    // The dialog is at least 100 wide, and its height is the largest of the asked height, 10 and
    // the contents plus 8: height 50 with root.used 60 gives 68.
    finish_layout_header(tmpl, slots, root.items, std::max(width, 100),
                         std::max({int64_t{height}, int64_t{10}, root.used + 8}));
    return true;
}
