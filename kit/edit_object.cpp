// The shared operations of editable objects.
#include "kit/edit_object.h"

#include "kit/edit_log.h"

EditObjectI* EditObjectI::duplicate()
{
    // create yields a default object of the same class, then copy deep-copies this object into it;
    // a failed create gives null.
    EditObjectI* copy_of = static_cast<EditObjectI*>(create());
    if (copy_of) copy_of->copy(this);
    return copy_of;
}

EditObjectI* EditObjectI::snapshot()
{
    EditObjectI* shell = create_from(this);
    if (shell) shell->restore(this);
    return shell;
}

EditObjectI* EditObjectI::get_original() { return original_; }

EditLogI* EditObjectI::begin_edit(EditLogI* log)
{
    // The previous log is handed back so that edit_bracket can put it back after the change.
    EditLogI* previous = edit_log_;
    edit_log_ = log;
    if (log) log->add(snapshot());
    return previous;
}

void EditObjectI::set_edit_log(EditLogI* log) { edit_log_ = log; }

EditLogI* EditObjectI::get_edit_log() { return edit_log_; }
