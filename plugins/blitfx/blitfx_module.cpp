// The blitfx module's four plugin entry points and its Windows entry point.
#include <windows.h>

#include "kit/module_exports.h"
#include "plugins/blitfx/pixel_copy_desc.h"

VELMORIX_PLUGIN_MODULE("blitfx.dll - Pixel Copy", &g_pixel_copy_desc);

// Nothing to set up or tear down: the descriptor is a module global.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
