// Extension entry points through WGL.
#include <windows.h>

#include "plugins/png/png_gl_proc.h"

void* png_gl_proc_address(const char* name) { return reinterpret_cast<void*>(wglGetProcAddress(name)); }
