// Debugger output on a native build: standard error.
#include <cstdio>

void platform_debug_output(const char* text) { std::fputs(text, stderr); }
