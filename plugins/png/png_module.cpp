// The png module's four plugin entry points and its Windows entry point.
#include <windows.h>

#include "kit/module_exports.h"
#include "plugins/png/png_import_desc.h"

VELMORIX_PLUGIN_MODULE("png.dll - PNG Image", &g_png_import_desc);

// Nothing to set up or tear down: the descriptor and the loader state are module globals.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
