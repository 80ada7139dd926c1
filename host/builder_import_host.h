// The import host of our tools: files a document needs are imported on demand into its file-handle
// list and numbered in the order they arrive, by the class that imports their extension.
#pragma once

#include <string>

#include "kit/import_host.h"

class ClassRegistryC;
class FileHandleListC;
class ImportableI;

class BuilderImportHostC : public ImportHostI {
public:
    BuilderImportHostC(ClassRegistryC* registry, FileHandleListC* files) : registry_(registry), files_(files) {}

    // The handle of the file already imported under that name, else a new import; null when no class
    // of the family (and id, when not null) imports the extension, or the import fails.
    FileHandleC* request_file(const char* path, ClassFamilyC family, ClassUidC uid) override;

    // Text of the last failure.
    const std::string& last_error() const { return error_; }

private:
    ClassRegistryC* registry_;
    FileHandleListC* files_;
    std::string error_;
};
