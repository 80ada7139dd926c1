// A file handle: the importable it stands for, its stored index and a use count.
#include "player/file_handle.h"

FileHandleC::FileHandleC() = default;

FileHandleC::FileHandleC(EditObjectI* original) : EditObjectI(original) {}

FileHandleC* FileHandleC::create_new() { return new FileHandleC(); }

RootObjectI* FileHandleC::create() { return create_new(); }

EditObjectI* FileHandleC::create_from(EditObjectI* original) { return new FileHandleC(original); }

void FileHandleC::copy(EditObjectI* source)
{
    FileHandleC* other = static_cast<FileHandleC*>(source);
    reference_count_ = other->reference_count_;
    importable_ = other->importable_;
}

void FileHandleC::restore(EditObjectI* source) { copy(source); }

int FileHandleC::save(ChunkWriterI*) { return 0; }

int FileHandleC::load(ChunkReaderC*) { return 0; }

ImportableI* FileHandleC::get_importable() { return importable_; }

void FileHandleC::set_importable(ImportableI* importable) { importable_ = importable; }

int FileHandleC::get_file_index() { return file_index_; }

void FileHandleC::set_file_index(int index) { file_index_ = index; }

void FileHandleC::add_reference() { ++reference_count_; }

void FileHandleC::reset_references() { reference_count_ = 0; }

int FileHandleC::get_reference_count() { return reference_count_; }
