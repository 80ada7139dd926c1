// An offscreen OpenGL compatibility context on Mesa through an EGL pbuffer, for the native draw tests.
#pragma once

// Creates the pbuffer (RGBA 8 bits each, depth 24, stencil 8) and makes its context current; false when
// the machine offers none.
bool egl_context_start(int width, int height);
// Releases the context and the pbuffer.
void egl_context_stop();
