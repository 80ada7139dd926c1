// The settings dialog's radio order and the names the info text gives the modes and colour types.
#pragma once

#include <cstddef>

// Mode value of each radio button, in the dialog's order.
constexpr int kMipmapRadioModes[] = {0, -2, -1, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr int kTransparencyRadioModes[] = {-1, -2, 0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr size_t kRadioCount = 11;
static_assert(sizeof kMipmapRadioModes / sizeof kMipmapRadioModes[0] == kRadioCount, "one mode per radio");
static_assert(sizeof kTransparencyRadioModes / sizeof kTransparencyRadioModes[0] == kRadioCount,
              "one mode per radio");

// Index of the radio button of a mode, -1 for a mode no button stands for.
int radio_of_mode(const int (&modes)[kRadioCount], int mode);
// The mode of the first set radio button; fallback when none is set.
int mode_of_radios(const int (&modes)[kRadioCount], const int (&checked)[kRadioCount], int fallback);

const char* colour_type_name(int colour_type);
// "NO", "SIMPLE", "BUILD", "1" .. "8"; "?" for other values.
const char* mipmap_name(int mode);
// "ALPHA", "SOLID", "STENCIL", "BLEND1" .. "BLEND8"; "?" for other values.
const char* transparency_name(int mode);
