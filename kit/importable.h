// ImportableI: base of every imported-file class: reading the source file, initialisation, the file's
// timing, the files it refers to and the effect class that shows it by default.
#pragma once

#include "kit/class_id.h"
#include "kit/edit_object.h"

class DeviceListC;
class FileHandleC;
class ImportHostI;
class TimeBaseC;

// The order of these operations is the contract between modules; do not reorder.
// Leaves create, create_from, copy, restore, save, load and everything marked abstract to the concrete
// importables.
class ImportableI : public EditObjectI {
public:
    ImportableI() = default;
    // Snapshot shell.
    explicit ImportableI(EditObjectI* original) : EditObjectI(original) {}

    // Path of the source file, "" when none.
    virtual const char* get_file_name() = 0;
    // Reads the source file; the host resolves the files this one refers to.
    virtual bool load_file(const char* path, ImportHostI* host) = 0;
    // After every effect (reason 1 from the player; others from the graphics device driver); the time
    // base lives only for this call.
    virtual void initialize(int reason, DeviceListC* devices, TimeBaseC* time_base) = 0;
    // Number of imported files this one refers to; none in the base.
    virtual int get_object_count();
    // Referenced file i; null in the base.
    virtual FileHandleC* get_object(int index);
    virtual ClassFamilyC get_class_family() = 0;
    virtual ClassUidC get_class_uid() = 0;
    virtual const char* get_class_name() = 0;
    // One line describing the loaded file.
    virtual const char* get_info() = 0;
    // Length of the file's animation in ticks, -1 when it has none.
    virtual int get_duration(TimeBaseC* time_base) = 0;
    // First and last frame of the file's animation (0.0 when it has none); the argument is not used.
    virtual double get_first_frame(int n) = 0;
    virtual double get_last_frame(int n) = 0;
    // The effect class that shows this kind of file by default.
    virtual ClassUidC get_default_effect_uid() = 0;
};
