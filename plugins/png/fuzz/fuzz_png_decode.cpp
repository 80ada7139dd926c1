// libFuzzer target over the decode: the input is an image's stored bytes (a PNG file without its
// signature), decoded as a document load would, with and without the paletted path, in both row orders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "plugins/png/png_decode.h"
#include "plugins/png/png_loader_state.h"

namespace {

void no_color_table(unsigned, unsigned, int, unsigned, unsigned, const void*) {}

uint32_t big_endian(const uint8_t* at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

// Images past this many pixels would only measure how fast malloc refuses them.
constexpr uint64_t kMaxPixels = uint64_t(4) << 20;

void decode(const uint8_t* data, size_t size, int paletted, int orientation, int mipmap, int transparency)
{
    PngLoaderStateC& state = png_loader_state();
    state = PngLoaderStateC();
    state.max_texture_size = 256;
    state.paletted_support = paletted;
    state.color_table = paletted ? no_color_table : nullptr;
    state.orientation = orientation;
    PngDecodeResultC result;
    if (!decode_png_bytes(data, static_cast<uint32_t>(size), mipmap, transparency, &result)) return;
    // Every decoded byte is there and initialised (the sanitizers see a read past the block).
    const DecodedImageC& image = result.image;
    const size_t bytes = size_t(image.width) * image.height * size_t(result.pixel_bytes);
    unsigned sum = 0;
    for (size_t i = 0; i < bytes; ++i) sum += image.pixels[i];
    for (uint32_t i = 0; image.palette && i < 3 * result.palette_entries; ++i) sum += image.palette[i];
    if (sum == 0xFFFFFFFFu) std::abort();
    release_decoded(&result.image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 16 && uint64_t(big_endian(data + 8)) * big_endian(data + 12) > kMaxPixels) return 0;
    decode(data, size, 0, 0, 0, -2);
    decode(data, size, 1, 1, 2, -1);
    decode(data, size, 0, 1, -1, 4);
    return 0;
}
