// Trace text to the debugger output (OutputDebugStringA on Windows, stderr elsewhere).
#pragma once

// Writes one text as it stands.
void debug_output(const char* text);

// Formats into a buffer of 255 characters, as every trace of the system does, then writes it.
void debug_printf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Tests capture traces natively by installing a sink; null restores the default.
using DebugSink = void (*)(const char* text);
void set_debug_sink(DebugSink sink);
