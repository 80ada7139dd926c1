// The import host of our tools: files a document needs are imported on demand into its file-handle
// list and numbered in the order they arrive, by the class that imports their extension. A file that an
// importing file asks for is looked up by the path as given, then relative to the asking file's folder.
#pragma once

#include <string>
#include <vector>

#include "kit/import_host.h"

class ClassRegistryC;
class FileHandleListC;
class ImportableI;

class BuilderImportHostC : public ImportHostI {
public:
    BuilderImportHostC(ClassRegistryC* registry, FileHandleListC* files) : registry_(registry), files_(files)
    {}

    // The handle of the file already imported under that name, else a new import; null when no class
    // of the family (and id, when not null) imports the extension, or the import fails. Asked while a
    // file is being imported, the path is tried as given, then in that file's folder; when neither
    // exists the paths tried are printed and the result is null.
    FileHandleC* request_file(const char* path, ClassFamilyC family, ClassUidC uid) override;

    // Text of the last failure.
    const std::string& last_error() const { return error_; }

private:
    FileHandleC* import_file(const std::string& path, ClassFamilyC family, ClassUidC uid);

    ClassRegistryC* registry_;
    FileHandleListC* files_;
    std::string error_;
    // The files being imported, innermost last.
    std::vector<std::string> importing_;
};
