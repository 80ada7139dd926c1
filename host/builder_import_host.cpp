// Importing files on demand for the document builder.
#include "host/builder_import_host.h"

#include <cctype>

#include "kit/contracts/file_handle.h"
#include "kit/importable.h"
#include "player/class_registry.h"
#include "player/file_handle_list.h"
#include "player/file_path.h"

namespace {

std::string extension_of(const char* path)
{
    const std::string name = file_name_and_extension(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool is_importable_family(uint32_t family) { return family == kFamilyImportable || family == kFamilyImageImportable; }

}  // namespace

FileHandleC* BuilderImportHostC::request_file(const char* path, ClassFamilyC family, ClassUidC uid)
{
    if (FileHandleC* known = files_->find_by_name(path)) return known;
    const std::string extension = extension_of(path);
    for (int i = 0; i < registry_->get_count(); ++i) {
        PluginClass::ClassDescC* descriptor = registry_->get_class(i);
        const uint32_t class_family = descriptor->get_class_family().value;
        if (!is_importable_family(class_family)) continue;
        if (family.value != kFamilyNone && family.value != kFamilyImportable && family.value != class_family) continue;
        if (!uid.is_null() && !(descriptor->get_class_uid() == uid)) continue;
        for (int e = 0; e < descriptor->get_extension_count(); ++e) {
            const char* class_extension = descriptor->get_extension(e);
            if (!class_extension || !same_text_ignoring_case(class_extension, extension)) continue;
            ImportableI* importable = static_cast<ImportableI*>(descriptor->create());
            if (!importable) break;
            if (!importable->load_file(path, this)) {
                const char* class_name = descriptor->get_name();
                error_ = std::string("cannot import ") + path + " with " + (class_name ? class_name : "its class");
                release_object(importable);
                return nullptr;
            }
            FileHandleC* handle = files_->add_file(importable);
            handle->set_file_index(files_->get_count() - 1);
            return handle;
        }
    }
    error_ = std::string("no class imports ") + path;
    return nullptr;
}
