// The probe plugin module: the probe effect, file and device classes for end-to-end runs of the player.
#include "kit/module_exports.h"
#include "player/tests/probe/probe_classes.h"

VELMORIX_PLUGIN_MODULE("probe", &g_probe_effect_desc, &g_probe_importable_desc, &g_probe_device_desc);
