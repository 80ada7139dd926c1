// Test helper for the plugin module tests under Wine: the export names of a module's four entry points,
// the entry points resolved under either naming, and a class looked up through them.
#pragma once

#include <windows.h>

#include "kit/module_exports.h"

// The four entry points of a loaded module; null where the module exports none under the names asked for.
struct ModuleEntryPointsC {
    ClassDescCountFn get_classdesc_count = nullptr;
    ClassDescFn get_classdesc = nullptr;
    ApiVersionFn get_api_version = nullptr;
    DllNameFn get_dll_name = nullptr;

    bool complete() const { return get_classdesc_count && get_classdesc && get_api_version && get_dll_name; }
};

// The two names of each entry point: the decorated one, which the player tries first, and the plain one.
enum ModuleExportNaming : int { kDecoratedExportNames = 0, kPlainExportNames = 1, kExportNamingCount = 2 };

// The entry points under one naming.
inline ModuleEntryPointsC resolve_entry_points(HMODULE module, int naming)
{
    static const char* const kNames[kExportNamingCount][4] = {
        {"?get_classdesc_count@@YAHXZ", "?get_classdesc@@YAPAVClassDescC@PluginClass@@H@Z",
         "?get_api_version@@YAHXZ", "?get_dll_name@@YAPADXZ"},
        {"get_classdesc_count", "get_classdesc", "get_api_version", "get_dll_name"},
    };
    // Through void* because FARPROC has no parameters of its own.
    auto entry = [&](int which) {
        return reinterpret_cast<void*>(GetProcAddress(module, kNames[naming][which]));
    };
    ModuleEntryPointsC points;
    points.get_classdesc_count = reinterpret_cast<ClassDescCountFn>(entry(0));
    points.get_classdesc = reinterpret_cast<ClassDescFn>(entry(1));
    points.get_api_version = reinterpret_cast<ApiVersionFn>(entry(2));
    points.get_dll_name = reinterpret_cast<DllNameFn>(entry(3));
    return points;
}

// The module's descriptor with that class id, looked up through its plain entry points as the player's
// registry does; null when it has none.
inline PluginClass::ClassDescC* find_module_class(HMODULE module, const ClassUidC& uid)
{
    const ModuleEntryPointsC points = resolve_entry_points(module, kPlainExportNames);
    if (!points.get_classdesc_count || !points.get_classdesc) return nullptr;
    for (int i = 0; i < points.get_classdesc_count(); ++i) {
        PluginClass::ClassDescC* desc = points.get_classdesc(i);
        if (desc && desc->get_class_uid() == uid) return desc;
    }
    return nullptr;
}
