// The plugin loader's system calls on Windows.
#include "player/plugin_platform.h"

#include <windows.h>

// The name pointers handed out point into data.cFileName, so each name is valid only until the
// next find call or the close.
struct PluginFileSearchC {
    HANDLE handle;
    WIN32_FIND_DATAA data;
};

bool plugin_get_current_dir(char (&buffer)[kPluginMaxPath])
{
    // The result is the length without terminator, or the size needed when the buffer is too small.
    DWORD length = GetCurrentDirectoryA(kPluginMaxPath, buffer);
    // A length of 0 means the call failed. A length of kPluginMaxPath or more is the size that was
    // needed, so the path did not fit.
    return length > 0 && length < static_cast<DWORD>(kPluginMaxPath);
}

bool plugin_set_current_dir(const char* path) { return SetCurrentDirectoryA(path) != 0; }

PluginFileSearchC* plugin_find_first(const char* pattern, const char** name)
{
    PluginFileSearchC* search = new PluginFileSearchC;
    // When no match is found, the record is freed here and the caller gets null, so nothing is
    // left open.
    search->handle = FindFirstFileA(pattern, &search->data);
    if (search->handle == INVALID_HANDLE_VALUE) {
        delete search;
        return nullptr;
    }
    *name = search->data.cFileName;
    return search;
}

bool plugin_find_next(PluginFileSearchC* search, const char** name)
{
    if (!FindNextFileA(search->handle, &search->data)) return false;
    *name = search->data.cFileName;
    return true;
}

void plugin_find_close(PluginFileSearchC* search)
{
    if (!search) return;
    FindClose(search->handle);
    delete search;
}

// A bare name goes through the system's library search order, which is not limited to the current
// directory.
void* plugin_load_library(const char* file_name) { return LoadLibraryA(file_name); }

PluginSymbol plugin_find_symbol(void* library, const char* name)
{
    return reinterpret_cast<PluginSymbol>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void plugin_free_library(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
