// SceneImporterDescC: the class descriptor of the scene importer "ORV 3D Scene".
#pragma once

#include "kit/class_desc.h"

class SceneImporterDescC : public PluginClass::ClassDescC {
public:
    // A new, empty scene importer.
    RootObjectI* create() override;
    // 2 (importer).
    int get_class_type() override;
    // (0x7031F600, 0x748B4C00).
    ClassUidC get_class_uid() override;
    // 0x2000000.
    ClassFamilyC get_class_family() override;
    // "ORV 3D Scene".
    const char* get_name() override;
    // "Importer for ORV 3D scenes".
    const char* get_description() override;
    // The module's author and web-address texts, the importer's copyright text.
    const char* get_author() override;
    const char* get_copyright() override;
    const char* get_url() override;
    // "res://orvhelp.html".
    const char* get_help_path() override;
    // 1: "ORV".
    int get_extension_count() override;
    // "ORV" for index 0, null for any other.
    const char* get_extension(int index) override;
    // 1: the graphics device driver (0,10000).
    int get_required_device_count() override;
    // The driver's id for index 0, the null id for any other.
    const ClassUidC* get_required_device_uid(int index) override;
};

// The module's importer descriptor, built when the module loads.
extern SceneImporterDescC g_scene_importer_desc;
