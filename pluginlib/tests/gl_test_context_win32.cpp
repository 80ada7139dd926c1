// The test context under Wine: a shown popup window with a WGL context on its double-buffered pixel format.
#include "pluginlib/tests/gl_test_context.h"

#include <windows.h>

struct GlTestContextC::Platform {
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
};

namespace {

const char kWindowClass[] = "VelmorixGlTest";

ATOM register_class()
{
    // Registration happens once; a failed registration caches 0, so every later construction also
    // fails at once.
    static ATOM atom = [] {
        WNDCLASSA wc = {};
        // CS_OWNDC gives the window a private device context, so the pixel format set on the DC
        // returned by GetDC stays with it.
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kWindowClass;
        return RegisterClassA(&wc);
    }();
    return atom;
}

}  // namespace

GlTestContextC::GlTestContextC(int width, int height)
    : platform_(new Platform), width_(width), height_(height)
{
    Platform& p = *platform_;
    if (!register_class()) return;
    // A borderless popup, so its client area is exactly width by height pixels.
    p.window = CreateWindowExA(0, kWindowClass, "gl test", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!p.window) return;
    p.dc = GetDC(p.window);
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cAlphaBits = 8;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;
    pfd.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(p.dc, &pfd);
    // SetPixelFormat can succeed only once per window, which is another reason each context gets a
    // window of its own.
    if (!format || !SetPixelFormat(p.dc, format, &pfd)) return;
    p.context = wglCreateContext(p.dc);
    // A context that cannot be made current is deleted and cleared, so ok() reports failure.
    if (p.context && !wglMakeCurrent(p.dc, p.context)) {
        wglDeleteContext(p.context);
        p.context = nullptr;
    }
}

GlTestContextC::~GlTestContextC()
{
    Platform& p = *platform_;
    // Unbinds first, so the context is no longer current when it is deleted.
    wglMakeCurrent(nullptr, nullptr);
    if (p.context) wglDeleteContext(p.context);
    if (p.dc) ReleaseDC(p.window, p.dc);
    if (p.window) DestroyWindow(p.window);
}

bool GlTestContextC::ok() const { return platform_->context != nullptr; }

GlTestContextC& GlTestContextC::shared()
{
    // As on the native side, the object is never deleted, so the window is never torn down while
    // the program runs.
    static GlTestContextC* context = new GlTestContextC(64, 64);
    return *context;
}
