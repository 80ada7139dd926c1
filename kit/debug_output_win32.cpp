// Debugger output on Windows.
#include <windows.h>

void platform_debug_output(const char* text) { OutputDebugStringA(text); }
