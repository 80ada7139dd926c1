// Modal settings dialogs described by a layout string: the entry points plugin modules call.
//
// One letter per control, each taking its argument words in this order (styles are or-ed with
// WS_CHILD | WS_VISIBLE; pass numbers and styles as int or unsigned, limits of `d` as double):
//   s text, style                                 static text
//   h text, style, int*                           check box          r  the same, radio button
//   b text, style, id                             push button with the caller's id
//   x style, height, COLORREF*                    colour swatch that opens the colour chooser
//   a height, id                                  owner-drawn area the hook draws
//   c label, label style, width, items, int*      combo box, items separated by '\n'
//   e label, label style, edit style, width, char* buffer, buffer size      text edit
//   i label, label style, edit style, width, int*, format, min, max         integer edit
//   d label, label style, edit style, width, double*, format, min, max      double edit
//   t label, label style, format, picker style, width, time_t*              date picker
//   g indent    v gap    [ title ... ]  group    N( ... )  row of N columns    M< ... >  cell of M columns
// Every command id below 200 closes the dialog and writes all values back. One layout dialog at a time
// may be open per module.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "pluginlib/layout_records.h"

// Shows the dialog modally with no hook; returns the id that closed it, or -1.
int layout_dialog(const char* title, int width, int height, const char* layout, ...);

// Builds and shows the dialog with a hook (or null) and user data kept in the state for the hook;
// returns the id that closed it, or -1 (a layout error, or no dialog could be made).
int run_layout_dialog(const char* title, int width, int height, LayoutHookProc hook, const char* layout,
                      va_list args, intptr_t user_data);
