// Test helper: PNG decoding through libpng's simplified reading interface.
#include "tests/support/png_read.h"

#include <png.h>

#include <cstring>

// Reads the PNG header for the size, switches the output format to 8-bit RGB, sizes the buffer
// from that format, then decodes into it; once the header read succeeds, libpng's state is freed
// whether or not decoding works.
bool read_png_rgb(const std::string& path, PngImageC& image)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    image.width = int(png.width);
    image.height = int(png.height);
    // The format must be set first, because PNG_IMAGE_SIZE counts bytes for it: a 4×2 image takes
    // 4·2·3 = 24 bytes.
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 has libpng pack the rows top first, width·3 bytes each, as at() expects.
    const bool ok = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}
