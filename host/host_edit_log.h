// The host's edit log: snapshots and notes kept in arrival order, grouped into named steps. It owns the
// snapshots it is given and the objects handed over as removed, and releases them when it goes.
#pragma once

#include <string>
#include <vector>

#include "kit/edit_log.h"

class EditObjectI;

class HostEditLogC : public EditLogI {
public:
    // What one entry records.
    enum Kind : int { kSnapshot = 0, kRemoved = kEditRemoved, kAdded = kEditAdded };

    HostEditLogC() = default;
    HostEditLogC(const HostEditLogC&) = delete;
    HostEditLogC& operator=(const HostEditLogC&) = delete;
    // Releases every snapshot and every removed object it still owns, newest first.
    ~HostEditLogC() override;

    // Starts a named step; entries that follow belong to it until end_step.
    void begin_step(const char* name) override;
    void end_step() override;
    // Takes over the snapshot; a null one is ignored.
    void add(EditObjectI* snapshot) override;
    // Records the change; a removed object is owned from now on, and given back (no longer owned) when the
    // same object is noted as added again, as a move between containers does.
    void note(EditObjectI* object, int change) override;

    // Entries in arrival order.
    int get_count() const { return int(entries_.size()); }
    Kind get_kind(int index) const { return entries_[size_t(index)].kind; }
    EditObjectI* get_object(int index) const { return entries_[size_t(index)].object; }
    // Step the entry belongs to (-1 outside any step).
    int get_step(int index) const { return entries_[size_t(index)].step; }
    // True while the log will release the entry's object.
    bool owns(int index) const { return entries_[size_t(index)].owned; }

    int get_step_count() const { return int(step_names_.size()); }
    const char* get_step_name(int step) const { return step_names_[size_t(step)].c_str(); }
    bool in_step() const { return current_step_ >= 0; }

private:
    struct Entry {
        Kind kind;
        EditObjectI* object;
        int step;
        bool owned;
    };

    std::vector<Entry> entries_;
    std::vector<std::string> step_names_;
    int current_step_ = -1;
};
