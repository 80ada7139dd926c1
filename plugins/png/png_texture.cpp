// The texture side of PNGImportC: upload on the first bind (paletted, plain or with a computed alpha, with
// or without a mipmap chain), the filters and wrapping of every bind, and dropping the texture when the
// device's context is gone.
#include <GL/gl.h>

#include <cstdlib>

#include "kit/contracts/device_list.h"
#include "kit/contracts/graphics_device.h"
#include "plugins/png/png_import.h"
#include "plugins/png/png_loader_state.h"

namespace {

// GL_EXT_paletted_texture's internal formats, by number of palette entries.
struct PaletteFormatC {
    uint32_t entries;
    GLenum internal_format;
};
constexpr PaletteFormatC kPaletteFormats[] = {
    {2, 0x80E2}, {4, 0x80E3}, {16, 0x80E4}, {256, 0x80E5}, {4096, 0x80E6}, {65536, 0x80E7},
};
static_assert(sizeof kPaletteFormats / sizeof kPaletteFormats[0] == 6, "one format per palette size");
constexpr GLenum kGlColorIndex = 0x1900;
constexpr GLenum kGlRgb8 = 0x8051;
constexpr GLenum kGlClamp = 0x2900;

constexpr uint32_t kBindLinear = 0x20;
constexpr uint32_t kBindClamp = 0x10;

GLenum palette_format(uint32_t entries)
{
    for (const PaletteFormatC& f : kPaletteFormats)
        if (f.entries == entries) return f.internal_format;
    return 0;
}

// Level 0 from data, then each halved level from a work block that the halving reuses in place; false,
// with nothing uploaded, when there is no memory for the work block.
bool build_mipmaps(int components, int width, int height, GLenum format, const uint8_t* data, bool box)
{
    const size_t work_bytes = static_cast<size_t>(width / 2 > 1 ? width / 2 : 1) *
                                  static_cast<size_t>(height / 2 > 1 ? height / 2 : 1) * components +
                              4;
    uint8_t* work = static_cast<uint8_t*>(std::malloc(work_bytes));
    if (!work) return false;
    int level = 0;
    glTexImage2D(GL_TEXTURE_2D, level, components, width, height, 0, format, GL_UNSIGNED_BYTE, data);
    const uint8_t* current = data;
    while (half_size(components, width, height, current, work, box)) {
        if (height >= 2) height /= 2;
        if (width >= 2) width /= 2;
        glTexImage2D(GL_TEXTURE_2D, ++level, components, width, height, 0, format, GL_UNSIGNED_BYTE, work);
        current = work;
    }
    std::free(work);
    return true;
}

// One level, or a chain for the mipmap modes -1 (box) and -2 (upper-left pixel); false when the chain
// found no memory for its work.
bool upload_levels(int mipmap_mode, int components, int width, int height, GLenum format, const uint8_t* data)
{
    if (mipmap_mode == -1) return build_mipmaps(components, width, height, format, data, true);
    if (mipmap_mode == -2) return build_mipmaps(components, width, height, format, data, false);
    glTexImage2D(GL_TEXTURE_2D, mipmap_mode, components, width, height, 0, format, GL_UNSIGNED_BYTE, data);
    return true;
}

}  // namespace

void PNGImportC::delete_texture()
{
    if (texture_ == 0) return;
    const GLuint name = texture_;
    glDeleteTextures(1, &name);
    texture_ = 0;
}

void PNGImportC::initialize(int reason, DeviceListC* devices, TimeBaseC*)
{
    GraphicsDeviceI* device = devices ? devices->find_by_uid(kOpenGLDeviceUid) : nullptr;
    if (device && reason == 2 && device->get_state() == 2) delete_texture();
}

bool PNGImportC::upload_texture()
{
    PngLoaderStateC& state = png_loader_state();
    GLuint name = 0;
    glGenTextures(1, &name);
    texture_ = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    if (gamma_ > 0) {
        state.explicit_gamma = 1;
        state.screen_gamma = 2.2 / gamma_;
    } else {
        state.explicit_gamma = 0;
        state.screen_gamma = 2.2;
    }
    state.orientation = orientation_;
    state.stencil[0] = static_cast<uint8_t>(stencil_red_);
    state.stencil[1] = static_cast<uint8_t>(stencil_green_);
    state.stencil[2] = static_cast<uint8_t>(stencil_blue_);

    // The first texture after initialize dropped one: the pixels went with the first upload, and come
    // back as that decode made them, not in the row order and gamma just set. A decode that fails (out
    // of memory) takes the name with it, so the next bind tries again.
    if (!image_.pixels && !decode_stored(&decode_state_)) {
        delete_texture();
        return false;
    }

    GLint pack = 4, unpack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    const int width = static_cast<int>(image_.width);
    const int height = static_cast<int>(image_.height);
    const bool paletted = state.paletted_support == 1 && mipmap_mode_ >= 0 && transparency_mode_ == -1 &&
                          colour_type_ == 3 && pixel_bytes_ == 1;
    bool uploaded = true;
    // Out of memory on the way: nothing was uploaded, and the name goes too so the next bind tries again.
    bool short_of_memory = false;
    if (paletted) {
        const GLenum format = palette_format(palette_entries_);
        uploaded = format != 0;
        if (uploaded) {
            state.color_table(GL_TEXTURE_2D, kGlRgb8, static_cast<int>(palette_entries_), GL_RGB,
                              GL_UNSIGNED_BYTE, image_.palette);
            glTexImage2D(GL_TEXTURE_2D, mipmap_mode_, format, width, height, 0, kGlColorIndex,
                         GL_UNSIGNED_BYTE, image_.pixels);
        }
    } else if (transparency_mode_ == -1 || transparency_mode_ == -2 || colour_type_ == 4 ||
               colour_type_ == 6) {
        // The pixels' own layout: RGB, or RGBA (alpha kept, or a palette's transparency expanded).
        uploaded = pixel_bytes_ == 3 || pixel_bytes_ == 4;
        if (uploaded)
            short_of_memory = !upload_levels(mipmap_mode_, pixel_bytes_, width, height,
                                             pixel_bytes_ == 4 ? GL_RGBA : GL_RGB, image_.pixels);
    } else {
        const size_t count = static_cast<size_t>(width) * height;
        const size_t stride = static_cast<size_t>(pixel_bytes_);
        uploaded = stride == 3 || stride == 4;
        uint8_t* rgba = uploaded ? static_cast<uint8_t*>(std::malloc(count * 4)) : nullptr;
        short_of_memory = uploaded && !rgba;
        if (rgba) {
            // RGB pixels, or a palette's expanded RGBA whose own alpha gives way to the formula.
            for (size_t i = 0; i < count; ++i) {
                const uint8_t* p = image_.pixels + i * stride;
                rgba[4 * i] = p[0];
                rgba[4 * i + 1] = p[1];
                rgba[4 * i + 2] = p[2];
                rgba[4 * i + 3] = alpha_from_color(transparency_mode_, p[0], p[1], p[2], state.stencil);
            }
            short_of_memory = !upload_levels(mipmap_mode_, 4, width, height, GL_RGBA, rgba);
        }
        std::free(rgba);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
    if (short_of_memory) {
        delete_texture();
        return false;
    }
    // Pixels the texture could not take stay held, as the texture stays without an image.
    if (uploaded) release_pixels();
    return uploaded;
}

void PNGImportC::bind_texture(GraphicsDeviceI* device, uint32_t flags)
{
    if (!device || device->get_class_uid() != kOpenGLDeviceUid) return;
    if (texture_ == 0) {
        if (!upload_texture()) return;
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    const GLint filter = flags & kBindLinear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = flags & kBindClamp ? kGlClamp : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
