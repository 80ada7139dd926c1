// The scene module's message boxes on Windows, unless a sink takes them.
#include "plugins/orv/module/orv_message_box.h"

#include <windows.h>

namespace {
OrvMessageBoxSink g_sink = nullptr;
}

void set_orv_message_box_sink(OrvMessageBoxSink sink) { g_sink = sink; }

void orv_message_box(const char* caption, const char* text)
{
    if (g_sink) {
        g_sink(caption, text);
        return;
    }
    MessageBoxA(nullptr, text, caption, MB_OK);
}
