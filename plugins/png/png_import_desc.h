// PNGImportDescC: the class descriptor of the PNG image importable, the module's one class.
#pragma once

#include "kit/class_desc.h"

class PNGImportDescC : public PluginClass::ClassDescC {
public:
    // A new image with its defaults.
    RootObjectI* create() override;
    // 2 (importer).
    int get_class_type() override;
    // (0x12C4AA04, 0xEA423B31).
    ClassUidC get_class_uid() override;
    // 0x2000001 (image importable).
    ClassFamilyC get_class_family() override;
    // "PNG Image".
    const char* get_name() override;
    const char* get_description() override;
    const char* get_author() override;
    const char* get_copyright() override;
    const char* get_url() override;
    // "res://pnghelp.html", a page among the module's resources.
    const char* get_help_path() override;
    // 1: "png".
    int get_extension_count() override;
    const char* get_extension(int index) override;
    // 1: the graphics device driver (0,10000).
    int get_required_device_count() override;
    // The driver's id for index 0, the null id for any other.
    const ClassUidC* get_required_device_uid(int index) override;
};

// The module's descriptor, built when the module loads.
extern PNGImportDescC g_png_import_desc;
