// The texture loader's module-wide state, shared by every image of the module, and the few OpenGL
// entry points the decode asks through a table (so a test can stand in for an extension Mesa lacks).
#pragma once

#include <cstdint>

// glColorTableEXT of GL_EXT_paletted_texture.
using ColorTableExtFn = void (*)(unsigned target, unsigned internal_format, int width, unsigned format,
                                 unsigned type, const void* table);

// OpenGL queries made while decoding; by default the real calls on the current context.
struct PngGlQueriesC {
    void (*get_integer)(unsigned name, int* value);
    const char* (*get_string)(unsigned name);
    void* (*get_proc_address)(const char* name);
};

// The real calls.
PngGlQueriesC real_gl_queries();

struct PngLoaderStateC {
    // 0 until the first decode asks OpenGL.
    int max_texture_size = 0;
    // -1 until the first decode decides it; then 1 or 0 while the module is loaded.
    int paletted_support = -1;
    ColorTableExtFn color_table = nullptr;
    // The GL_EXTENSIONS text, kept once OpenGL gives one.
    const char* extensions = nullptr;
    // Handed to libpng's gamma correction.
    double screen_gamma = 2.2;
    // 1 while an image's own gamma setting governs the screen gamma.
    int explicit_gamma = 0;
    // 1: the file's first row is stored last (bottom row first); 0: rows in file order.
    int orientation = 0;
    // The colour the stencil transparency mode makes transparent.
    uint8_t stencil[3] = {0, 0, 0};
    PngGlQueriesC gl = real_gl_queries();
};

// The one state of the module.
PngLoaderStateC& png_loader_state();
