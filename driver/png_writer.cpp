// PNG writing of read-back frames through libpng, with its error long jump kept inside this file.
#include "driver/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

// Everything libpng may jump over lives outside the function that calls setjmp.
bool write_rows(std::FILE* file, png_bytep* rows, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Frames are written every frame while recording: speed matters more than size.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png_rgb_bottom_up(const char* path, const unsigned char* pixels, int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    const size_t stride = size_t(width) * 3;
    for (int row = 0; row < height; ++row)
        rows[size_t(row)] = const_cast<png_bytep>(pixels + size_t(height - 1 - row) * stride);

    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = write_rows(file, rows.data(), width, height);
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
