// The address of an OpenGL extension entry point on the current context's driver; null when it has none.
#pragma once

void* png_gl_proc_address(const char* name);
