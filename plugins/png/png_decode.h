// The platform-free half of the texture loader: PNG bytes in memory to pixels through libpng, the
// power-of-two resize, the mipmap halving and the alpha formulas.
#pragma once

#include <cstdint>

// The decoded image of one PNG image. Pixels and palette come from std::malloc and are released with
// release_decoded.
struct DecodedImageC {
    // Size of the pixel block; powers of two once the decode is complete.
    uint32_t width = 0;
    uint32_t height = 0;
    // From the file header.
    int32_t bit_depth = 0;
    // 8 when the colour type after alpha stripping has alpha, else 0.
    int32_t alpha_bits = 0;
    // 1 grey or palette, 2 grey with alpha, 3 RGB, 4 RGB with alpha, from that colour type.
    int32_t components = 0;
    uint8_t* pixels = nullptr;
    // Palette entries of 3 bytes r, g, b; null for other images.
    uint8_t* palette = nullptr;
};

// The row order and screen gamma one decode used, the gamma as handed to libpng (after VIEWING_GAMMA and
// the range clamp); decoding again with them gives the same pixels, whatever the loader state is by then.
struct PngDecodeStateC {
    // 1: the file's first row is stored last; 0: rows in file order.
    int orientation = 0;
    double screen_gamma = 2.2;
};

// Everything a decode gives besides the record.
struct PngDecodeResultC {
    DecodedImageC image;
    uint32_t palette_entries = 0;
    // 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGB with alpha, after the alpha stripping.
    int32_t colour_type = 0;
    // Bytes per pixel of the file's rows, before any conversion.
    int32_t file_bytes_per_pixel = 0;
    // Bytes per pixel of the decoded pixels: 1 palette indices, 3 RGB, 4 RGBA.
    int32_t pixel_bytes = 0;
    uint32_t original_width = 0;
    uint32_t original_height = 0;
    PngDecodeStateC state;
};

// Frees the pixels and the palette and sets both to null.
void release_decoded(DecodedImageC* image);

// Decodes the stored bytes of a PNG file (the file without its 8-byte signature) with the image's
// mipmap and transparency modes, then resizes the pixels to powers of two. Reads only the given bytes;
// false, with nothing held, when libpng refuses them. The row order and screen gamma are the loader
// state's, or those of `again` when given (VIEWING_GAMMA is then not read).
bool decode_png_bytes(const uint8_t* bytes, uint32_t count, int mipmap_mode, int transparency_mode,
                      PngDecodeResultC* out, const PngDecodeStateC* again = nullptr);

// The texture side for n pixels: the smallest power of two not below n, at most the maximum texture
// size (the loader state's).
int safe_size(int n);

// Nearest-pixel resize of a block of bytes_per_pixel-byte pixels.
void resize_nearest(int bytes_per_pixel, const uint8_t* source, int source_width, int source_height,
                    uint8_t* destination, int destination_width, int destination_height);

// One mipmap step of a power-of-two block: 2x2 blocks (pairs for a row or a column) become one pixel,
// averaged with box, else the first pixel. False, with nothing written, for 1x1.
bool half_size(int components, int width, int height, const uint8_t* source, uint8_t* destination, bool box);

// The alpha byte of transparency mode 0 (stencil) to 8 for one RGB pixel.
uint8_t alpha_from_color(int mode, uint8_t r, uint8_t g, uint8_t b, const uint8_t stencil[3]);
