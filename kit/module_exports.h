// The plugin module interface: its four entry points, the accepted API version and the export macro.
#pragma once

#include "kit/class_desc.h"

// The four entry points every plugin module exports, as the player calls them.
using ClassDescCountFn = int (*)();
using ClassDescFn = PluginClass::ClassDescC* (*)(int index);
using ApiVersionFn = int (*)();
using DllNameFn = char* (*)();

// The plugin interface version the player accepts.
constexpr int kPluginApiVersion = 6;

// Marks a function as one of the module's exports under its plain C name.
#if defined(_WIN32)
#define VELMORIX_MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define VELMORIX_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Defines the four exports of a module, once per module: the module name text, then the addresses of
// its module-global descriptors in the order get_classdesc hands them out (null for any other index).
#define VELMORIX_PLUGIN_MODULE(dll_name, ...)                                                                \
    static PluginClass::ClassDescC* const velmorix_module_classes[] = {__VA_ARGS__};                         \
    static const int velmorix_module_class_count =                                                           \
        static_cast<int>(sizeof(velmorix_module_classes) / sizeof(velmorix_module_classes[0]));              \
    VELMORIX_MODULE_EXPORT int get_classdesc_count() { return velmorix_module_class_count; }                 \
    VELMORIX_MODULE_EXPORT PluginClass::ClassDescC* get_classdesc(int index)                                 \
    {                                                                                                        \
        return index >= 0 && index < velmorix_module_class_count ? velmorix_module_classes[index] : nullptr; \
    }                                                                                                        \
    VELMORIX_MODULE_EXPORT int get_api_version() { return kPluginApiVersion; }                               \
    VELMORIX_MODULE_EXPORT char* get_dll_name()                                                              \
    {                                                                                                        \
        static char name[] = dll_name;                                                                       \
        return name;                                                                                         \
    }                                                                                                        \
    static_assert(true, "")
