// The loader's module-wide state and the real OpenGL queries it makes.
#include "plugins/png/png_loader_state.h"

#include <GL/gl.h>

#include "plugins/png/png_gl_proc.h"

namespace {

void real_get_integer(unsigned name, int* value) { glGetIntegerv(name, value); }
const char* real_get_string(unsigned name) { return reinterpret_cast<const char*>(glGetString(name)); }

}  // namespace

PngGlQueriesC real_gl_queries() { return {real_get_integer, real_get_string, png_gl_proc_address}; }

PngLoaderStateC& png_loader_state()
{
    static PngLoaderStateC state;
    return state;
}
