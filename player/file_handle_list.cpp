// The file-handle list and the file handles it holds.
#include "player/file_handle_list.h"

#include <string>

#include "kit/edit_log.h"
#include "kit/importable.h"
#include "player/file_handle.h"
#include "player/file_path.h"

FileHandleListC::~FileHandleListC()
{
    // A list that is not live releases nothing, because copy and restore share the same handle
    // pointers between lists.
    if (!is_live()) return;
    for (FileHandleC* handle : handles_) {
        // The importable goes before its handle, while the handle can still give it out.
        release_object(handle->get_importable());
        release_object(handle);
    }
}

RootObjectI* FileHandleListC::create() { return create_new(); }

EditObjectI* FileHandleListC::create_from(EditObjectI* original) { return new FileHandleListC(original); }

void FileHandleListC::copy(EditObjectI* source)
{
    // Copies pointers only: both lists then refer to the same handles.
    handles_ = static_cast<FileHandleListC*>(source)->handles_;
}

void FileHandleListC::restore(EditObjectI* source)
{
    handles_ = static_cast<FileHandleListC*>(source)->handles_;
}

int FileHandleListC::save(ChunkWriterI*) { return 0; }

int FileHandleListC::load(ChunkReaderC*) { return 0; }

FileHandleC* FileHandleListC::add_file(ImportableI* importable)
{
    FileHandleC* handle = PlayerFileHandleC::create_new();
    handle->set_importable(importable);
    handles_.push_back(handle);
    // Without an edit log the handle is still added, with nothing noted.
    if (edit_log_) {
        edit_log_->note(importable, kEditAdded);
        edit_log_->note(handle, kEditAdded);
    }
    return handle;
}

int FileHandleListC::get_count() { return static_cast<int>(handles_.size()); }

void FileHandleListC::swap_importable(int index, const char* path, bool keep_settings, ImportHostI* host)
{
    if (index < 0 || index >= get_count() || !edit_log_) return;
    FileHandleC* handle = handles_[index];
    ImportableI* old = handle->get_importable();
    if (!old) return;
    // Made by the old importable's own create, so the new one has the same class.
    ImportableI* fresh = static_cast<ImportableI*>(old->create());
    if (!fresh) return;
    // The old importable's name may go with it, so take a copy before the new one loads.
    const char* old_name = old->get_file_name();
    // A given path wins, else the old file name, else an empty name; reload_file passes null, so
    // it loads the same file again.
    const std::string file = path ? path : old_name ? old_name : "";
    if (keep_settings) fresh->copy(old);
    fresh->load_file(file.c_str(), host);
    // The old importable is noted as removed and not released here.
    edit_log_->note(old, kEditRemoved);
    edit_log_->note(fresh, kEditAdded);
    edit_bracket(handle, edit_log_, [&] { handle->set_importable(fresh); });
}

void FileHandleListC::reload_file(int index, ImportHostI* host)
{
    swap_importable(index, nullptr, true, host);
}

void FileHandleListC::replace_file(int index, const char* path, ImportHostI* host)
{
    swap_importable(index, path, false, host);
}

FileHandleC* FileHandleListC::find_by_name(const char* path)
{
    // Only name and extension count, so "C:\a\x.wav" matches a handle whose file is "d/X.WAV"; a
    // path with no name matches nothing.
    const std::string wanted = file_name_and_extension(path);
    if (wanted.empty()) return nullptr;
    for (FileHandleC* handle : handles_) {
        ImportableI* importable = handle->get_importable();
        if (importable &&
            same_text_ignoring_case(file_name_and_extension(importable->get_file_name()), wanted))
            return handle;
    }
    return nullptr;
}

FileHandleC* FileHandleListC::get_handle(int index)
{
    return index >= 0 && index < get_count() ? handles_[index] : nullptr;
}

void FileHandleListC::remove(int index)
{
    if (index < 0 || index >= get_count() || !edit_log_) return;
    FileHandleC* handle = handles_[index];
    edit_log_->note(handle->get_importable(), kEditRemoved);
    edit_log_->note(handle, kEditRemoved);
    // The handle is only taken out of the vector, not released; both it and its importable were
    // noted as removed above.
    handles_.erase(handles_.begin() + index);
}
