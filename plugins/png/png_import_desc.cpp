// The PNG image importable's class descriptor: its row and its module-global instance.
#include "plugins/png/png_import_desc.h"

#include <new>

#include "plugins/png/png_class_ids.h"
#include "plugins/png/png_import.h"

namespace {

// The one file extension the descriptor offers; the count after it in the row is 1 to match.
const char* const kPngExtensions[] = {"png"};

// The row the descriptor answers from: a graphics-device-dependent image importer whose class uid
// and device uid are held by address.
constexpr ClassInfoC kPngImportInfo = {PluginClass::kClassTypeImporter,
                                       &kPngImportUid,
                                       kFamilyImageImportable,
                                       "PNG Image",
                                       "Importer for PNG images based on glPNG",
                                       "Velmorix developers",
                                       "Copyright (c) Velmorix developers",
                                       "https://velmorix.example.org/",
                                       "res://pnghelp.html",
                                       kPngExtensions,
                                       1,
                                       &kOpenGLDeviceUid,
                                       1};

}  // namespace

// Built at module load, so its row is in place before any plugin entry point asks for it.
PNGImportDescC g_png_import_desc;

PNGImportDescC::PNGImportDescC() : ClassInfoDescI(kPngImportInfo) {}

// Null on allocation failure instead of throwing; the image starts with its defaults.
RootObjectI* PNGImportDescC::create() { return new (std::nothrow) PNGImportC(); }
