// Extension entry points through EGL, the native test context's interface.
#include <EGL/egl.h>

#include "plugins/png/png_gl_proc.h"

void* png_gl_proc_address(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }
