// Base of every editable object: independent copies, undo snapshots, an optional edit log, save and load.
#pragma once

#include "kit/root_object.h"

class ChunkWriterI;
class ChunkReaderC;
class EditLogI;

class EditObjectI : public RootObjectI {
public:
    EditObjectI() : original_(nullptr), edit_log_(nullptr) {}
    // Snapshot shell: names its original and shares the original's sub-objects.
    explicit EditObjectI(EditObjectI* original) : original_(original), edit_log_(nullptr) {}

    // A snapshot shell of the same class built around the original.
    virtual EditObjectI* create_from(EditObjectI* original) = 0;
    // Deep copy: releases what this owns and duplicates the source's sub-objects.
    virtual void copy(EditObjectI* source) = 0;
    // Shallow copy: takes over the source's sub-object pointers, releases nothing.
    virtual void restore(EditObjectI* source) = 0;
    // An independent live copy.
    virtual EditObjectI* duplicate();
    // A shallow copy naming this object as its original.
    virtual EditObjectI* snapshot();
    virtual EditObjectI* get_original();
    // Stores the log; a non-null log receives a snapshot. Returns the log stored before.
    virtual EditLogI* begin_edit(EditLogI* log);
    virtual void set_edit_log(EditLogI* log);
    virtual EditLogI* get_edit_log();
    // Writes the object's chunks; the result of the last write.
    virtual int save(ChunkWriterI* writer) = 0;
    // Reads the object's chunks at the reader's level; 0 (or 1) on success, else the chunk code.
    virtual int load(ChunkReaderC* reader) = 0;

    // True for a live object, which owns its sub-objects.
    bool is_live() const { return original_ == nullptr; }

protected:
    EditObjectI* original_;
    EditLogI* edit_log_;
};

// Runs a change on a sub-object inside the container's edit bracket: snapshot first, log restored after.
template <typename Change>
void edit_bracket(EditObjectI* sub_object, EditLogI* container_log, Change change)
{
    EditLogI* previous = sub_object->begin_edit(container_log);
    change();
    sub_object->set_edit_log(previous);
}
