// Message boxes the player shows; natively they go to a sink so tests can read them.
#pragma once

// Shows a box with no owner window and an OK button; error_icon adds the error icon.
void show_message_box(const char* caption, const char* text, bool error_icon);

// Tests of the platform-free code record boxes through a sink; null restores the default.
using MessageBoxSink = void (*)(const char* caption, const char* text);
void set_message_box_sink(MessageBoxSink sink);
