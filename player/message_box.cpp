// Routing of message boxes to the test sink or the platform's box.
#include "player/message_box.h"

void platform_message_box(const char* caption, const char* text, bool error_icon);

namespace {
MessageBoxSink g_sink = nullptr;
}

void set_message_box_sink(MessageBoxSink sink) { g_sink = sink; }

void show_message_box(const char* caption, const char* text, bool error_icon)
{
    if (g_sink)
        g_sink(caption, text);
    else
        platform_message_box(caption, text, error_icon);
}
