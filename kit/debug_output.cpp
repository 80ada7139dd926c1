// Formatting and the test sink of the debugger output; the platform write is in debug_output_*.cpp.
#include "kit/debug_output.h"

#include <cstdarg>
#include <cstdio>

void platform_debug_output(const char* text);

namespace {
DebugSink g_sink = nullptr;
}

void set_debug_sink(DebugSink sink) { g_sink = sink; }

void debug_output(const char* text)
{
    if (g_sink)
        g_sink(text);
    else
        platform_debug_output(text);
}

void debug_printf(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts to the buffer, so a long file name cannot overrun it.
    std::vsnprintf(buffer, 255, format, args);
    va_end(args);
    buffer[255] = 0;
    debug_output(buffer);
}
