// The plugin loader's system calls on a native build (POSIX), so the registry runs outside Windows too.
#include "player/plugin_platform.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fnmatch.h>
#include <unistd.h>

#include <string>

struct PluginFileSearchC {
    DIR* directory;
    std::string pattern;
};

bool plugin_get_current_dir(char (&buffer)[kPluginMaxPath])
{
    return getcwd(buffer, kPluginMaxPath) != nullptr;
}

bool plugin_set_current_dir(const char* path) { return chdir(path) == 0; }

bool plugin_find_next(PluginFileSearchC* search, const char** name)
{
    while (dirent* entry = readdir(search->directory)) {
        if (fnmatch(search->pattern.c_str(), entry->d_name, 0) == 0) {
            *name = entry->d_name;
            return true;
        }
    }
    return false;
}

PluginFileSearchC* plugin_find_first(const char* pattern, const char** name)
{
    DIR* directory = opendir(".");
    if (!directory) return nullptr;
    PluginFileSearchC* search = new PluginFileSearchC{directory, pattern};
    if (!plugin_find_next(search, name)) {
        plugin_find_close(search);
        return nullptr;
    }
    return search;
}

void plugin_find_close(PluginFileSearchC* search)
{
    if (!search) return;
    closedir(search->directory);
    delete search;
}

void* plugin_load_library(const char* file_name)
{
    // dlopen searches the library path for a bare name; the loader means the current directory.
    std::string path = std::string("./") + file_name;
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

PluginSymbol plugin_find_symbol(void* library, const char* name)
{
    return reinterpret_cast<PluginSymbol>(dlsym(library, name));
}

void plugin_free_library(void* library) { dlclose(library); }
