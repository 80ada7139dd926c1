// Writes the extended dialog template of a layout into one fixed block, never past its end.
#include "pluginlib/layout_template.h"

namespace {

// Typeface of every layout dialog, at 8 points and normal weight.
constexpr char kLayoutTypeface[] = "MS Sans Serif";
constexpr uint16_t kLayoutPointSize = 8;
constexpr uint16_t kLayoutFontWeight = 400;

// Reserves n bytes at the position, or marks the template as overflowing.
uint8_t* reserve(LayoutTemplateC& tmpl, size_t n)
{
    if (tmpl.overflow || n > tmpl.size - tmpl.position) {
        tmpl.overflow = true;
        return nullptr;
    }
    uint8_t* at = tmpl.block + tmpl.position;
    tmpl.position += n;
    return at;
}

// Alignment padding is zero already (the block is zero-filled) but must fit like any write.
void pad_to(LayoutTemplateC& tmpl, size_t aligned) { reserve(tmpl, aligned - tmpl.position); }

void put_word(LayoutTemplateC& tmpl, uint16_t value)
{
    if (uint8_t* at = reserve(tmpl, 2)) {
        at[0] = static_cast<uint8_t>(value);
        at[1] = static_cast<uint8_t>(value >> 8);
    }
}

void put_dword(LayoutTemplateC& tmpl, uint32_t value)
{
    put_word(tmpl, static_cast<uint16_t>(value));
    put_word(tmpl, static_cast<uint16_t>(value >> 16));
}

// Coordinates are 16-bit in the template; larger sums keep their low 16 bits.
void put_units(LayoutTemplateC& tmpl, int64_t units)
{
    put_word(tmpl, static_cast<uint16_t>(static_cast<uint64_t>(units)));
}

// Each byte becomes one 16-bit unit (bytes above 127 read as Latin-1), terminator included.
void put_text(LayoutTemplateC& tmpl, const char* text)
{
    pad_to(tmpl, align_word(tmpl.position));
    if (text) {
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && !tmpl.overflow;
             ++p) {
            put_word(tmpl, *p);
        }
    }
    put_word(tmpl, 0);
}

void patch_word(LayoutTemplateC& tmpl, size_t at, int64_t value)
{
    const uint16_t word = static_cast<uint16_t>(static_cast<uint64_t>(value));
    tmpl.block[at] = static_cast<uint8_t>(word);
    tmpl.block[at + 1] = static_cast<uint8_t>(word >> 8);
}

}  // namespace

size_t align_word(size_t position) { return (position + 1) & ~static_cast<size_t>(1); }

size_t align_dword(size_t position) { return (position + 3) & ~static_cast<size_t>(3); }

LayoutHeaderSlotsC put_layout_header(LayoutTemplateC& tmpl, const char* title)
{
    LayoutHeaderSlotsC slots;
    pad_to(tmpl, align_dword(tmpl.position));
    put_word(tmpl, 1);       // dialog version
    put_word(tmpl, 0xFFFF);  // signature of the extended template
    put_dword(tmpl, 0);      // help id
    put_dword(tmpl, 0);      // extended style
    put_dword(tmpl, kLayoutDialogStyle);
    slots.item_count = tmpl.position;
    put_word(tmpl, 0);
    put_units(tmpl, 0);  // x
    put_units(tmpl, 0);  // y
    slots.cx = tmpl.position;
    put_units(tmpl, 0);
    slots.cy = tmpl.position;
    put_units(tmpl, 0);
    put_word(tmpl, 0);  // no menu
    put_word(tmpl, 0);  // the standard dialog class
    put_text(tmpl, title);
    put_word(tmpl, kLayoutPointSize);
    put_word(tmpl, kLayoutFontWeight);
    if (uint8_t* at = reserve(tmpl, 2)) {
        at[0] = 0;  // not italic
        at[1] = 0;  // character set
    }
    put_text(tmpl, kLayoutTypeface);
    return slots;
}

void finish_layout_header(LayoutTemplateC& tmpl, const LayoutHeaderSlotsC& slots, int items, int64_t cx,
                          int64_t cy)
{
    if (slots.cy + 2 > tmpl.position) {
        return;
    }
    patch_word(tmpl, slots.item_count, items);
    patch_word(tmpl, slots.cx, cx);
    patch_word(tmpl, slots.cy, cy);
}

void put_layout_item(LayoutTemplateC& tmpl, const LayoutItemC& item)
{
    pad_to(tmpl, align_dword(tmpl.position));
    put_dword(tmpl, 0);  // help id
    put_dword(tmpl, 0);  // extended style
    put_dword(tmpl, item.style);
    put_units(tmpl, item.x);
    put_units(tmpl, item.y);
    put_units(tmpl, item.cx);
    put_units(tmpl, item.cy);
    put_dword(tmpl, item.id);
    if (item.class_name) {
        put_text(tmpl, item.class_name);
    } else {
        pad_to(tmpl, align_word(tmpl.position));
        put_word(tmpl, 0xFFFF);
        put_word(tmpl, item.atom);
    }
    put_text(tmpl, item.text);
    put_word(tmpl, 0);  // no creation data
}
