// Importing files on demand for the document builder.
#include "host/builder_import_host.h"

#include <cctype>
#include <cstdio>

#include "kit/contracts/file_handle.h"
#include "kit/importable.h"
#include "player/class_registry.h"
#include "player/file_handle_list.h"
#include "player/file_path.h"

namespace {

std::string extension_of(const char* path)
{
    // The extension is the text after the last dot of the name part: "scene.tar.gz" gives "gz",
    // and a name without a dot gives "".
    const std::string name = file_name_and_extension(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool is_importable_family(uint32_t family)
{
    return family == kFamilyImportable || family == kFamilyImageImportable;
}

bool file_exists(const std::string& path)
{
    // Existence means the file can be opened for reading.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// The folder part of a path with its separator ("" for a bare name).
std::string folder_of(const std::string& path)
{
    // Example: "maps/a.obj" gives "maps/"; both separators count, so mixed paths work.
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

bool is_absolute(const std::string& path)
{
    // A leading slash or backslash, or a drive letter with a colon as the second character, counts
    // as absolute.
    return !path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'));
}

}  // namespace

FileHandleC* BuilderImportHostC::request_file(const char* path, ClassFamilyC family, ClassUidC uid)
{
    // With no import in progress, the request comes from a file line and the path is used exactly
    // as given.
    if (importing_.empty()) return import_file(path ? path : "", family, uid);
    // An imported file names the files it needs relative to itself, as exported scenes name their maps.
    const std::string given = path ? path : "";
    if (given.empty()) {
        error_ = "an empty file name was requested by " + importing_.back();
        return nullptr;
    }
    // Example: while importing "scenes/a.sc", a request for "tex.png" tries "tex.png" and then
    // "scenes/tex.png".
    std::vector<std::string> candidates{given};
    const std::string folder = folder_of(importing_.back());
    if (!folder.empty() && !is_absolute(given)) candidates.push_back(folder + given);
    // Already imported files are checked under every candidate name before the disk is searched,
    // so the same file is not imported twice.
    for (const std::string& candidate : candidates)
        if (FileHandleC* known = files_->find_by_name(candidate.c_str())) return known;
    for (const std::string& candidate : candidates)
        if (file_exists(candidate)) return import_file(candidate, family, uid);
    error_ = "\"" + given + "\" requested by \"" + importing_.back() + "\" not found; tried";
    for (size_t i = 0; i < candidates.size(); ++i) error_ += (i ? ", \"" : " \"") + candidates[i] + "\"";
    std::printf("%s\n", error_.c_str());
    return nullptr;
}

FileHandleC* BuilderImportHostC::import_file(const std::string& name, ClassFamilyC family, ClassUidC uid)
{
    const char* path = name.c_str();
    if (FileHandleC* known = files_->find_by_name(path)) return known;
    const std::string extension = extension_of(path);
    for (int i = 0; i < registry_->get_count(); ++i) {
        PluginClass::ClassDescC* descriptor = registry_->get_class(i);
        const uint32_t class_family = descriptor->get_class_family().value;
        if (!is_importable_family(class_family)) continue;
        // A request for no particular family, or for the general importable family, accepts
        // classes of both importable families.
        if (family.value != kFamilyNone && family.value != kFamilyImportable && family.value != class_family)
            continue;
        if (!uid.is_null() && !(descriptor->get_class_uid() == uid)) continue;
        for (int e = 0; e < descriptor->get_extension_count(); ++e) {
            const char* class_extension = descriptor->get_extension(e);
            // Extensions are compared without regard to case, and the first class in registry
            // order that takes the extension is used.
            if (!class_extension || !same_text_ignoring_case(class_extension, extension)) continue;
            ImportableI* importable = static_cast<ImportableI*>(descriptor->create());
            if (!importable) break;
            // Pushing the name lets nested request_file calls from load_file resolve paths
            // relative to this file. It is popped before the result is checked, so the stack stays
            // balanced on failure.
            importing_.push_back(name);
            const bool loaded = importable->load_file(path, this);
            importing_.pop_back();
            if (!loaded) {
                const char* class_name = descriptor->get_name();
                error_ =
                    std::string("cannot import ") + path + " with " + (class_name ? class_name : "its class");
                release_object(importable);
                return nullptr;
            }
            FileHandleC* handle = files_->add_file(importable);
            // The index is the handle's position in the list. Files this importer requested were
            // added during load_file, so they get lower numbers than the file that needed them.
            handle->set_file_index(files_->get_count() - 1);
            return handle;
        }
    }
    error_ = std::string("no class imports ") + path;
    return nullptr;
}
