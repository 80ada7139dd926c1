// PixelCopyDescC: the class descriptor of the pixel copy effect, the module's one class.
#pragma once

#include "kit/class_desc.h"

class PixelCopyDescC : public PluginClass::ClassDescC {
public:
    // A new effect with all four groups and their parameters.
    RootObjectI* create() override;
    // 1 (effect).
    int get_class_type() override;
    // (0x080B072D, 0x1BBB471F).
    ClassUidC get_class_uid() override;
    // 0x1000000.
    ClassFamilyC get_class_family() override;
    // "Pixel Copy".
    const char* get_name() override;
    // "Pixel copy effect".
    const char* get_description() override;
    // The makers' texts: author, copyright and web address.
    const char* get_author() override;
    const char* get_copyright() override;
    const char* get_url() override;
    // "res://blitfx_help.html", a page among the module's resources.
    const char* get_help_path() override;
    // 0: the effect imports no files.
    int get_extension_count() override;
    // Null for every index.
    const char* get_extension(int index) override;
    // 1: the graphics device driver (0,10000).
    int get_required_device_count() override;
    // The driver's id for index 0, the null id for any other.
    const ClassUidC* get_required_device_uid(int index) override;
};

// The module's descriptor, built when the module loads.
extern PixelCopyDescC g_pixel_copy_desc;
