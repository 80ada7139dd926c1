// Writes the chunk fuzz target's seeds: the chunk levels of a few images (RGB, palette with
// transparency, grey with alpha, 16-bit, interlaced) as the image's save lays them out.
//   make_png_chunk_seeds OUT_DIR

#include "fuzz/fuzz_files.h"
#include "kit/tests/chunk_bytes.h"
#include "plugins/png/tests/png_test_files.h"

namespace {

using chunk_test::Layout;

// Lays out one seed as three chunks in order: the name string, the settings record starting with
// the mipmap and transparency bytes, and the stored bytes preceded by their count.
Layout image_level(const png_test::PngSpecC& spec, int mipmap, int transparency)
{
    const png_test::Bytes stored = png_test::stored_part(png_test::encode_png(spec));
    Layout settings;
    settings.u8(uint8_t(mipmap)).u8(uint8_t(transparency)).u32(0).u32(0x3FF00000).u8(1).u8(0).u8(0).u8(0);
    settings.u32(0).i32(spec.colour_type).u8(3).u32(uint32_t(spec.width)).u32(uint32_t(spec.height));
    Layout bytes;
    // The 32-bit count comes before the bytes it counts, so stored.size() must fit in 32 bits.
    bytes.u32(uint32_t(stored.size()));
    bytes.data.insert(bytes.data.end(), stored.begin(), stored.end());
    return Layout()
        .chunk(0x1000, 1, Layout().str("seed.png"))
        .chunk(0x2000, 1, settings)
        .chunk(0x3000, 1, bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    // With no output folder the exit status is 2; a failed write gives 1.
    if (argc < 2) return 2;
    png_test::PngSpecC rgb;
    rgb.width = 5;
    rgb.height = 3;
    // Three bytes per 8-bit RGB pixel: 5 x 3 x 3 = 45 bytes, each 90.
    rgb.rows = png_test::Bytes(5 * 3 * 3, 90);
    png_test::PngSpecC palette;
    palette.width = 4;
    palette.colour_type = 3;
    palette.bit_depth = 2;
    palette.palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    palette.transparency = {0, 128};
    // At 2 bits per index, a 4-pixel row fits in one byte: 0x1B is 00 01 10 11, which are indices
    // 0 to 3 of the four palette entries.
    palette.rows = {0x1B};
    png_test::PngSpecC grey_alpha;
    grey_alpha.width = 2;
    grey_alpha.colour_type = 4;
    grey_alpha.rows = {1, 2, 3, 4};
    png_test::PngSpecC deep = rgb;
    deep.bit_depth = 16;
    // Sixteen-bit samples double the RGB bytes: 5 x 3 x 6 = 90.
    deep.rows = png_test::Bytes(5 * 3 * 6, 7);
    png_test::PngSpecC interlaced = rgb;
    interlaced.interlaced = true;
    // Each seed gets its own mipmap and transparency pair; the palette seed's 0 and -1 are the
    // pair under which the decode may keep palette indices.
    const struct {
        const char* name;
        Layout level;
    } seeds[] = {
        {"rgb", image_level(rgb, 0, -2)},
        {"palette", image_level(palette, 0, -1)},
        {"grey_alpha", image_level(grey_alpha, -1, 4)},
        {"deep", image_level(deep, -2, 0)},
        {"interlaced", image_level(interlaced, 3, 8)},
    };
    // The first failing write stops the loop.
    for (const auto& seed : seeds)
        if (!write_seed_file(argv[1], seed.name, seed.level.data)) return 1;
    return 0;
}
