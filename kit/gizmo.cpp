// The shared part of every parameter group: name, flags, id and the hand-off of changes to the effect.
#include "kit/gizmo.h"

#include "kit/chunk_codes.h"
#include "kit/effect.h"
#include "kit/param_chunk_io.h"

// Id 0 and no parent, so notify_parent answers 0 until a parent is set.
GizmoI::GizmoI() : flags_(kGizmoDefaultFlags), id_(0), parent_(nullptr) {}

GizmoI::GizmoI(EffectI* parent, int id) : flags_(kGizmoDefaultFlags), id_(id), parent_(parent) {}

GizmoI::GizmoI(EditObjectI* original)
    : EditObjectI(original), flags_(kGizmoDefaultFlags), id_(0), parent_(nullptr)
{}

// The parent is not copied, so the copy keeps reporting to its own effect; a null source or self
// does nothing.
void GizmoI::copy(EditObjectI* source)
{
    const GizmoI* other = static_cast<const GizmoI*>(source);
    if (!other || other == this) return;
    name_ = other->name_;
    flags_ = other->flags_;
    id_ = other->id_;
}

// Unlike copy, restore also takes the parent, returning a snapshot to the effect it came from.
void GizmoI::restore(EditObjectI* source)
{
    const GizmoI* other = static_cast<const GizmoI*>(source);
    if (!other || other == this) return;
    name_ = other->name_;
    flags_ = other->flags_;
    parent_ = other->parent_;
    id_ = other->id_;
}

int GizmoI::save(ChunkWriterI* writer) { return write_name_and_flags(writer, name_, flags_); }

int GizmoI::load(ChunkReaderC* reader)
{
    // The read's outcome is not checked; name and flags keep what the read left in them.
    read_name_and_flags(reader, &name_, &flags_);
    return kChunkOk;
}

const char* GizmoI::get_name() { return name_.c_str(); }
// A null name is stored as an empty one.
void GizmoI::set_name(const char* name) { name_ = name ? name : ""; }

int GizmoI::notify_parent(int param_id, int extra)
{
    // The group's id is passed along with the parameter's own id, so the effect can tell which
    // group the change came from.
    return parent_ ? parent_->notify_param_changed(id_, param_id, extra) : 0;
}

int GizmoI::get_id() { return id_; }
void GizmoI::set_id(int id) { id_ = id; }
void GizmoI::set_flags(uint32_t value) { flags_ = value; }
void GizmoI::add_flags(uint32_t bits) { flags_ |= bits; }
void GizmoI::del_flags(uint32_t bits) { flags_ &= ~bits; }
void GizmoI::toggle_flags(uint32_t bits) { flags_ ^= bits; }
uint32_t GizmoI::get_flags() { return flags_; }
