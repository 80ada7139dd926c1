// The test context natively: an EGL pbuffer on Mesa's surfaceless platform, bound to desktop OpenGL, needing
// no display server.
#include "pluginlib/tests/gl_test_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace {

// Without a display server the default display does not initialise; the surfaceless platform always does.
EGLDisplay surfaceless_display()
{
    // The extension entry point is looked up at run time; where the driver lacks it, the lookup
    // yields null and no display is made.
    auto get_platform_display =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!get_platform_display) return EGL_NO_DISPLAY;
    return get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

struct GlTestContextC::Platform {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

GlTestContextC::GlTestContextC(int width, int height)
    : platform_(new Platform), width_(width), height_(height)
{
    Platform& p = *platform_;
    p.display = surfaceless_display();
    // Each early return leaves context as EGL_NO_CONTEXT, which is what ok() reports as failure.
    if (p.display == EGL_NO_DISPLAY || !eglInitialize(p.display, nullptr, nullptr)) return;
    const EGLint config_attributes[] = {
        EGL_SURFACE_TYPE,
        EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE,
        EGL_OPENGL_BIT,
        EGL_RED_SIZE,
        8,
        EGL_GREEN_SIZE,
        8,
        EGL_BLUE_SIZE,
        8,
        EGL_ALPHA_SIZE,
        8,
        EGL_DEPTH_SIZE,
        24,
        EGL_STENCIL_SIZE,
        8,
        EGL_NONE,
    };
    EGLConfig config;
    EGLint count = 0;
    // Only the first config that matches is taken; zero matches is a failure even when the call
    // succeeds.
    if (!eglChooseConfig(p.display, config_attributes, &config, 1, &count) || count < 1) return;
    const EGLint surface_attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    p.surface = eglCreatePbufferSurface(p.display, config, surface_attributes);
    // The API must be bound before the context is created, since eglCreateContext makes a context
    // for the bound API and EGL defaults to OpenGL ES.
    if (p.surface == EGL_NO_SURFACE || !eglBindAPI(EGL_OPENGL_API)) return;
    p.context = eglCreateContext(p.display, config, EGL_NO_CONTEXT, nullptr);
    if (p.context == EGL_NO_CONTEXT) return;
    // A context that cannot be made current is destroyed and cleared so ok() turns false; the
    // surface is left for the destructor.
    if (!eglMakeCurrent(p.display, p.surface, p.surface, p.context)) {
        eglDestroyContext(p.display, p.context);
        p.context = EGL_NO_CONTEXT;
    }
}

GlTestContextC::~GlTestContextC()
{
    Platform& p = *platform_;
    if (p.display == EGL_NO_DISPLAY) return;
    // Releasing the context from this thread first lets the context and the surface be destroyed
    // without staying alive as current.
    eglMakeCurrent(p.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (p.context != EGL_NO_CONTEXT) eglDestroyContext(p.display, p.context);
    if (p.surface != EGL_NO_SURFACE) eglDestroySurface(p.display, p.surface);
}

bool GlTestContextC::ok() const { return platform_->context != EGL_NO_CONTEXT; }

GlTestContextC& GlTestContextC::shared()
{
    // The object is created on the first call and never deleted, so its destructor never runs and
    // the context stays current until the process ends.
    static GlTestContextC* context = new GlTestContextC(64, 64);
    return *context;
}
