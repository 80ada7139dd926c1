// Decoding PNG bytes from memory with libpng, the power-of-two resize, the mipmap halving and the alpha
// formulas. libpng reports errors by a long jump back into load_png_raw, so nothing there has a
// destructor and every buffer is a plain malloc block freed on both paths.
#include "plugins/png/png_decode.h"

#include <png.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "plugins/png/png_loader_state.h"

namespace {

constexpr unsigned kGlMaxTextureSize = 0x0D33;
constexpr unsigned kGlVersion = 0x1F02;
constexpr unsigned kGlExtensions = 0x1F03;
// Used while OpenGL cannot tell (no current context): the player reads its document before that.
constexpr int kFallbackTextureSize = 256;
constexpr double kDefaultScreenGamma = 2.2;
// libpng takes a gamma of 128 or more as fixed point and refuses 0: screen gammas stay inside this.
constexpr double kMinScreenGamma = 0.01;
constexpr double kMaxScreenGamma = 100.0;

// libpng's io pointer: the next stored byte and the end of the stored bytes.
struct ReadCursorC {
    const uint8_t* next;
    const uint8_t* end;
};

// Copies what libpng asks for; a request past the end is a libpng error, so a cut file fails its decode.
void png_memory_read(png_structp png, png_bytep data, size_t length)
{
    ReadCursorC* cursor = static_cast<ReadCursorC*>(png_get_io_ptr(png));
    if (static_cast<size_t>(cursor->end - cursor->next) < length)
        png_error(png, "read past the stored bytes");
    std::memcpy(data, cursor->next, length);
    cursor->next += length;
}

// True when word stands in the blank-separated list as a whole word.
bool lists_word(const char* list, const char* word)
{
    const size_t length = std::strlen(word);
    for (const char* at = std::strstr(list, word); at; at = std::strstr(at + 1, word)) {
        const bool starts = at == list || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == 0)) return true;
    }
    return false;
}

// The texture size limit and the paletted-texture support, both decided once.
void decide_texture_limits(PngLoaderStateC& state)
{
    if (state.max_texture_size == 0) {
        int size = 0;
        state.gl.get_integer(kGlMaxTextureSize, &size);
        state.max_texture_size = size > 0 ? size : kFallbackTextureSize;
    }
    if (state.paletted_support == -1) {
        if (!state.extensions) state.extensions = state.gl.get_string(kGlExtensions);
        const char* version = state.gl.get_string(kGlVersion);
        const bool listed = state.extensions && lists_word(state.extensions, "GL_EXT_paletted_texture");
        const bool broken_driver = version && std::strstr(version, "1.1.0 3Dfx Beta");
        state.paletted_support = listed && !broken_driver ? 1 : 0;
    }
    if (state.paletted_support == 1 && !state.color_table) {
        state.color_table = reinterpret_cast<ColorTableExtFn>(state.gl.get_proc_address("glColorTableEXT"));
        if (!state.color_table) state.paletted_support = 0;
    }
}

// The screen gamma for this decode: VIEWING_GAMMA applies while no image's own gamma is in force; a
// value that is not a positive finite number is ignored.
double screen_gamma_for_decode(PngLoaderStateC& state)
{
    const char* text = std::getenv("VIEWING_GAMMA");
    if (text && !state.explicit_gamma) {
        char* end = nullptr;
        const double viewing = std::strtod(text, &end);
        if (end != text && std::isfinite(viewing) && viewing > 0)
            state.screen_gamma = kDefaultScreenGamma / viewing;
    }
    const double gamma = state.screen_gamma;
    if (std::isnan(gamma) || gamma <= 0) return kDefaultScreenGamma;
    return gamma < kMinScreenGamma ? kMinScreenGamma : gamma > kMaxScreenGamma ? kMaxScreenGamma : gamma;
}

// The libpng part of the decode: reads the header and the image through the read structure (destroyed
// here on every path) into the record; the colour type given back is the one after alpha stripping.
// `used` gets the row order and screen gamma of the decode: those of `again` when given.
bool load_png_raw(png_structp png, DecodedImageC* image, int mipmap_mode, int transparency_mode,
                  uint32_t* palette_entries, int32_t* colour_type_out, int32_t* file_bytes_per_pixel,
                  int32_t* decoded_bytes_per_pixel, const PngDecodeStateC* again, PngDecodeStateC* used)
{
    PngLoaderStateC& state = png_loader_state();
    png_infop info = png_create_info_struct(png);
    png_infop end_info = png_create_info_struct(png);
    // Written after setjmp and freed after the jump: volatile, so the jump sees their last values.
    uint8_t* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    uint8_t* volatile palette = nullptr;
    if (!info || !end_info) {
        png_destroy_read_struct(&png, info ? &info : nullptr, end_info ? &end_info : nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        std::free(pixels);
        std::free(rows);
        std::free(palette);
        png_destroy_read_struct(&png, &info, &end_info);
        return false;
    }

    png_set_sig_bytes(png, 8);
    // libpng buffers most ancillary chunks whole, by the length the file claims (up to gigabytes in a
    // damaged file), before it finds the data missing. The texture reads none of these, only gAMA and
    // tRNS; skipped, they are passed over in small steps. Unknown chunks are skipped too.
    static const png_byte kUnusedChunks[] =
        "bKGD\0cHRM\0eXIf\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0"
        "sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";
    static_assert(sizeof kUnusedChunks == 17 * 5, "seventeen chunk names of four letters and a zero");
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks, 17);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bit_depth = 0, colour_type = 0;
    png_get_IHDR(png, info, &width, &height, &bit_depth, &colour_type, nullptr, nullptr, nullptr);
    image->width = width;
    image->height = height;
    image->bit_depth = bit_depth;
    *file_bytes_per_pixel = static_cast<int32_t>(png_get_rowbytes(png, info) / width);

    decide_texture_limits(state);

    if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if ((colour_type & PNG_COLOR_MASK_ALPHA) && transparency_mode != -2) {
        png_set_strip_alpha(png);
        colour_type &= ~PNG_COLOR_MASK_ALPHA;
    }
    const bool keeps_indices = colour_type == PNG_COLOR_TYPE_PALETTE && state.paletted_support == 1 &&
                               mipmap_mode >= 0 && transparency_mode == -1;
    if (colour_type == PNG_COLOR_TYPE_PALETTE && !keeps_indices) {
        png_set_expand(png);
        // "No alpha" drops the alpha a tRNS chunk would bring, as it drops an RGBA file's.
        if (transparency_mode == -1) png_set_strip_alpha(png);
    }
    // Every upload takes bytes of 8-bit samples: one index, or one byte per channel.
    if (keeps_indices && bit_depth < 8) png_set_packing(png);
    if (bit_depth == 16) png_set_strip_16(png);
    png_set_interlace_handling(png);

    double file_gamma = 0;
    if (!png_get_gAMA(png, info, &file_gamma)) file_gamma = 1 / 2.2;
    used->screen_gamma = again ? again->screen_gamma : screen_gamma_for_decode(state);
    used->orientation = again ? again->orientation : state.orientation;
    png_set_gamma(png, used->screen_gamma, file_gamma);

    png_read_update_info(png, info);
    const size_t row_bytes = png_get_rowbytes(png, info);
    *decoded_bytes_per_pixel = static_cast<int32_t>(row_bytes / width);

    pixels = static_cast<uint8_t*>(std::malloc(row_bytes * height));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!pixels || !rows) png_error(png, "out of memory");
    for (png_uint_32 i = 0; i < height; ++i) {
        const png_uint_32 row = used->orientation == 1 ? height - 1 - i : i;
        rows[i] = pixels + row * row_bytes;
    }
    png_read_image(png, rows);
    std::free(rows);
    rows = nullptr;

    *palette_entries = 0;
    if (colour_type == PNG_COLOR_TYPE_PALETTE) {
        png_colorp entries = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &entries, &count) && count > 0) {
            palette = static_cast<uint8_t*>(std::malloc(3 * static_cast<size_t>(count)));
            if (!palette) png_error(png, "out of memory");
            for (int e = 0; e < count; ++e) {
                palette[3 * e] = entries[e].red;
                palette[3 * e + 1] = entries[e].green;
                palette[3 * e + 2] = entries[e].blue;
            }
            *palette_entries = static_cast<uint32_t>(count);
        }
    }
    const bool has_alpha = (colour_type & PNG_COLOR_MASK_ALPHA) != 0;
    if (has_alpha) {
        image->components = colour_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 4;
        image->alpha_bits = 8;
    } else {
        image->components =
            colour_type == PNG_COLOR_TYPE_PALETTE || colour_type == PNG_COLOR_TYPE_GRAY ? 1 : 3;
        image->alpha_bits = 0;
    }

    png_read_end(png, end_info);
    png_destroy_read_struct(&png, &info, &end_info);
    image->pixels = pixels;
    image->palette = palette;
    *colour_type_out = colour_type;
    return true;
}

}  // namespace

void release_decoded(DecodedImageC* image)
{
    std::free(image->pixels);
    std::free(image->palette);
    image->pixels = nullptr;
    image->palette = nullptr;
}

bool decode_png_bytes(const uint8_t* bytes, uint32_t count, int mipmap_mode, int transparency_mode,
                      PngDecodeResultC* out, const PngDecodeStateC* again)
{
    if (!bytes || count == 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    ReadCursorC cursor{bytes, bytes + count};
    png_set_read_fn(png, &cursor, png_memory_read);

    PngDecodeResultC result;
    if (!load_png_raw(png, &result.image, mipmap_mode, transparency_mode, &result.palette_entries,
                      &result.colour_type, &result.file_bytes_per_pixel, &result.pixel_bytes, again,
                      &result.state))
        return false;

    DecodedImageC& image = result.image;
    result.original_width = image.width;
    result.original_height = image.height;
    const int width = safe_size(static_cast<int>(image.width));
    const int height = safe_size(static_cast<int>(image.height));
    if (static_cast<uint32_t>(width) != image.width || static_cast<uint32_t>(height) != image.height) {
        uint8_t* resized = static_cast<uint8_t*>(
            std::malloc(static_cast<size_t>(width) * height * static_cast<size_t>(result.pixel_bytes)));
        if (!resized) {
            release_decoded(&image);
            return false;
        }
        resize_nearest(result.pixel_bytes, image.pixels, static_cast<int>(image.width),
                       static_cast<int>(image.height), resized, width, height);
        std::free(image.pixels);
        image.pixels = resized;
        image.width = static_cast<uint32_t>(width);
        image.height = static_cast<uint32_t>(height);
    }
    *out = result;
    return true;
}

int safe_size(int n)
{
    const int limit = png_loader_state().max_texture_size;
    if (limit < n) return limit;
    for (int i = 0; i <= 23; ++i)
        if ((1 << i) >= n) return 1 << i;
    return limit;
}

void resize_nearest(int bytes_per_pixel, const uint8_t* source, int source_width, int source_height,
                    uint8_t* destination, int destination_width, int destination_height)
{
    const float yscale = static_cast<float>(static_cast<double>(source_height) / destination_height);
    const float xscale = static_cast<float>(static_cast<double>(source_width) / destination_width);
    const size_t pixel = static_cast<size_t>(bytes_per_pixel);
    for (int y = 0; y < destination_height; ++y) {
        int sy = static_cast<int>(y * yscale);
        // The float scale may round up by a hair: never a row past the last.
        if (sy >= source_height) sy = source_height - 1;
        const uint8_t* source_row = source + static_cast<size_t>(sy) * source_width * pixel;
        uint8_t* out = destination + static_cast<size_t>(y) * destination_width * pixel;
        for (int x = 0; x < destination_width; ++x) {
            int sx = static_cast<int>(x * xscale);
            if (sx >= source_width) sx = source_width - 1;
            std::memcpy(out + x * pixel, source_row + static_cast<size_t>(sx) * pixel, pixel);
        }
    }
}

bool half_size(int components, int width, int height, const uint8_t* source, uint8_t* destination, bool box)
{
    const size_t c = static_cast<size_t>(components);
    if (width > 1 && height > 1) {
        const size_t row = static_cast<size_t>(width) * c;
        for (int y = 0; y < height / 2; ++y) {
            const uint8_t* top = source + 2 * static_cast<size_t>(y) * row;
            const uint8_t* bottom = top + row;
            for (int x = 0; x < width / 2; ++x) {
                uint8_t* out = destination + (static_cast<size_t>(y) * (width / 2) + x) * c;
                const size_t at = 2 * static_cast<size_t>(x) * c;
                for (size_t k = 0; k < c; ++k)
                    out[k] =
                        box ? static_cast<uint8_t>(
                                  (top[at + k] + top[at + c + k] + bottom[at + k] + bottom[at + c + k]) >> 2)
                            : top[at + k];
            }
        }
        return true;
    }
    if ((width > 1 && height == 1) || (width == 1 && height > 1)) {
        // A row or a column: neighbouring pixels lie next to each other in memory either way.
        const int pairs = (width > 1 ? width : height) / 2;
        for (int p = 0; p < pairs; ++p) {
            const uint8_t* a = source + 2 * static_cast<size_t>(p) * c;
            uint8_t* out = destination + static_cast<size_t>(p) * c;
            for (size_t k = 0; k < c; ++k) out[k] = box ? static_cast<uint8_t>((a[k] + a[c + k]) >> 1) : a[k];
        }
        return true;
    }
    return false;
}

uint8_t alpha_from_color(int mode, uint8_t r, uint8_t g, uint8_t b, const uint8_t stencil[3])
{
    const int s = r + g + b;
    const int q = r * r + g * g + b * b;
    auto cap = [](int value) { return static_cast<uint8_t>(value < 255 ? value : 255); };
    switch (mode) {
    case 0:
        return r == stencil[0] && g == stencil[1] && b == stencil[2] ? 0 : 255;
    case 1:
        return cap(s);
    case 2:
        return cap(s / 2);
    case 3:
        return static_cast<uint8_t>(s / 3);
    case 4:
        return cap(q);
    case 5:
        return cap(q / 2);
    case 6:
        return cap(q / 3);
    case 7:
        return cap(q / 4);
    case 8:
        return cap(static_cast<int>(std::sqrt(static_cast<double>(q))));
    default:
        return 255;
    }
}
