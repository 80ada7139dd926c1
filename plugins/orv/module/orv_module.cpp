// The scene module's four plugin entry points and its Windows entry point.
#include <windows.h>

#include "kit/module_exports.h"
#include "plugins/orv/module/scene_importer_desc.h"
#include "plugins/orv/module/scene_player_desc.h"

// Index 0 is the effect, index 1 the importer.
VELMORIX_PLUGIN_MODULE("orv.dll - 3D scene", &g_scene_player_desc, &g_scene_importer_desc);

// All set-up is done by the static initialisers: descriptors, class ids and the module state.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
