// The radio-to-mode mapping of the settings dialog and the names of the info text.
#include "plugins/png/png_settings_words.h"

// Linear search returning the first matching radio, so a duplicated mode would always select the
// earlier radio.
int radio_of_mode(const int (&modes)[kRadioCount], int mode)
{
    for (size_t i = 0; i < kRadioCount; ++i)
        if (modes[i] == mode) return static_cast<int>(i);
    return -1;
}

// Checked radios are read in dialog order; with none set the caller's mode stands.
int mode_of_radios(const int (&modes)[kRadioCount], const int (&checked)[kRadioCount], int fallback)
{
    for (size_t i = 0; i < kRadioCount; ++i)
        if (checked[i]) return modes[i];
    return fallback;
}

// The PNG standard's colour types: 0 gray, 2 RGB, 3 palette, 4 gray with alpha, 6 RGB with alpha.
const char* colour_type_name(int colour_type)
{
    switch (colour_type) {
    case 0:
        return "GRAY";
    case 2:
        return "RGB";
    case 3:
        return "PAL";
    case 4:
        return "GRAY+A";
    case 6:
        return "RGB+A";
    default:
        return "?";
    }
}

const char* mipmap_name(int mode)
{
    static const char* const kLevels[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
    static_assert(sizeof kLevels / sizeof kLevels[0] == 8, "levels 1 to 8");
    if (mode == -2) return "SIMPLE";
    if (mode == -1) return "BUILD";
    if (mode == 0) return "NO";
    // Mode 3 gives kLevels[2], "3"; 9 or -3 give "?".
    return mode >= 1 && mode <= 8 ? kLevels[mode - 1] : "?";
}

const char* transparency_name(int mode)
{
    static const char* const kBlends[] = {"BLEND1", "BLEND2", "BLEND3", "BLEND4",
                                          "BLEND5", "BLEND6", "BLEND7", "BLEND8"};
    static_assert(sizeof kBlends / sizeof kBlends[0] == 8, "formulas 1 to 8");
    if (mode == -2) return "ALPHA";
    if (mode == -1) return "SOLID";
    if (mode == 0) return "STENCIL";
    // Mode 5 gives kBlends[4], "BLEND5"; values outside -2..8 give "?".
    return mode >= 1 && mode <= 8 ? kBlends[mode - 1] : "?";
}
