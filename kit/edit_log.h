// The undo log an authoring host may attach to editable objects; the player never attaches one.
#pragma once

class EditObjectI;

// Changes passed to note().
enum : int { kEditRemoved = 1, kEditAdded = 2 };

class EditLogI {
public:
    // The first three slots serve the host only.
    virtual ~EditLogI() {}
    virtual void begin_step(const char* name) = 0;
    virtual void end_step() = 0;

    // Takes over a snapshot made by begin_edit.
    virtual void add(EditObjectI* snapshot) = 0;
    // 1 removed (the container does not release it), 2 added.
    virtual void note(EditObjectI* object, int change) = 0;
};
