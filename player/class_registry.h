// Loaded plugin modules and the class descriptors they offer; objects are created by class id here.
#pragma once

#include <string>
#include <vector>

#include "kit/class_desc.h"
#include "kit/module_exports.h"

class RootObjectI;

// One loaded module library.
class PluginModuleC {
public:
    virtual ~PluginModuleC();
    // Loads the library and resolves the entry points, decorated names first.
    bool load_module(const char* file_name);

    void* library = nullptr;
    ClassDescCountFn get_classdesc_count = nullptr;
    ClassDescFn get_classdesc = nullptr;
    ApiVersionFn get_api_version = nullptr;
    DllNameFn get_dll_name = nullptr;
};

class ClassRegistryC {
public:
    ClassRegistryC() = default;
    ClassRegistryC(const ClassRegistryC&) = delete;
    ClassRegistryC& operator=(const ClassRegistryC&) = delete;

    // The order of these operations is the contract between modules; do not reorder.
    virtual ~ClassRegistryC();
    // Loads every "*.kvl" of the folder that speaks the accepted API version.
    virtual void load_plugins(const char* folder);
    // Registers a descriptor under the module name "<internal>".
    virtual void register_internal(PluginClass::ClassDescC* descriptor);
    // A new object of the first class registered with this id, or null.
    virtual RootObjectI* create_object(const ClassUidC& uid);
    virtual int get_count();
    virtual PluginClass::ClassDescC* find_class(const ClassUidC& uid);
    virtual PluginClass::ClassDescC* get_class(int index);
    virtual const char* get_module_name(int index);

private:
    struct Entry {
        PluginClass::ClassDescC* descriptor;
        std::string module_name;
    };

    std::vector<PluginModuleC*> modules_;
    std::vector<Entry> entries_;
};
