// One imported file of the document as modules see it: the importable, its stored index and a use count.
// The player implements it; plugin code only calls get_importable and get_file_index.
#pragma once

#include "kit/edit_object.h"

class ImportableI;

// The operations after EditObjectI's. The order is the contract between modules; do not reorder.
// Implementations: copy and restore take the reference count and the importable, never the file
// index; save and load store nothing (imported files are top-level document chunks) and return 0.
class FileHandleC : public EditObjectI {
public:
    // The importable; not released by the handle.
    virtual ImportableI* get_importable() = 0;
    virtual void set_importable(ImportableI* importable) = 0;
    // Position of the importable among the document's importable chunks; savers store it.
    virtual int get_file_index() = 0;
    virtual void set_file_index(int index) = 0;
    virtual void add_reference() = 0;
    virtual void reset_references() = 0;
    virtual int get_reference_count() = 0;

protected:
    FileHandleC() = default;
    // Snapshot shell around an original handle.
    explicit FileHandleC(EditObjectI* original) : EditObjectI(original) {}
};
