// The scene module's message boxes in the native build: a sink, or a line on standard error.
#include "plugins/orv/module/orv_message_box.h"

#include <cstdio>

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
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
}
