// The device's WGL context: a double-buffered RGBA pixel format with depth and stencil on the window.
#pragma once

#include <windows.h>

struct GlContextC {
    HDC dc = nullptr;
    HGLRC rc = nullptr;
    // The pixel format has an accumulation buffer, so clearing it means something.
    bool has_accum = false;
};

// Sets the pixel format on the window's device context, creates the context and makes it current.
// False (and nothing left behind) when any step fails.
bool create_gl_context(HWND hwnd, int bits, GlContextC& context);

// Makes the context current on this thread unless it already is.
bool make_context_current(const GlContextC& context);

// Releases the context (current or not) and the window's device context.
void destroy_gl_context(HWND hwnd, GlContextC& context);
