// The call trace: one line per call made on a device or its viewport, written to the file that
// VELMORIX_TRACE names. Lines read like calls: `set_ortho((0,0)-(640,480), 0, 640, 480, 0, -1, 1)`,
// with ` -> result` after operations that return something. Pointers print as `ptr` or `null`.
#pragma once

#include "driver/layout_map.h"

// A short formatted text, returned by value so it can stand inside a trace_line argument list.
struct TraceTextC {
    char text[96];
};

// Joins the module's trace; the first device with a path opens (and empties) the file, later devices
// write to the same file. An empty path joins nothing.
void trace_attach(const char* path);
// Leaves the trace joined by trace_attach; the last one out closes the file.
void trace_detach();
// True while a trace file is open.
bool trace_on();
// Writes one line (the newline is added) and flushes it, so a crash loses nothing.
void trace_line(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// "(x,y)".
TraceTextC trace_point(float x, float y);
// "(x0,y0)-(x1,y1)".
TraceTextC trace_box(const CornersC& box);
// "ptr" or "null".
const char* trace_pointer(const void* pointer);
