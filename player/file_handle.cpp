// The player's file handle: the importable it stands for, its stored index and a use count.
#include "player/file_handle.h"

PlayerFileHandleC::PlayerFileHandleC() = default;

PlayerFileHandleC::PlayerFileHandleC(EditObjectI* original) : FileHandleC(original) {}

PlayerFileHandleC* PlayerFileHandleC::create_new() { return new PlayerFileHandleC(); }

RootObjectI* PlayerFileHandleC::create() { return create_new(); }

EditObjectI* PlayerFileHandleC::create_from(EditObjectI* original) { return new PlayerFileHandleC(original); }

void PlayerFileHandleC::copy(EditObjectI* source)
{
    // Handles are copied only from handles of the player's own list.
    PlayerFileHandleC* other = static_cast<PlayerFileHandleC*>(source);
    reference_count_ = other->reference_count_;
    importable_ = other->importable_;
}

void PlayerFileHandleC::restore(EditObjectI* source) { copy(source); }

int PlayerFileHandleC::save(ChunkWriterI*) { return 0; }

int PlayerFileHandleC::load(ChunkReaderC*) { return 0; }

ImportableI* PlayerFileHandleC::get_importable() { return importable_; }

void PlayerFileHandleC::set_importable(ImportableI* importable) { importable_ = importable; }

int PlayerFileHandleC::get_file_index() { return file_index_; }

void PlayerFileHandleC::set_file_index(int index) { file_index_ = index; }

void PlayerFileHandleC::add_reference() { ++reference_count_; }

void PlayerFileHandleC::reset_references() { reference_count_ = 0; }

int PlayerFileHandleC::get_reference_count() { return reference_count_; }
