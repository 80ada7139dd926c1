// ImportableImageI: an imported image as other modules reach it (size, pixels, texture binding).
#pragma once

#include <cstdint>

#include "kit/class_id.h"
#include "kit/importable.h"

class GraphicsDeviceI;

// The order of these operations is the contract between modules; do not reorder. They follow the
// operations of ImportableI.
class ImportableImageI : public ImportableI {
public:
    ImportableImageI() = default;
    // Snapshot shell.
    explicit ImportableImageI(EditObjectI* original) : ImportableI(original) {}

    // Every image answers the image family.
    ClassFamilyC get_class_family() override { return ClassFamilyC(kFamilyImageImportable); }

    // Size of the image in the file.
    virtual int get_original_width() = 0;
    virtual int get_original_height() = 0;
    // Width of the texture image after the power-of-two resize.
    virtual int get_texture_width() = 0;
    // Bits per pixel of the file's rows.
    virtual int get_bits_per_pixel() = 0;
    // The decoded pixels; null once they have been uploaded and released.
    virtual uint8_t* get_pixels() = 0;
    // Binds the image's texture to GL_TEXTURE_2D on the OpenGL device (made on the first call);
    // 0x20 selects linear filtering, 0x10 clamping. Any other device, or null, is left alone.
    virtual void bind_texture(GraphicsDeviceI* device, uint32_t flags) = 0;
};
