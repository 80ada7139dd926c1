// The host's edit log.
#include "host/host_edit_log.h"

#include "kit/edit_object.h"

HostEditLogC::~HostEditLogC()
{
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->owned) release_object(entry->object);
    }
}

void HostEditLogC::begin_step(const char* name)
{
    step_names_.emplace_back(name ? name : "");
    current_step_ = int(step_names_.size()) - 1;
}

void HostEditLogC::end_step() { current_step_ = -1; }

void HostEditLogC::add(EditObjectI* snapshot)
{
    if (!snapshot) return;
    entries_.push_back({kSnapshot, snapshot, current_step_, true});
}

void HostEditLogC::note(EditObjectI* object, int change)
{
    if (!object || (change != kEditRemoved && change != kEditAdded)) return;
    // One object is owned at most once: a second removal without an add in between, or an add after a
    // removal, must not let it be released twice or while a container holds it again.
    for (Entry& entry : entries_) {
        if (entry.owned && entry.kind == kRemoved && entry.object == object) entry.owned = false;
    }
    entries_.push_back({Kind(change), object, current_step_, change == kEditRemoved});
}
