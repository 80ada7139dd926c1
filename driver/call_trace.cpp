// The module-wide call trace file and the formatting of trace arguments.
#include "driver/call_trace.h"

#include <cstdarg>
#include <cstdio>

#include "kit/debug_output.h"

namespace {

std::FILE* g_file = nullptr;
int g_members = 0;

}  // namespace

// A null or empty path returns before the count changes, so a device without a trace path never
// holds the file open.
void trace_attach(const char* path)
{
    if (!path || !*path) return;
    if (!g_file) {
        g_file = std::fopen(path, "w");
        if (!g_file) {
            debug_printf("OpenGL device: cannot write the trace file %s\n", path);
            return;
        }
    }
    // Only devices that found or opened the file are counted, and each such device calls
    // trace_detach once, in its destructor.
    ++g_members;
}

void trace_detach()
{
    if (g_members == 0) return;
    // The device that brings the count back to zero closes the file, and later trace_line calls
    // then write nothing.
    if (--g_members == 0 && g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
}

bool trace_on() { return g_file != nullptr; }

void trace_line(const char* format, ...)
{
    if (!g_file) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(g_file, format, args);
    va_end(args);
    std::fputc('\n', g_file);
    std::fflush(g_file);
}

TraceTextC trace_point(float x, float y)
{
    TraceTextC out;
    // snprintf truncates to fit the 96-byte buffer and always terminates it.
    std::snprintf(out.text, sizeof out.text, "(%g,%g)", double(x), double(y));
    return out;
}

TraceTextC trace_box(const CornersC& box)
{
    TraceTextC out;
    std::snprintf(out.text, sizeof out.text, "(%g,%g)-(%g,%g)", double(box.x0), double(box.y0),
                  double(box.x1), double(box.y1));
    return out;
}

// Only null-ness is printed, never the address, so traces of separate runs can be compared line by
// line.
const char* trace_pointer(const void* pointer) { return pointer ? "ptr" : "null"; }
