// PixelCopyDescC: the class descriptor of the pixel copy effect, the module's one class.
#pragma once

#include "kit/class_info_desc.h"

// Answers from its row: effect (0x080B072D, 0x1BBB471F) "Pixel Copy", "Pixel copy effect", family 0x1000000,
// the makers' texts, help page "res://blitfx_help.html" among the module's resources, no extensions, and
// the graphics device driver (0,10000) required.
class PixelCopyDescC : public ClassInfoDescI {
public:
    PixelCopyDescC();
    // A new effect with all four groups and their parameters.
    RootObjectI* create() override;
};

// The module's descriptor, built when the module loads.
extern PixelCopyDescC g_pixel_copy_desc;
