// The player's file handle: one imported file of the document with its importable, stored index and use
// count. Modules see it through kit/contracts/file_handle.h.
#pragma once

#include "kit/contracts/file_handle.h"

class PlayerFileHandleC final : public FileHandleC {
public:
    PlayerFileHandleC();
    // Snapshot shell around an original handle.
    explicit PlayerFileHandleC(EditObjectI* original);
    // A new handle with no importable.
    static PlayerFileHandleC* create_new();

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // Both take the reference count and the importable pointer, never the file index.
    void copy(EditObjectI* source) override;
    void restore(EditObjectI* source) override;
    // Handles store nothing themselves (imported files are top-level document chunks); both return 0.
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;

    ImportableI* get_importable() override;
    void set_importable(ImportableI* importable) override;
    int get_file_index() override;
    void set_file_index(int index) override;
    void add_reference() override;
    void reset_references() override;
    int get_reference_count() override;

private:
    int reference_count_ = 0;
    ImportableI* importable_ = nullptr;
    int file_index_ = 0;
};
