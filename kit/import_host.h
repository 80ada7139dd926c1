// The authoring host's service through which an importer asks for the files a scene names.
#pragma once

#include "kit/class_id.h"

class FileHandleC;

class ImportHostI {
public:
    virtual ~ImportHostI() {}
    // A handle of the document's imported file for that path, imported on demand; null when none.
    virtual FileHandleC* request_file(const char* path, ClassFamilyC family, ClassUidC uid) = 0;
};
