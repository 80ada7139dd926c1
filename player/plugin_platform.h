// What the plugin loader needs from the system: current directory, file search, and shared libraries.
#pragma once

// Longest current directory the loader remembers, terminator included.
constexpr int kPluginMaxPath = 260;

// Copies the current directory into the buffer; false when it cannot be read or does not fit.
bool plugin_get_current_dir(char (&buffer)[kPluginMaxPath]);
// Changes the current directory; false when that fails.
bool plugin_set_current_dir(const char* path);

// An open search of the current directory; opaque to the loader.
struct PluginFileSearchC;
// Starts a search for names matching the pattern and gives the first match; null when none matches.
PluginFileSearchC* plugin_find_first(const char* pattern, const char** name);
// Gives the next match in the order the file system lists them; false at the end.
bool plugin_find_next(PluginFileSearchC* search, const char** name);
// Ends a search; null is ignored.
void plugin_find_close(PluginFileSearchC* search);

// Any exported function, before it is cast to its own type.
using PluginSymbol = void (*)();

// Loads a library of the current directory by file name; null on failure.
void* plugin_load_library(const char* file_name);
// Looks up an export by name; null when the library has none of that name.
PluginSymbol plugin_find_symbol(void* library, const char* name);
// Unloads a library.
void plugin_free_library(void* library);
