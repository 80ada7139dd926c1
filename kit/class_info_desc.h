// A class descriptor described by one row of data: a module's descriptor gives its row and creates the
// objects; ClassInfoDescC creates them with a plain factory (the test and benchmark modules).
#pragma once

#include "kit/class_desc.h"
#include "kit/root_object.h"

// Everything a descriptor answers except create; texts and ids are static and owned by the module, so a row
// of them is built before any module-global descriptor.
struct ClassInfoC {
    int class_type;        // PluginClass::kClassTypeEffect or kClassTypeImporter (0 for others)
    const ClassUidC* uid;  // a module global, read when asked rather than copied while globals are built
    uint32_t family;
    const char* name;
    const char* description;
    const char* author;
    const char* copyright;
    const char* url;
    const char* help_path;          // "res://" and the help page's resource name
    const char* const* extensions;  // without dots
    int extension_count;
    const ClassUidC* required_devices;
    int required_device_count;
};

// Answers the fourteen questions from its row; what create makes is the module's.
class ClassInfoDescI : public PluginClass::ClassDescC {
public:
    explicit ClassInfoDescI(const ClassInfoC& info) : info_(info) {}

    int get_class_type() override { return info_.class_type; }
    ClassUidC get_class_uid() override { return *info_.uid; }
    ClassFamilyC get_class_family() override { return ClassFamilyC(info_.family); }
    const char* get_name() override { return info_.name; }
    const char* get_description() override { return info_.description; }
    const char* get_author() override { return info_.author; }
    const char* get_copyright() override { return info_.copyright; }
    const char* get_url() override { return info_.url; }
    const char* get_help_path() override { return info_.help_path; }
    int get_extension_count() override { return info_.extension_count; }
    const char* get_extension(int index) override
    {
        return index >= 0 && index < info_.extension_count ? info_.extensions[index] : nullptr;
    }
    int get_required_device_count() override { return info_.required_device_count; }
    const ClassUidC* get_required_device_uid(int index) override
    {
        return index >= 0 && index < info_.required_device_count ? &info_.required_devices[index]
                                                                 : &kNullClassUid;
    }

private:
    const ClassInfoC& info_;
};

// The descriptor of one class whose objects a plain factory function creates.
class ClassInfoDescC : public ClassInfoDescI {
public:
    using Factory = RootObjectI* (*)();

    ClassInfoDescC(const ClassInfoC& info, Factory factory) : ClassInfoDescI(info), factory_(factory) {}

    RootObjectI* create() override { return factory_(); }

private:
    Factory factory_;
};
