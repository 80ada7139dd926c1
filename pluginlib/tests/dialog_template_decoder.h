// Reads an in-memory extended dialog template (DLGTEMPLATEEX and its DLGITEMTEMPLATEEX items) the way
// the dialog manager does, so tests can check a template's bytes field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A menu, class or text field: none, an ordinal (after 0xFFFF) or a UTF-16 string.
struct DecodedNameC {
    bool has_ordinal = false;
    uint16_t ordinal = 0;
    std::u16string text;
};

struct DecodedItemC {
    size_t offset = 0;
    uint32_t help_id = 0;
    uint32_t ex_style = 0;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t id = 0;
    DecodedNameC window_class;
    DecodedNameC text;
    uint16_t extra_size = 0;
};

struct DecodedDialogC {
    // Empty when the template reads cleanly; otherwise what was wrong and where.
    std::string error;
    uint16_t version = 0, signature = 0;
    uint32_t help_id = 0, ex_style = 0, style = 0;
    uint16_t item_count = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    DecodedNameC menu, window_class, title;
    uint16_t point_size = 0, weight = 0;
    uint8_t italic = 0, charset = 0;
    std::u16string typeface;
    std::vector<DecodedItemC> items;
    // Offset just past the last item.
    size_t end = 0;
};

// Decodes the template at the start of a block of the given size.
DecodedDialogC decode_dialog_template(const uint8_t* block, size_t size);

// The UTF-16 form of an 8-bit text, one unit per byte.
std::u16string widen(const char* text);
