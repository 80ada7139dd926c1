// A minimal class descriptor and object for the registry tests: an id, a name and a count of creates.
#pragma once

#include "kit/class_desc.h"
#include "kit/root_object.h"

// An object with no behaviour of its own; released inside the module that made it.
class ProbeObjectC : public RootObjectI {
public:
    RootObjectI* create() override { return new ProbeObjectC; }
};

// A descriptor of an effect class with a fixed id and name and empty texts.
class ProbeDescC : public PluginClass::ClassDescC {
public:
    ProbeDescC(const ClassUidC& uid, const char* name) : uid_(uid), name_(name) {}

    RootObjectI* create() override
    {
        ++created;
        return new ProbeObjectC;
    }
    int get_class_type() override { return PluginClass::kClassTypeEffect; }
    ClassUidC get_class_uid() override { return uid_; }
    ClassFamilyC get_class_family() override { return ClassFamilyC(kFamilyEffect); }
    const char* get_name() override { return name_; }
    const char* get_description() override { return ""; }
    const char* get_author() override { return ""; }
    const char* get_copyright() override { return ""; }
    const char* get_url() override { return ""; }
    const char* get_help_path() override { return ""; }
    int get_extension_count() override { return 0; }
    const char* get_extension(int) override { return nullptr; }
    int get_required_device_count() override { return 0; }
    const ClassUidC* get_required_device_uid(int) override { return &null_uid_; }

    // How many objects this descriptor has made.
    int created = 0;

private:
    ClassUidC uid_;
    const char* name_;
    ClassUidC null_uid_;
};

// Ids of the probe modules' classes: the first word tells the module, the second the class.
constexpr uint32_t kProbePairWord = 0x7E570001;
constexpr uint32_t kProbeVariantWord = 0x7E570002;
