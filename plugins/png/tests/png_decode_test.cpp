// The platform-free decode: libpng's test images, damaged files, the conversions that give every image
// 8-bit samples in its own layout, gamma, orientation, the power-of-two resize, the mipmap halving and
// the alpha formulas. No OpenGL context is current here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "plugins/png/png_decode.h"
#include "plugins/png/png_loader_state.h"
#include "png_test_files.h"

namespace {

using png_test::Bytes;
using png_test::PngSpecC;

// Decodes and keeps the result; releases it at the end of the test.
struct DecodedC {
    // Decodes only the stored part: the bytes an import keeps, eight fewer than the file. The
    // defaults, mipmap 0 and transparency -2, are the modes a new import starts with.
    PngDecodeResultC result;
    bool ok = false;
    DecodedC(const Bytes& file, int mipmap = 0, int transparency = -2)
    {
        const Bytes stored = png_test::stored_part(file);
        ok = decode_png_bytes(stored.data(), static_cast<uint32_t>(stored.size()), mipmap, transparency,
                              &result);
    }
    ~DecodedC() { release_decoded(&result.image); }
    Bytes pixels() const
    {
        // The product is taken in size_t. For example, 256 × 256 × 3 gives 196608 bytes.
        const size_t n = size_t(result.image.width) * result.image.height * result.pixel_bytes;
        // A failed decode yields an empty vector, so comparing it against expected pixels fails
        // instead of reading the result.
        return ok ? Bytes(result.image.pixels, result.image.pixels + n) : Bytes();
    }
};

class PngDecode : public ::testing::Test {
protected:
    // The variable is cleared both before and after each test, so a value set by one gamma test
    // cannot reach another.
    void SetUp() override { unsetenv("VIEWING_GAMMA"); }
    void TearDown() override { unsetenv("VIEWING_GAMMA"); }
    // The number is the maximum texture size. Images up to 256 on a side that already have
    // power-of-two sides keep their size.
    png_test::LoaderStateScopeC state_{256};
};

PngSpecC rgb(int width, int height, Bytes rows)
{
    PngSpecC s;
    s.width = width;
    s.height = height;
    s.rows = std::move(rows);
    return s;
}

// --- libpng's own test images ---

struct SuiteNameC {
    bool interlaced;
    bool transparent;
    int colour_type;
    int bit_depth;
};

// "basn3p08.png": colour type 3, depth 8; a leading "i" marks the interlaced copy; "ft" images other
// than "ftp0" carry transparency.
SuiteNameC parse_suite_name(const std::string& path)
{
    // Reads from the end of the name. For "basn3p08.png" (12 characters), name[4] is '3' and
    // substr(6, 2) is "08".
    std::string name = path.substr(path.rfind('/') + 1);
    SuiteNameC s{};
    s.interlaced = name[0] == 'i';
    // The leading 'i' is dropped so that the "ft" prefix test sees the plain name.
    if (s.interlaced) name = name.substr(1);
    s.transparent = name.compare(0, 2, "ft") == 0 && name.compare(0, 4, "ftp0") != 0;
    const size_t n = name.size();
    s.colour_type = name[n - 8] - '0';
    s.bit_depth = std::stoi(name.substr(n - 6, 2));
    return s;
}

TEST_F(PngDecode, EverySuiteImageDecodesToTheSizeAndLayoutItsNameStates)
{
    const std::vector<std::string> files = png_test::pngsuite_files();
    if (files.empty()) GTEST_SKIP() << "libpng's test images are not in the dependencies folder";
    EXPECT_GE(files.size(), 50u);
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const SuiteNameC name = parse_suite_name(path);
        DecodedC d(png_test::read_file(path));
        ASSERT_TRUE(d.ok);
        // Both tables are indexed by colour type; slots 1 and 5 are not PNG colour types.
        // file_bytes_per_pixel follows from them: type 2 at depth 16 gives 3 × 16 / 8 = 6, and
        // type 0 at depth 1 gives 0 by integer division.
        const int channels[7] = {1, 0, 3, 1, 2, 0, 4};
        // Grey becomes RGB, a palette expands to RGB (RGBA with transparency), alpha is kept.
        const int pixel_bytes[7] = {3, 0, 3, name.transparent ? 4 : 3, 4, 0, 4};
        // Every image here is 32×32. That is a power of two within the 256 limit, so no resize
        // happens.
        EXPECT_EQ(d.result.original_width, 32u);
        EXPECT_EQ(d.result.original_height, 32u);
        EXPECT_EQ(d.result.image.width, 32u);
        EXPECT_EQ(d.result.image.height, 32u);
        EXPECT_EQ(d.result.colour_type, name.colour_type);
        EXPECT_EQ(d.result.image.bit_depth, name.bit_depth);
        EXPECT_EQ(d.result.pixel_bytes, pixel_bytes[name.colour_type]);
        EXPECT_EQ(d.result.file_bytes_per_pixel, channels[name.colour_type] * name.bit_depth / 8);
        EXPECT_EQ(d.result.image.palette != nullptr, name.colour_type == 3);
        EXPECT_EQ(d.result.image.alpha_bits, name.colour_type == 4 || name.colour_type == 6 ? 8 : 0);
    }
}

// The file without its chunks of that type.
Bytes without_chunk(const Bytes& file, const char* type)
{
    // Keeps the first 8 bytes, then walks the chunks. Each chunk takes 12 bytes plus its
    // big-endian length (length, type, data, CRC). The end is clamped to the file size, so a
    // length that lies cannot read past it, and a tail shorter than 12 bytes is dropped.
    Bytes out(file.begin(), file.begin() + 8);
    for (size_t at = 8; at + 12 <= file.size();) {
        const size_t length =
            size_t(file[at]) << 24 | size_t(file[at + 1]) << 16 | size_t(file[at + 2]) << 8 | file[at + 3];
        const size_t end = std::min(file.size(), at + 12 + length);
        if (std::memcmp(&file[at + 4], type, 4) != 0)
            out.insert(out.end(), file.begin() + long(at), file.begin() + long(end));
        at = end;
    }
    return out;
}

TEST_F(PngDecode, InterlacedCopiesDecodeToTheSamePixels)
{
    const std::vector<std::string> files = png_test::pngsuite_files();
    int pairs = 0;
    for (const std::string& path : files) {
        const size_t slash = path.rfind('/');
        if (path[slash + 1] != 'i') continue;
        // For "…/interlaced/ibasn0g08.png", dropping the 'i' gives "…/interlaced/basn0g08.png".
        // Erasing the 11 characters of "/interlaced" then leaves "…/basn0g08.png".
        std::string plain = path.substr(0, slash + 1) + path.substr(slash + 2);
        const size_t sub = plain.find("/interlaced/");
        if (sub != std::string::npos) plain.erase(sub, 11);
        const Bytes plain_file = png_test::read_file(plain);
        if (plain_file.empty()) continue;
        SCOPED_TRACE(path);
        // Some copies lack the gAMA chunk of their plain image: compare both without it.
        DecodedC a(without_chunk(png_test::read_file(path), "gAMA")), b(without_chunk(plain_file, "gAMA"));
        ASSERT_TRUE(a.ok && b.ok);
        EXPECT_EQ(a.pixels(), b.pixels());
        ++pairs;
    }
    // The skip check comes after the loop. With no files the loop does nothing, and pairs stays 0.
    if (files.empty()) GTEST_SKIP() << "libpng's test images are not in the dependencies folder";
    EXPECT_GE(pairs, 20);
}

// --- damaged files ---

TEST_F(PngDecode, DamagedFilesAreRefusedWithoutReadingPastTheirBytes)
{
    Bytes rows;
    // i × 7 wraps modulo 256, so the rows vary without repeating a short pattern.
    for (int i = 0; i < 8 * 8 * 3; ++i) rows.push_back(uint8_t(i * 7));
    const Bytes good = png_test::encode_png(rgb(8, 8, rows));
    ASSERT_TRUE(DecodedC(good).ok);
    // The signature is 8 bytes, the length and type of IHDR add 8, and IHDR's data and CRC add 17,
    // so IDAT begins at 33. Byte 12 is the first type byte, 18 lies inside the width, and 45 is
    // the fifth data byte of IDAT. IEND is 12 bytes, so cut(n − 12) removes exactly it.
    const size_t n = good.size();
    // IHDR data starts at 16, IDAT's chunk at 33.
    struct CaseC {
        const char* what;
        Bytes file;
    };
    auto cut = [&](size_t length) { return Bytes(good.begin(), good.begin() + long(length)); };
    auto flipped = [&](size_t at) {
        Bytes b = good;
        b[at] ^= 0x40;
        return b;
    };
    const CaseC cases[] = {
        {"signature only", cut(8)},
        {"inside the IHDR chunk", cut(20)},
        {"after IHDR", cut(33)},
        {"inside the image data", cut(n / 2)},
        {"without IEND", cut(n - 12)},
        {"last CRC byte missing", cut(n - 1)},
        {"width byte flipped (CRC)", flipped(18)},
        {"image data byte flipped (CRC)", flipped(45)},
        {"IHDR type renamed", flipped(12)},
    };
    for (const CaseC& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of exactly the stored bytes on the heap, so reading one past them is caught.
        DecodedC d(c.file);
        EXPECT_FALSE(d.ok);
    }
    PngDecodeResultC out;
    // A null buffer of length zero is refused, not dereferenced.
    EXPECT_FALSE(decode_png_bytes(nullptr, 0, 0, -2, &out));
}

// libpng's own crash cases: files cut short after a chunk header that claims a gigabyte. Each is refused,
// and nothing is allocated by the length the file claims.
TEST_F(PngDecode, ChunksClaimingGigabytesAreRefusedWithoutAllocatingThem)
{
    const std::string suite = png_test::pngsuite_dir();
    if (suite.empty()) GTEST_SKIP() << "libpng's test images are not in the dependencies folder";
    if (!png_test::AllocationWatchC::sees())
        GTEST_SKIP() << "allocations are seen only under AddressSanitizer";
    const char* const names[] = {"bKGD_chunk",        "cHRM_chunk", "eXIf_chunk", "gAMA_chunk",
                                 "hIST_chunk",        "iCCP_chunk", "iTXt_chunk", "juNK_unsafe_to_copy",
                                 "juNk_safe_to_copy", "pCAL_chunk", "pHYs_chunk", "sCAL_chunk",
                                 "sPLT_chunk",        "sRGB_chunk", "sTER_chunk", "tEXt_chunk",
                                 "tIME_chunk",        "zTXt_chunk", "IDAT"};
    for (const char* name : names) {
        // The crash files live in a sibling folder of the test images.
        const Bytes file = png_test::read_file(suite + "/../testpngs/crashers/huge_" + name + ".png");
        ASSERT_FALSE(file.empty()) << name;
        png_test::AllocationWatchC watch;
        EXPECT_FALSE(DecodedC(file).ok) << name;
        // The watch sees only allocations made while it is in scope; the limit is 16 MiB, 16777216
        // bytes.
        EXPECT_LT(watch.largest(), size_t(16) << 20) << name;
    }
}

// The file with one more chunk right after IHDR.
Bytes with_chunk(const Bytes& file, const char* type, const Bytes& data)
{
    // Builds the chunk as a big-endian length, the type, the data, and a CRC over type and data
    // only. crc32(0, nullptr, 0) is zlib's initial value. Inserting at 33 assumes IHDR comes first
    // with its 13-byte data.
    Bytes chunk;
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(uint8_t(data.size() >> shift));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    const uLong crc = crc32(crc32(0, nullptr, 0), chunk.data() + 4, uInt(chunk.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(uint8_t(crc >> shift));
    Bytes out(file.begin(), file.begin() + 33);
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), file.begin() + 33, file.end());
    return out;
}

// The chunks the loader passes over change no pixel.
TEST_F(PngDecode, TextColourSpaceAndUnknownChunksChangeNoPixel)
{
    PngSpecC s = rgb(2, 1, {10, 128, 250, 1, 2, 3});
    const Bytes plain = png_test::encode_png(s);
    const Bytes want = DecodedC(plain).pixels();
    ASSERT_FALSE(want.empty());
    struct CaseC {
        const char* type;
        Bytes data;
    };
    // Each payload is well-formed for a 2×1 RGB image at depth 8. sBIT gives 8 for each of the
    // three channels, bKGD gives three 16-bit samples, and pHYs is its fixed 9 bytes.
    const CaseC cases[] = {{"tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'}},
                           {"sRGB", {0}},
                           {"pHYs", Bytes(9, 1)},
                           {"juNk", {1, 2, 3}},
                           {"sBIT", {8, 8, 8}},
                           {"bKGD", {0, 1, 0, 2, 0, 3}}};
    for (const CaseC& c : cases) {
        DecodedC d(with_chunk(plain, c.type, c.data));
        ASSERT_TRUE(d.ok) << c.type;
        EXPECT_EQ(d.pixels(), want) << c.type;
    }
}

// --- conversions ---

TEST_F(PngDecode, GreyBecomesRgbAndRowsKeepFileOrderWithOrientationZero)
{
    PngSpecC s;
    s.width = 2;
    s.height = 2;
    s.colour_type = 0;
    s.rows = {10, 200, 30, 40};
    DecodedC d(png_test::encode_png(s));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.result.colour_type, 0);
    EXPECT_EQ(d.result.image.components, 1);
    // One grey byte per pixel becomes three equal bytes, while image.components still reports the
    // file's single channel.
    EXPECT_EQ(d.pixels(), (Bytes{10, 10, 10, 200, 200, 200, 30, 30, 30, 40, 40, 40}));
}

TEST_F(PngDecode, OrientationOneStoresTheFirstFileRowLast)
{
    png_loader_state().orientation = 1;
    DecodedC d(png_test::encode_png(rgb(1, 2, {1, 2, 3, 4, 5, 6})));
    ASSERT_TRUE(d.ok);
    // File rows are (1, 2, 3) then (4, 5, 6), and the stored order is reversed.
    EXPECT_EQ(d.pixels(), (Bytes{4, 5, 6, 1, 2, 3}));
}

TEST_F(PngDecode, AlphaIsStrippedUnlessTheModeTakesItFromTheFile)
{
    PngSpecC s;
    s.width = 1;
    s.colour_type = 6;
    s.rows = {1, 2, 3, 4};
    const Bytes file = png_test::encode_png(s);
    struct CaseC {
        int transparency;
        int colour_type;
        Bytes pixels;
    };
    // Only -2 keeps the file's alpha and colour type 6. Every other mode strips alpha and reports
    // colour type 2.
    const CaseC cases[] = {{-2, 6, {1, 2, 3, 4}}, {-1, 2, {1, 2, 3}}, {0, 2, {1, 2, 3}}, {5, 2, {1, 2, 3}}};
    for (const CaseC& c : cases) {
        DecodedC d(file, 0, c.transparency);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.result.colour_type, c.colour_type) << c.transparency;
        EXPECT_EQ(d.pixels(), c.pixels) << c.transparency;
    }
    // Grey with alpha: GRAY+A keeps its colour type and uploads as RGBA.
    s.colour_type = 4;
    s.rows = {9, 99};
    DecodedC grey(png_test::encode_png(s));
    ASSERT_TRUE(grey.ok);
    EXPECT_EQ(grey.result.colour_type, 4);
    EXPECT_EQ(grey.result.image.components, 2);
    // Grey 9 is repeated into R, G and B, and alpha 99 is kept as the fourth byte.
    EXPECT_EQ(grey.pixels(), (Bytes{9, 9, 9, 99}));
}

TEST_F(PngDecode, SixteenBitSamplesKeepTheirHighByte)
{
    PngSpecC s = rgb(1, 1, {0x12, 0x34, 0xAB, 0xCD, 0xFE, 0x01});
    s.bit_depth = 16;
    DecodedC d(png_test::encode_png(s));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.result.file_bytes_per_pixel, 6);
    // Each 16-bit sample is stored big-endian, so 0x1234 keeps 0x12, 0xABCD keeps 0xAB and 0xFE01
    // keeps 0xFE. file_bytes_per_pixel stays at the file's 6.
    EXPECT_EQ(d.pixels(), (Bytes{0x12, 0xAB, 0xFE}));
}

TEST_F(PngDecode, PaletteWithTransparencyExpandsToRgba)
{
    PngSpecC s;
    s.width = 2;
    s.colour_type = 3;
    s.palette = {255, 0, 0, 0, 0, 255};
    s.transparency = {0};
    // tRNS lists one alpha, 0, for entry 0 (red). Entry 1 (blue) has none listed and comes out
    // opaque, so the pixels are red with alpha 0, then blue with alpha 255.
    s.rows = {0, 1};
    DecodedC d(png_test::encode_png(s));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.result.colour_type, 3);
    EXPECT_EQ(d.result.palette_entries, 2u);
    EXPECT_EQ(d.result.pixel_bytes, 4);
    EXPECT_EQ(d.pixels(), (Bytes{255, 0, 0, 0, 0, 0, 255, 255}));
    EXPECT_EQ(Bytes(d.result.image.palette, d.result.image.palette + 6), s.palette);
}

// Does nothing; it only fills the function pointer that the paletted path checks for.
void fake_color_table(unsigned, unsigned, int, unsigned, unsigned, const void*) {}

TEST_F(PngDecode, PalettedPathKeepsOneIndexBytePerPixel)
{
    png_loader_state().paletted_support = 1;
    png_loader_state().color_table = fake_color_table;
    PngSpecC s;
    s.width = 4;
    s.colour_type = 3;
    s.bit_depth = 4;
    s.palette = Bytes(16 * 3, 7);
    // At depth 4, two indices share a byte, high nibble first: 0x12 gives 1 and 2, and 0xF0 gives
    // 15 and 0.
    s.rows = {0x12, 0xF0};
    const Bytes file = png_test::encode_png(s);
    DecodedC indices(file, 0, -1);
    ASSERT_TRUE(indices.ok);
    EXPECT_EQ(indices.result.pixel_bytes, 1);
    EXPECT_EQ(indices.pixels(), (Bytes{1, 2, 15, 0}));
    // Any mode the paletted upload does not take expands the palette.
    DecodedC expanded(file, -1, -1);
    ASSERT_TRUE(expanded.ok);
    // With no tRNS, the expanded palette gives RGB, 3 bytes per pixel.
    EXPECT_EQ(expanded.result.pixel_bytes, 3);
}

// --- gamma ---

TEST_F(PngDecode, ViewingGammaSetsTheScreenGammaWhileNoImageGammaGoverns)
{
    PngSpecC s;
    s.colour_type = 0;
    s.rows = {128};
    const Bytes file = png_test::encode_png(s);
    // Screen 2.2 against file 1/2.2: no correction.
    EXPECT_EQ(DecodedC(file).pixels()[0], 128);
    // Screen 1.0 against file 1/2.2: 255 * (128/255)^2.2 = 55.98.
    setenv("VIEWING_GAMMA", "2.2", 1);
    EXPECT_EQ(DecodedC(file).pixels()[0], 56);
    // The screen gamma is 2.2 divided by the variable's value, so 2.2 gives 1.0.
    EXPECT_DOUBLE_EQ(png_loader_state().screen_gamma, 1.0);
    // An image's own gamma in force: the variable is not read.
    png_loader_state().explicit_gamma = 1;
    png_loader_state().screen_gamma = 2.2;
    EXPECT_EQ(DecodedC(file).pixels()[0], 128);
}

TEST_F(PngDecode, ViewingGammaThatIsNoPositiveNumberIsIgnored)
{
    PngSpecC s;
    s.colour_type = 0;
    s.rows = {128};
    const Bytes file = png_test::encode_png(s);
    // None of these is a positive finite number. Each leaves the screen gamma at its 2.2 default,
    // and the pixel unchanged.
    for (const char* text : {"abc", "0", "-1", "inf", "nan", ""}) {
        setenv("VIEWING_GAMMA", text, 1);
        DecodedC d(file);
        ASSERT_TRUE(d.ok) << text;
        EXPECT_EQ(d.pixels()[0], 128) << text;
        EXPECT_DOUBLE_EQ(png_loader_state().screen_gamma, 2.2) << text;
    }
}

TEST_F(PngDecode, ScreenGammaHandedToLibpngStaysInItsRange)
{
    PngSpecC s;
    s.colour_type = 0;
    s.rows = {128};
    const Bytes file = png_test::encode_png(s);
    // 2.2 / 0.001 = 2200 would be read as fixed point; 2.2 / 1e-300 overflows to a huge value.
    for (const char* text : {"0.001", "1e-300", "1e300"}) {
        setenv("VIEWING_GAMMA", text, 1);
        EXPECT_TRUE(DecodedC(file).ok) << text;
    }
    unsetenv("VIEWING_GAMMA");
    // Screen gammas set directly, whether huge, negative or zero, must still give a decode that
    // succeeds.
    for (double gamma : {1e9, -3.0, 0.0}) {
        png_loader_state().screen_gamma = gamma;
        EXPECT_TRUE(DecodedC(file).ok) << gamma;
    }
}

// --- resize ---

TEST(PngSafeSize, PowersOfTwoUpToTheMaximumTextureSize)
{
    png_test::LoaderStateScopeC state(1024);
    const int cases[][2] = {{300, 512}, {1024, 1024}, {2000, 1024}, {1, 1},
                            {0, 1},     {2, 2},       {3, 4},       {513, 1024}};
    // Gives the smallest power of two at or above the size, capped at the maximum: 300 → 512, 513
    // → 1024 and 2000 → 1024, while 0 gives 1.
    for (const auto& c : cases) EXPECT_EQ(safe_size(c[0]), c[1]) << c[0];
}

TEST_F(PngDecode, NearestResizeToPowersOfTwo)
{
    // 3x2 becomes 4x2: xscale 0.75 picks columns 0, 0, 1, 2.
    DecodedC d(png_test::encode_png(rgb(3, 2, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6})));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.result.image.width, 4u);
    EXPECT_EQ(d.result.image.height, 2u);
    EXPECT_EQ(d.result.original_width, 3u);
    // Each row repeats its first pixel, then takes the second and third, following the column
    // picks.
    const Bytes want = {1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 5, 6, 6, 6};
    EXPECT_EQ(d.pixels(), want);
}

TEST(PngResize, LargeImageWithoutContextBecomes256AndSoDoLaterOnes)
{
    // With a maximum of 0, the loader falls back to 256 and stores it. The second round therefore
    // sees 256 as already set.
    png_test::LoaderStateScopeC state(0);
    unsetenv("VIEWING_GAMMA");
    PngSpecC s;
    s.width = s.height = 512;
    s.colour_type = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) s.rows.push_back(uint8_t((x + y) & 0xFF));
    const Bytes file = png_test::encode_png(s);
    for (int round = 0; round < 2; ++round) {
        DecodedC d(file);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.result.image.width, 256u);
        EXPECT_EQ(d.result.image.height, 256u);
        EXPECT_EQ(png_loader_state().max_texture_size, 256);
        // Pixel (x, y) of the texture is file pixel (2x, 2y).
        const Bytes p = d.pixels();
        // Texture pixel (7, 10) is file pixel (14, 20), whose value is 34. Pixel (255, 255) maps
        // to (510, 510), and 1020 wraps to 252.
        EXPECT_EQ(p[(10 * 256 + 7) * 3], uint8_t(2 * 7 + 2 * 10));
        EXPECT_EQ(p[(255 * 256 + 255) * 3], uint8_t(510 + 510));
    }
}

// --- mipmap halving and alpha formulas ---

TEST(PngHalfSize, BlocksPairsAndTheEnd)
{
    // 2x2 RGB: box sums each byte of the four pixels and shifts by 2; without box the first pixel.
    const Bytes square = {10, 0, 255, 20, 1, 255, 30, 2, 255, 40, 3, 255};
    uint8_t out[4] = {};
    // The arguments are components, width, height, input, output, and whether to box-average.
    // Averaging gives (10 + 20 + 30 + 40) >> 2 = 25, (0 + 1 + 2 + 3) >> 2 = 1, and 4 × 255 >> 2 =
    // 255.
    ASSERT_TRUE(half_size(3, 2, 2, square.data(), out, true));
    EXPECT_EQ(Bytes(out, out + 3), (Bytes{25, 1, 255}));
    ASSERT_TRUE(half_size(3, 2, 2, square.data(), out, false));
    EXPECT_EQ(Bytes(out, out + 3), (Bytes{10, 0, 255}));
    // A row of four and a column of four: pairs averaged with (a + b) >> 1.
    const Bytes line = {1, 2, 10, 21};
    for (const auto& size : {std::pair<int, int>{4, 1}, std::pair<int, int>{1, 4}}) {
        ASSERT_TRUE(half_size(1, size.first, size.second, line.data(), out, true));
        // Averaging gives (1 + 2) >> 1 = 1 and (10 + 21) >> 1 = 15; without it, each pair keeps
        // its first value, 1 and 10. A row and a column give the same result.
        EXPECT_EQ(Bytes(out, out + 2), (Bytes{1, 15}));
        ASSERT_TRUE(half_size(1, size.first, size.second, line.data(), out, false));
        EXPECT_EQ(Bytes(out, out + 2), (Bytes{1, 10}));
    }
    // A 1×1 image has nothing to halve and is refused.
    EXPECT_FALSE(half_size(3, 1, 1, square.data(), out, true));
}

TEST(PngAlpha, FormulasOnKnownPixels)
{
    const uint8_t black[3] = {0, 0, 0};
    struct CaseC {
        int mode;
        uint8_t r, g, b;
        uint8_t alpha;
    };
    // Among the known results: mode 1 with (1, 2, 3) gives 6 and with three 100s is capped at 255.
    // Mode 8 with (3, 4, 0) gives 5. Mode 0 gives 0 for a pixel equal to the key colour and 255
    // for any other.
    const CaseC cases[] = {
        {1, 100, 100, 100, 255}, {2, 100, 100, 100, 150}, {3, 100, 100, 100, 100}, {4, 10, 10, 10, 255},
        {5, 10, 10, 10, 150},    {6, 10, 10, 10, 100},    {7, 10, 10, 10, 75},     {8, 3, 4, 0, 5},
        {8, 255, 255, 255, 255}, {3, 255, 255, 255, 255}, {1, 1, 2, 3, 6},         {0, 0, 0, 0, 0},
        {0, 1, 0, 0, 255},       {0, 255, 255, 255, 255},
    };
    for (const CaseC& c : cases)
        EXPECT_EQ(alpha_from_color(c.mode, c.r, c.g, c.b, black), c.alpha) << c.mode << " " << int(c.r);
    const uint8_t stencil[3] = {1, 2, 3};
    // Mode 0 compares against whatever key colour is passed: (1, 2, 3) matches this key, and black
    // does not.
    EXPECT_EQ(alpha_from_color(0, 1, 2, 3, stencil), 0);
    EXPECT_EQ(alpha_from_color(0, 0, 0, 0, stencil), 255);
}

}  // namespace
