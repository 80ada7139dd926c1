// The pixel copy effect's class descriptor and its module-global instance.
#include "plugins/blitfx/pixel_copy_desc.h"

#include <new>

#include "plugins/blitfx/blitfx_class_ids.h"
#include "plugins/blitfx/pixel_copy_effect.h"

PixelCopyDescC g_pixel_copy_desc;

RootObjectI* PixelCopyDescC::create() { return new (std::nothrow) PixelCopyEffectC(); }
int PixelCopyDescC::get_class_type() { return PluginClass::kClassTypeEffect; }
ClassUidC PixelCopyDescC::get_class_uid() { return kPixelCopyEffectUid; }
ClassFamilyC PixelCopyDescC::get_class_family() { return ClassFamilyC(kFamilyEffect); }
const char* PixelCopyDescC::get_name() { return "Pixel Copy"; }
const char* PixelCopyDescC::get_description() { return "Pixel copy effect"; }
const char* PixelCopyDescC::get_author() { return "Velmorix developers"; }
const char* PixelCopyDescC::get_copyright() { return "Copyright (c) Velmorix developers"; }
const char* PixelCopyDescC::get_url() { return "https://velmorix.example.org/"; }
const char* PixelCopyDescC::get_help_path() { return "res://blitfx_help.html"; }
int PixelCopyDescC::get_extension_count() { return 0; }
const char* PixelCopyDescC::get_extension(int) { return nullptr; }
int PixelCopyDescC::get_required_device_count() { return 1; }

const ClassUidC* PixelCopyDescC::get_required_device_uid(int index)
{
    return index == 0 ? &kOpenGLDeviceUid : &kNullClassUid;
}
