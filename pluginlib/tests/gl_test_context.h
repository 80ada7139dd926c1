// A current OpenGL compatibility context with an RGBA8, 24-bit depth and 8-bit stencil framebuffer for the
// tests that draw and read back: an EGL pbuffer natively, a shown window with WGL under Wine.
#pragma once

#include <memory>

class GlTestContextC {
public:
    // Makes the context current; ok() tells whether that worked.
    GlTestContextC(int width, int height);
    ~GlTestContextC();
    GlTestContextC(const GlTestContextC&) = delete;
    GlTestContextC& operator=(const GlTestContextC&) = delete;

    bool ok() const;
    int width() const { return width_; }
    int height() const { return height_; }

    // The test program's one context, 64 x 64, made current on first use and kept until the program ends
    // (under Wine tearing a window down takes seconds). Tests bracket their state changes themselves.
    static GlTestContextC& shared();

private:
    struct Platform;
    std::unique_ptr<Platform> platform_;
    int width_;
    int height_;
};
