// GizmoI: a named group of parameters that an effect exposes; subclasses hold the parameters and store them.
#pragma once

#include <cstdint>
#include <string>

#include "kit/edit_object.h"

class EffectI;
class ParameterI;

// Group flags right after construction; carried for the authoring host.
constexpr uint32_t kGizmoDefaultFlags = 0x40;

// The order of these operations is the contract between modules; do not reorder.
// create and create_from stay with the concrete groups, as do their parameters.
class GizmoI : public EditObjectI {
public:
    GizmoI();
    // A group of that effect with that id; the subclass names it afterwards.
    GizmoI(EffectI* parent, int id);
    // Snapshot shell, filled by restore.
    explicit GizmoI(EditObjectI* original);
    GizmoI(const GizmoI&) = delete;
    GizmoI& operator=(const GizmoI&) = delete;

    // Takes name, flags and id; the parent stays.
    void copy(EditObjectI* source) override;
    // Takes name, flags, parent and id.
    void restore(EditObjectI* source) override;
    // Name (cut to 255 characters) and flags, inside the chunk the subclass opened; the flags write's result.
    int save(ChunkWriterI* writer) override;
    // Name and flags; always 0, so only the subclass's own chunks can fail a load.
    int load(ChunkReaderC* reader) override;

    virtual const char* get_name();
    virtual void set_name(const char* name);
    virtual int get_param_count() = 0;
    // Null past the end; in the fixed groups the index is the parameter id.
    virtual ParameterI* get_param(int index) = 0;
    // A parameter's change, passed to the effect with this group's id; the effect's answer, 0 without one.
    virtual int notify_parent(int param_id, int extra);
    virtual int get_id();
    virtual void set_id(int id);
    virtual void set_flags(uint32_t value);
    virtual void add_flags(uint32_t bits);
    virtual void del_flags(uint32_t bits);
    virtual void toggle_flags(uint32_t bits);
    virtual uint32_t get_flags();

    // Not virtual, so no slot: an effect adopting a group it does not own (a scene node's custom
    // attributes) names itself as the group's parent.
    void set_parent(EffectI* parent) { parent_ = parent; }
    EffectI* get_parent() const { return parent_; }

protected:
    std::string name_;
    uint32_t flags_;
    int id_;
    EffectI* parent_;
};
