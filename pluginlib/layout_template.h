// Writes the extended dialog template of a layout into one fixed block, never past its end.
#pragma once

#include <cstddef>
#include <cstdint>

// Size of the block every layout template is built in, in bytes.
constexpr size_t kLayoutTemplateSize = 102400;

// Predefined window classes of dialog items, written as 0xFFFF and the atom.
constexpr uint16_t kLayoutButtonAtom = 0x0080;
constexpr uint16_t kLayoutEditAtom = 0x0081;
constexpr uint16_t kLayoutStaticAtom = 0x0082;
constexpr uint16_t kLayoutComboAtom = 0x0085;

// Style of every layout dialog: WS_POPUP, WS_CAPTION, WS_SYSMENU, DS_CENTER, DS_MODALFRAME, DS_SETFONT.
constexpr uint32_t kLayoutDialogStyle = 0x80C808C0;

// A write position in a zero-filled template block; a write that would pass the end writes nothing
// and sets overflow, which the builder turns into a layout error.
struct LayoutTemplateC {
    uint8_t* block = nullptr;
    size_t size = 0;
    size_t position = 0;
    bool overflow = false;
};

// A position moved up to the next multiple of 2 (unchanged when it is one).
size_t align_word(size_t position);
// A position moved up to the next multiple of 4 (unchanged when it is one).
size_t align_dword(size_t position);

// Where the header fields that are known only after the layout was placed stand in the block.
struct LayoutHeaderSlotsC {
    size_t item_count = 0;
    size_t cx = 0;
    size_t cy = 0;
};

// Writes the dialog header with the title and the font; item count, cx and cy are filled in later.
LayoutHeaderSlotsC put_layout_header(LayoutTemplateC& tmpl, const char* title);

// Fills in the header fields of put_layout_header (nothing when the header did not fit).
void finish_layout_header(LayoutTemplateC& tmpl, const LayoutHeaderSlotsC& slots, int items, int64_t cx,
                          int64_t cy);

// One dialog item: a predefined class atom, or a class name when class_name is set.
struct LayoutItemC {
    uint32_t style = 0;
    int64_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t id = 0;
    uint16_t atom = 0;
    const char* class_name = nullptr;
    const char* text = nullptr;
};

// Writes one extended dialog item, starting on a 4-byte boundary.
void put_layout_item(LayoutTemplateC& tmpl, const LayoutItemC& item);
