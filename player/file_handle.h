// One imported file of the document as plugins see it: the importable, its stored index and a use count.
// The player implements these operations; plugin code only calls get_importable and get_file_index.
#pragma once

#include "kit/edit_object.h"

class ImportableI;

// The order of these operations is the contract between modules; do not reorder.
class FileHandleC : public EditObjectI {
public:
    FileHandleC();
    // Snapshot shell around an original handle.
    explicit FileHandleC(EditObjectI* original);
    // A new handle with no importable.
    static FileHandleC* create_new();

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // Both take the reference count and the importable pointer, never the file index.
    void copy(EditObjectI* source) override;
    void restore(EditObjectI* source) override;
    // Handles store nothing themselves (imported files are top-level document chunks); both return 0.
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;

    // The importable; not released by the handle.
    virtual ImportableI* get_importable();
    virtual void set_importable(ImportableI* importable);
    // Position of the importable among the document's importable chunks; savers store it.
    virtual int get_file_index();
    virtual void set_file_index(int index);
    virtual void add_reference();
    virtual void reset_references();
    virtual int get_reference_count();

private:
    int reference_count_ = 0;
    ImportableI* importable_ = nullptr;
    int file_index_ = 0;
};
