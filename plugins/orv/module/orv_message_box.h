// Message boxes the scene module shows (missing custom attributes, import warnings); natively they go to a
// sink so tests can read them.
#pragma once

// A modal box with no owner window, the caption and text given and only an OK button.
void orv_message_box(const char* caption, const char* text);

// Tests of the platform-free code record boxes through a sink; null restores the default (natively: none
// shown, the text goes to standard error).
using OrvMessageBoxSink = void (*)(const char* caption, const char* text);
void set_orv_message_box_sink(OrvMessageBoxSink sink);
