// Loading plugin modules from a folder and finding and creating their classes by class id.
#include "player/class_registry.h"

#include "kit/debug_output.h"
#include "kit/root_object.h"
#include "player/plugin_platform.h"

namespace {

// The pattern of plugin module file names.
const char kPluginPattern[] = "*.kvl";
// Module name of descriptors registered by the player itself.
const char kInternalModuleName[] = "<internal>";

// One entry point: the name a C++ build of a module exports, the plain C name, and the trace when
// neither is found.
struct EntryPointNameC {
    const char* decorated;
    const char* plain;
    const char* missing_trace;
};

// In the order they are resolved.
enum : int { kEntryCount, kEntryApiVersion, kEntryDllName, kEntryClassDesc, kEntryPointTotal };

// Rows follow the enum order, so load_module resolves the count, the API version, the module name
// and the descriptor getter in that order, and the first name missing from the library stops the
// load with that row's trace.
const EntryPointNameC kEntryPoints[] = {
    {"?get_classdesc_count@@YAHXZ", "get_classdesc_count", "DLL_IFACE: class_desc_count failed\n"},
    {"?get_api_version@@YAHXZ", "get_api_version", "DLL_IFACE: class_api_version failed\n"},
    {"?get_dll_name@@YAPADXZ", "get_dll_name", "DLL_IFACE: class_dll_name failed\n"},
    {"?get_classdesc@@YAPAVClassDescC@PluginClass@@H@Z", "get_classdesc",
     "DLL_IFACE: class_classdesc failed\n"},
};
// Breaks the build when a row is added or removed without the enum, which would pair symbols[i]
// with the wrong cast in load_module.
static_assert(sizeof(kEntryPoints) / sizeof(kEntryPoints[0]) == kEntryPointTotal,
              "one name row per entry point");

PluginSymbol find_entry_point(void* library, const EntryPointNameC& names)
{
    // The decorated name wins when both exist; null comes back only when neither resolves.
    PluginSymbol symbol = plugin_find_symbol(library, names.decorated);
    return symbol ? symbol : plugin_find_symbol(library, names.plain);
}

}  // namespace

// A failed load_module has already freed and nulled the library, so only a fully resolved module
// reaches this free.
PluginModuleC::~PluginModuleC()
{
    if (library) {
        plugin_free_library(library);
        library = nullptr;
    }
}

bool PluginModuleC::load_module(const char* file_name)
{
    library = plugin_load_library(file_name);
    if (!library) return false;

    // Any missing entry point frees the library at once and leaves all four function pointers
    // null, so a module is either fully resolved or holds no library.
    PluginSymbol symbols[kEntryPointTotal];
    for (int i = 0; i < kEntryPointTotal; ++i) {
        symbols[i] = find_entry_point(library, kEntryPoints[i]);
        if (!symbols[i]) {
            plugin_free_library(library);
            library = nullptr;
            debug_printf("%s", kEntryPoints[i].missing_trace);
            return false;
        }
    }
    // Indexed by the enum, not by position in this list, so the assignment order here does not
    // matter.
    get_classdesc_count = reinterpret_cast<ClassDescCountFn>(symbols[kEntryCount]);
    get_classdesc = reinterpret_cast<ClassDescFn>(symbols[kEntryClassDesc]);
    get_api_version = reinterpret_cast<ApiVersionFn>(symbols[kEntryApiVersion]);
    get_dll_name = reinterpret_cast<DllNameFn>(symbols[kEntryDllName]);
    return true;
}

// Deleting each module frees its library through ~PluginModuleC; clearing entries_ only drops the
// raw descriptor pointers and deletes none of them.
ClassRegistryC::~ClassRegistryC()
{
    for (PluginModuleC* module : modules_) delete module;
    modules_.clear();
    entries_.clear();
}

void ClassRegistryC::load_plugins(const char* folder)
{
    // If the current folder cannot be read, restore stays false and the folder change below stays
    // in effect after loading.
    char previous[kPluginMaxPath];
    const bool restore = plugin_get_current_dir(previous);
    // When the folder cannot be entered the search runs where we are.
    plugin_set_current_dir(folder);

    const char* name = nullptr;
    // Names come back bare and are opened by load_module relative to the folder entered above,
    // which is why the current folder is changed instead of paths being built.
    PluginFileSearchC* search = plugin_find_first(kPluginPattern, &name);
    for (bool found = search != nullptr; found; found = plugin_find_next(search, &name)) {
        debug_printf("Loading plugin %s...\n", name);
        PluginModuleC* module = new PluginModuleC;
        if (!module->load_module(name)) {
            debug_printf("Failed.\n");
            delete module;
            continue;
        }
        // The high 16 bits print as the major part and the low 16 as the minor, e.g. 0x00020001
        // shows as 2.1; only an exact match with kPluginApiVersion is kept.
        const int version = module->get_api_version();
        debug_printf("API version: %d.%d\n", version >> 16, version & 0xFFFF);
        if (version != kPluginApiVersion) {
            debug_printf("Failed.\n");
            delete module;
            continue;
        }
        debug_printf("%d classes\n", module->get_classdesc_count());
        // A signed comparison: a negative count registers nothing instead of running through every
        // index an unsigned one would reach.
        for (int index = 0; index < module->get_classdesc_count(); ++index) {
            PluginClass::ClassDescC* descriptor = module->get_classdesc(index);
            // A null descriptor is skipped without failing the module, so later indexes still
            // register.
            if (!descriptor) continue;
            debug_printf(" * %s\n", descriptor->get_name());
            // The entry records the found file name as its module name, copied into the entry's
            // string.
            entries_.push_back(Entry{descriptor, name});
        }
        // Kept even when it registered no descriptors, so its library stays loaded until the
        // registry is destroyed.
        modules_.push_back(module);
    }
    plugin_find_close(search);

    if (restore) plugin_set_current_dir(previous);
}

void ClassRegistryC::register_internal(PluginClass::ClassDescC* descriptor)
{
    // Appended after any plugins already loaded; since find_class returns the first match, an
    // earlier entry with the same id hides this one.
    entries_.push_back(Entry{descriptor, kInternalModuleName});
}

RootObjectI* ClassRegistryC::create_object(const ClassUidC& uid)
{
    PluginClass::ClassDescC* descriptor = find_class(uid);
    return descriptor ? descriptor->create() : nullptr;
}

int ClassRegistryC::get_count() { return static_cast<int>(entries_.size()); }

PluginClass::ClassDescC* ClassRegistryC::find_class(const ClassUidC& uid)
{
    // A linear scan in registration order; the first descriptor whose class uid matches wins.
    for (const Entry& entry : entries_) {
        if (entry.descriptor->get_class_uid() == uid) return entry.descriptor;
    }
    return nullptr;
}

PluginClass::ClassDescC* ClassRegistryC::get_class(int index)
{
    if (index < 0 || index >= get_count()) return nullptr;
    return entries_[index].descriptor;
}

const char* ClassRegistryC::get_module_name(int index)
{
    if (index < 0 || index >= get_count()) return nullptr;
    return entries_[index].module_name.c_str();
}
