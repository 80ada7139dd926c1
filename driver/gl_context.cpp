// Pixel format choice and WGL context creation for the device's window.
#include "driver/gl_context.h"

#include "kit/debug_output.h"

bool create_gl_context(HWND hwnd, int bits, GlContextC& context)
{
    // The output is reset first, so every failure path hands back empty handles.
    context = GlContextC();
    HDC dc = GetDC(hwnd);
    if (!dc) return false;

    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    // The desktop depth picks the colour depth; ChoosePixelFormat takes the nearest it has.
    wanted.cColorBits = BYTE(bits >= 24 || bits <= 0 ? 24 : bits);
    wanted.cAlphaBits = 8;
    wanted.cDepthBits = 24;
    wanted.cStencilBits = 8;
    wanted.iLayerType = PFD_MAIN_PLANE;

    const int format = ChoosePixelFormat(dc, &wanted);
    PIXELFORMATDESCRIPTOR chosen = {};
    // DescribePixelFormat reports what the chosen format really has, which may fall short of the
    // request; a window's pixel format can be set only once.
    if (format == 0 || !DescribePixelFormat(dc, format, sizeof chosen, &chosen) ||
        !SetPixelFormat(dc, format, &chosen)) {
        debug_printf("OpenGL device: no usable pixel format\n");
        ReleaseDC(hwnd, dc);
        return false;
    }
    // A format without double buffering, depth or stencil is reported but still used.
    if (!(chosen.dwFlags & PFD_DOUBLEBUFFER) || chosen.cDepthBits == 0 || chosen.cStencilBits == 0)
        debug_printf("OpenGL device: pixel format has double buffer %d, depth %d, stencil %d\n",
                     (chosen.dwFlags & PFD_DOUBLEBUFFER) ? 1 : 0, chosen.cDepthBits, chosen.cStencilBits);

    HGLRC rc = wglCreateContext(dc);
    // On failure the context, if made, is deleted and the device context released, so nothing is
    // left behind.
    if (!rc || !wglMakeCurrent(dc, rc)) {
        debug_printf("OpenGL device: cannot create the OpenGL context\n");
        if (rc) wglDeleteContext(rc);
        ReleaseDC(hwnd, dc);
        return false;
    }
    context.dc = dc;
    context.rc = rc;
    context.has_accum = chosen.cAccumBits != 0;
    return true;
}

bool make_context_current(const GlContextC& context)
{
    if (!context.rc) return false;
    // wglMakeCurrent is skipped when both the context and the DC are already current on this
    // thread.
    if (wglGetCurrentContext() == context.rc && wglGetCurrentDC() == context.dc) return true;
    return wglMakeCurrent(context.dc, context.rc) != FALSE;
}

void destroy_gl_context(HWND hwnd, GlContextC& context)
{
    if (context.rc) {
        // The context is made not current before deletion, so this thread is not left pointing at
        // a deleted context.
        if (wglGetCurrentContext() == context.rc) wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context.rc);
    }
    if (context.dc) ReleaseDC(hwnd, context.dc);
    context = GlContextC();
}
