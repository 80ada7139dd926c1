// Test classes that record what the player does with them: an effect, an importable and a graphics
// device. Shared by the native player tests and the probe plugin module run under Wine.
#pragma once

#include <string>
#include <vector>

#include "kit/class_info_desc.h"

class FileHandleC;

// Class ids of the probe classes.
extern const ClassUidC kProbeEffectUid;      // (0x7E57, 1) "Probe Effect"
extern const ClassUidC kProbeImportableUid;  // (0x7E57, 2) "Probe File"
extern const ClassUidC kProbeDeviceUid;      // (0x7E57, 3) "Probe Device": a device whose init may fail

// Descriptors, module globals.
extern ClassInfoDescC g_probe_effect_desc;
extern ClassInfoDescC g_probe_importable_desc;
extern ClassInfoDescC g_probe_device_desc;

// Every recorded event, one line each, e.g. "render fx=B" or "eval fx=B t=500". When the environment
// names a file in VELMORIX_PROBE_LOG, each line is appended there too.
std::vector<std::string>& probe_log();
void probe_record(const std::string& line);

// Chunks of the probe effect: the effect base (its name is its tag in the log), then the file index
// of the file it was given with set_default_file (-1 for none).
constexpr uint32_t kProbeChunkBase = 0x1000;
constexpr uint32_t kProbeChunkTag = 0x2000;

// What the probe device's init answers: true unless a test sets this false or the environment sets
// VELMORIX_PROBE_DEVICE_FAIL.
extern bool g_probe_device_init_result;

// A demo description with its "OpenGL Device Driver" line naming the probe device instead, for runs
// where the real driver is not loaded.
std::string with_probe_device(std::string description);
