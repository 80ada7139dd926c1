// The PNG image importable's class descriptor and its module-global instance.
#include "plugins/png/png_import_desc.h"

#include <new>

#include "plugins/png/png_class_ids.h"
#include "plugins/png/png_import.h"

PNGImportDescC g_png_import_desc;

RootObjectI* PNGImportDescC::create() { return new (std::nothrow) PNGImportC(); }
int PNGImportDescC::get_class_type() { return PluginClass::kClassTypeImporter; }
ClassUidC PNGImportDescC::get_class_uid() { return kPngImportUid; }
ClassFamilyC PNGImportDescC::get_class_family() { return ClassFamilyC(kFamilyImageImportable); }
const char* PNGImportDescC::get_name() { return "PNG Image"; }
const char* PNGImportDescC::get_description() { return "Importer for PNG images based on glPNG"; }
const char* PNGImportDescC::get_author() { return "Velmorix developers"; }
const char* PNGImportDescC::get_copyright() { return "Copyright (c) Velmorix developers"; }
const char* PNGImportDescC::get_url() { return "https://velmorix.example.org/"; }
const char* PNGImportDescC::get_help_path() { return "res://pnghelp.html"; }
int PNGImportDescC::get_extension_count() { return 1; }
const char* PNGImportDescC::get_extension(int index) { return index == 0 ? "png" : nullptr; }
int PNGImportDescC::get_required_device_count() { return 1; }

const ClassUidC* PNGImportDescC::get_required_device_uid(int index)
{
    return index == 0 ? &kOpenGLDeviceUid : &kNullClassUid;
}
