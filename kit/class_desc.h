// The class descriptor: one per creatable class, through which a host learns about and creates objects.
#pragma once

#include "kit/class_id.h"

class RootObjectI;

namespace PluginClass {

// Kinds returned by get_class_type.
enum : int { kClassTypeEffect = 1, kClassTypeImporter = 2 };

// The order of these operations is the contract between modules; do not reorder.
class ClassDescC {
public:
    virtual ~ClassDescC() {}
    // A new default object; the caller gives it up through its release operation.
    virtual RootObjectI* create() = 0;
    // 1 effect, 2 importer.
    virtual int get_class_type() = 0;
    virtual ClassUidC get_class_uid() = 0;
    virtual ClassFamilyC get_class_family() = 0;
    virtual const char* get_name() = 0;
    virtual const char* get_description() = 0;
    virtual const char* get_author() = 0;
    virtual const char* get_copyright() = 0;
    virtual const char* get_url() = 0;
    // "res://" followed by the help page's resource name.
    virtual const char* get_help_path() = 0;
    virtual int get_extension_count() = 0;
    // Extension without a dot; null at or past the count.
    virtual const char* get_extension(int index) = 0;
    virtual int get_required_device_count() = 0;
    // Module-held id; the null id at or past the count, never a null pointer.
    virtual const ClassUidC* get_required_device_uid(int index) = 0;
};

}  // namespace PluginClass
