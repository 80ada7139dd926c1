// PNGImportDescC: the class descriptor of the PNG image importable, the module's one class.
#pragma once

#include "kit/class_info_desc.h"

// Answers from its row: importer (0x12C4AA04, 0xEA423B31) "PNG Image", family 0x2000001 (image
// importable), the makers' texts, help page "res://pnghelp.html" among the module's resources, the one
// extension "png", and the graphics device driver (0,10000) required.
class PNGImportDescC : public ClassInfoDescI {
public:
    PNGImportDescC();
    // A new image with its defaults.
    RootObjectI* create() override;
};

// The module's descriptor, built when the module loads.
extern PNGImportDescC g_png_import_desc;
