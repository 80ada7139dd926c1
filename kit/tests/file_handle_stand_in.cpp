// Test-only definitions of the file handle's operations, as the player gives them, for the kit's tests.
#include "player/file_handle.h"

FileHandleC::FileHandleC() {}
FileHandleC::FileHandleC(EditObjectI* original) : EditObjectI(original) {}
FileHandleC* FileHandleC::create_new() { return new FileHandleC(); }
RootObjectI* FileHandleC::create() { return new FileHandleC(); }
EditObjectI* FileHandleC::create_from(EditObjectI* original) { return new FileHandleC(original); }

// Copies only the reference count and the importable, casting source without a check, so source
// must be a FileHandleC; the file index is left as it was.
void FileHandleC::copy(EditObjectI* source)
{
    FileHandleC* other = static_cast<FileHandleC*>(source);
    reference_count_ = other->reference_count_;
    importable_ = other->importable_;
}

// restore does exactly what copy does.
void FileHandleC::restore(EditObjectI* source) { copy(source); }
// save and load read and write nothing and report 0.
int FileHandleC::save(ChunkWriterI* writer) { return 0; }
int FileHandleC::load(ChunkReaderC* reader) { return 0; }
ImportableI* FileHandleC::get_importable() { return importable_; }
void FileHandleC::set_importable(ImportableI* importable) { importable_ = importable; }
int FileHandleC::get_file_index() { return file_index_; }
void FileHandleC::set_file_index(int index) { file_index_ = index; }
// add_reference counts up by one; reset_references sets the count back to zero.
void FileHandleC::add_reference() { ++reference_count_; }
void FileHandleC::reset_references() { reference_count_ = 0; }
int FileHandleC::get_reference_count() { return reference_count_; }
