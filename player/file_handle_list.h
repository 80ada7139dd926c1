// The document's imported files: a live list owns the handles and their importables.
#pragma once

#include <vector>

#include "kit/edit_object.h"

class FileHandleC;
class ImportableI;
class ImportHostI;

class FileHandleListC : public EditObjectI {
public:
    FileHandleListC() = default;
    explicit FileHandleListC(EditObjectI* original) : EditObjectI(original) {}
    // A live list releases each handle's importable, then the handle.
    ~FileHandleListC() override;

    static FileHandleListC* create_new() { return new FileHandleListC(); }

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // Both take the handle pointers.
    void copy(EditObjectI* source) override;
    void restore(EditObjectI* source) override;
    // Imported files are top-level document chunks; the list itself stores nothing.
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;

    // The order of these operations is the contract between modules; do not reorder.
    // A new handle holding the importable, appended.
    virtual FileHandleC* add_file(ImportableI* importable);
    virtual int get_count();
    // Imports the handle's file again with its settings; only while an edit log is attached.
    virtual void reload_file(int index, ImportHostI* host);
    // Imports another file into the handle with default settings; only while an edit log is attached.
    virtual void replace_file(int index, const char* path, ImportHostI* host);
    // The first handle whose importable's file has the same name and extension, ignoring case and folder.
    virtual FileHandleC* find_by_name(const char* path);
    // Handle i, null past the end.
    virtual FileHandleC* get_handle(int index);
    // Takes the handle out, handing it and its importable to the edit log; only while one is attached.
    virtual void remove(int index);

private:
    void swap_importable(int index, const char* path, bool keep_settings, ImportHostI* host);

    std::vector<FileHandleC*> handles_;
};
