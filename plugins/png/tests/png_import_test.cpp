// The image importable without a context: the descriptor, the import from a file (the native build
// answers the settings dialog with its pre-selection), the remembered modes, the chunks and their
// damaged forms, snapshots and the info text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/scratch_file.h"
#include "kit/tests/chunk_bytes.h"
#include "plugins/png/png_class_ids.h"
#include "plugins/png/png_import.h"
#include "plugins/png/png_import_desc.h"
#include "png_test_files.h"

namespace {

using chunk_test::Layout;
using png_test::Bytes;
using png_test::PngSpecC;

Bytes rgb_file(int width, int height)
{
    PngSpecC s;
    s.width = width;
    s.height = height;
    // i wraps at 256, so the 300×200 file holds a repeating ramp of byte values.
    for (int i = 0; i < width * height * 3; ++i) s.rows.push_back(uint8_t(i));
    return png_test::encode_png(s);
}

// Ids of the chunks of one saved level, in order.
std::vector<uint32_t> chunk_ids(const chunk_test::Bytes& level)
{
    // Each chunk header holds its id at offset 0 and its total size, header included, at offset 8,
    // in native byte order. A size under 12 stops the walk, because adding it could never move
    // past the header.
    std::vector<uint32_t> ids;
    for (size_t at = 0; at + 12 <= level.size();) {
        uint32_t id, size;
        std::memcpy(&id, &level[at], 4);
        std::memcpy(&size, &level[at + 8], 4);
        ids.push_back(id);
        if (size < 12) break;
        at += size;
    }
    return ids;
}

class PngImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("VIEWING_GAMMA");
        // Each test starts from the same 300×200 RGB file in a scratch location.
        ASSERT_TRUE(png_test::write_file(file_.path(), rgb_file(300, 200)));
    }
    // With a 512 maximum, 300×200 becomes a 512×256 texture.
    png_test::LoaderStateScopeC state_{512};
    ScratchFileC file_{"png_import_rgb"};
};

TEST(PngDescriptor, AnswersWhatTheModuleRegisters)
{
    PNGImportDescC& d = g_png_import_desc;
    EXPECT_EQ(d.get_class_type(), 2);
    EXPECT_TRUE(d.get_class_uid() == ClassUidC(0x12C4AA04, 0xEA423B31));
    EXPECT_EQ(d.get_class_family().value, 0x2000001u);
    EXPECT_STREQ(d.get_name(), "PNG Image");
    EXPECT_STREQ(d.get_description(), "Importer for PNG images based on glPNG");
    EXPECT_STREQ(d.get_help_path(), "res://pnghelp.html");
    EXPECT_EQ(d.get_extension_count(), 1);
    EXPECT_STREQ(d.get_extension(0), "png");
    EXPECT_EQ(d.get_extension(1), nullptr);
    EXPECT_EQ(d.get_required_device_count(), 1);
    EXPECT_TRUE(*d.get_required_device_uid(0) == ClassUidC(0, 10000));
    // Past the last required device, the call returns a null id, not a null pointer.
    EXPECT_TRUE(d.get_required_device_uid(1)->is_null());
    // Module-held ids, not copies.
    EXPECT_EQ(d.get_required_device_uid(0), d.get_required_device_uid(0));

    RootObjectI* object = d.create();
    PNGImportC* image = static_cast<PNGImportC*>(object);
    EXPECT_STREQ(image->get_class_name(), "PNG Image");
    EXPECT_EQ(image->get_class_family().value, 0x2000001u);
    EXPECT_TRUE(image->get_default_effect_uid() == ClassUidC(0x18DA039D, 0xA74B471F));
    EXPECT_EQ(image->get_duration(nullptr), -1);
    EXPECT_EQ(image->get_first_frame(0), 0.0);
    EXPECT_EQ(image->get_last_frame(0), 0.0);
    EXPECT_STREQ(image->get_file_name(), "");
    // A freshly created image has loaded nothing, so its info text is the error text.
    EXPECT_STREQ(image->get_info(), "error loading file");
    EXPECT_EQ(image->get_object_count(), 0);
    release_object(object);
}

TEST_F(PngImport, ImportKeepsTheFileBytesAndDescribesTheImage)
{
    const Bytes file = png_test::read_file(file_.path());
    PNGImportC image;
    ASSERT_TRUE(image.load_file(file_.path(), nullptr));
    EXPECT_TRUE(image.is_loaded());
    EXPECT_STREQ(image.get_file_name(), file_.path());
    ASSERT_EQ(image.stored_byte_count(), file.size() - 8);
    EXPECT_EQ(Bytes(image.stored_bytes(), image.stored_bytes() + image.stored_byte_count()),
              png_test::stored_part(file));
    EXPECT_EQ(image.get_original_width(), 300);
    EXPECT_EQ(image.get_original_height(), 200);
    EXPECT_EQ(image.get_texture_width(), 512);
    EXPECT_EQ(image.get_bits_per_pixel(), 24);
    EXPECT_NE(image.get_pixels(), nullptr);
    // Sizes are in kB, the stored bytes shifted right by 10. M:NO T:ALPHA are the names of the
    // starting modes, mipmap 0 and transparency -2.
    const std::string want =
        "RGB 300x200x24 (" + std::to_string((file.size() - 8) >> 10) + "kB) | 512x256 M:NO T:ALPHA";
    EXPECT_EQ(image.get_info(), want);
}

TEST_F(PngImport, InfoTextNamesEveryModeAndPalettesLeaveOutTheBits)
{
    struct CaseC {
        int mipmap, transparency;
        const char* names;
    };
    // Mipmap -2 is SIMPLE, -1 is BUILD, and a positive number is printed as is. Transparency -1 is
    // SOLID, 0 is STENCIL, and n is BLENDn. Only the end of the text is compared.
    const CaseC cases[] = {{-2, -1, "M:SIMPLE T:SOLID"},
                           {-1, 0, "M:BUILD T:STENCIL"},
                           {3, 1, "M:3 T:BLEND1"},
                           {8, 8, "M:8 T:BLEND8"}};
    PNGImportC image;
    ASSERT_TRUE(image.load_file(file_.path(), nullptr));
    for (const CaseC& c : cases) {
        image.set_modes(c.mipmap, c.transparency);
        const std::string info = image.get_info();
        EXPECT_EQ(info.substr(info.size() - std::string(c.names).size()), c.names);
    }
    PngSpecC s;
    s.width = 4;
    s.height = 2;
    s.colour_type = 3;
    s.palette = {1, 2, 3, 4, 5, 6};
    s.rows = Bytes(8, 1);
    ScratchFileC palette_file("png_import_palette");
    ASSERT_TRUE(png_test::write_file(palette_file.path(), png_test::encode_png(s)));
    PNGImportC paletted;
    ASSERT_TRUE(paletted.load_file(palette_file.path(), nullptr));
    // A paletted image shows "PAL" and no bit count. Its 4×2 size already uses powers of two, and
    // its few bytes round down to 0 kB.
    EXPECT_STREQ(paletted.get_info(), "PAL 4x2 (0kB) | 4x2 M:NO T:ALPHA");
}

TEST_F(PngImport, RefusedFilesLeaveTheImageNotLoaded)
{
    PNGImportC missing;
    EXPECT_FALSE(missing.load_file("no_such_file.png", nullptr));
    // The name is kept even when the file cannot be opened.
    EXPECT_STREQ(missing.get_file_name(), "no_such_file.png");
    EXPECT_FALSE(missing.is_loaded());

    ScratchFileC text("png_import_text");
    ASSERT_TRUE(png_test::write_file(text.path(), Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'}));
    PNGImportC not_png;
    EXPECT_FALSE(not_png.load_file(text.path(), nullptr));
    EXPECT_EQ(not_png.stored_byte_count(), 0u);

    // A PNG that does not decode keeps its bytes; a save then has no 0x3000 chunk.
    Bytes cut = png_test::read_file(file_.path());
    cut.resize(cut.size() / 2);
    ScratchFileC damaged("png_import_cut");
    ASSERT_TRUE(png_test::write_file(damaged.path(), cut));
    PNGImportC broken;
    EXPECT_FALSE(broken.load_file(damaged.path(), nullptr));
    EXPECT_FALSE(broken.is_loaded());
    EXPECT_EQ(broken.stored_byte_count(), cut.size() - 8);
    const chunk_test::Bytes body = chunk_test::saved_body(broken);
    const std::vector<uint32_t> ids = chunk_ids(body);
    // The save writes the name and the settings, and no bytes chunk.
    EXPECT_EQ(ids, (std::vector<uint32_t>{0x1000, 0x2000}));
}

TEST_F(PngImport, DialogPreselectsRememberedModesForNewImagesAndOwnModesForLoadedOnes)
{
    // The remembered modes are held by the module, not by each image. A new image starts with
    // them, which is why this test puts them back at its end.
    PNGImportC first;
    ASSERT_TRUE(first.load_file(file_.path(), nullptr));
    EXPECT_EQ(first.mipmap_mode(), 0);
    EXPECT_EQ(first.transparency_mode(), -2);
    // Loaded before: its own modes stand, and the confirmed dialog remembers them.
    first.set_modes(-1, 0);
    ASSERT_TRUE(first.load_file(file_.path(), nullptr));
    EXPECT_EQ(first.mipmap_mode(), -1);
    PNGImportC second;
    ASSERT_TRUE(second.load_file(file_.path(), nullptr));
    EXPECT_EQ(second.mipmap_mode(), -1);
    EXPECT_EQ(second.transparency_mode(), 0);
    // Back to the module's initial choices for the tests after this one.
    second.set_modes(0, -2);
    ASSERT_TRUE(second.load_file(file_.path(), nullptr));
}

TEST_F(PngImport, EverySuiteImageImportsAndDamagedCopiesAreRefused)
{
    const std::vector<std::string> files = png_test::pngsuite_files();
    if (files.empty()) GTEST_SKIP() << "libpng's test images are not in the dependencies folder";
    ScratchFileC copy("png_import_suite");
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        PNGImportC image;
        EXPECT_TRUE(image.load_file(path.c_str(), nullptr));
        const Bytes whole = png_test::read_file(path);
        // Cut short before IEND, and the first byte of the image data flipped (its CRC fails).
        Bytes cut(whole.begin(), whole.end() - 12);
        Bytes flipped = whole;
        const char idat[] = "IDAT";
        const auto at = std::search(flipped.begin(), flipped.end(), idat, idat + 4);
        ASSERT_NE(at, flipped.end());
        // at points at the type. at[4] is the first data byte, and changing it makes the chunk's
        // CRC fail.
        at[4] ^= 0x01;
        for (const Bytes* damaged : {&cut, &flipped}) {
            ASSERT_TRUE(png_test::write_file(copy.path(), *damaged));
            PNGImportC bad;
            EXPECT_FALSE(bad.load_file(copy.path(), nullptr));
        }
    }
}

// --- chunks ---

TEST_F(PngImport, SaveWritesTheNameTheSettingsRecordAndTheBytes)
{
    PNGImportC image;
    ASSERT_TRUE(image.load_file(file_.path(), nullptr));
    image.set_modes(-1, 7);
    image.set_gamma(1.5);
    image.set_orientation(0);
    image.set_stencil(0x101, 2, 255);
    int code = -1;
    const chunk_test::Bytes body = chunk_test::saved_body(image, &code);
    EXPECT_EQ(code, 0);
    const Bytes stored = png_test::stored_part(png_test::read_file(file_.path()));
    uint64_t gamma_bits;
    const double gamma = 1.5;
    std::memcpy(&gamma_bits, &gamma, 8);
    Layout settings;
    // 0xFF is mipmap -1 in a byte, followed by transparency 7 and then the gamma's 8 bytes, low
    // word first. Next come orientation 0 and the bytes 1, 2 and 255; the set_stencil value 0x101
    // appears as 1.
    settings.u8(0xFF)
        .u8(7)
        .u32(uint32_t(gamma_bits))
        .u32(uint32_t(gamma_bits >> 32))
        .u8(0)
        .u8(1)
        .u8(2)
        .u8(255);
    settings.u32(0).i32(2).u8(3).u32(300).u32(200);
    // The total is 14 bytes of modes, gamma, orientation and stencil, plus 17 bytes of 4 + 4 + 1 +
    // 4 + 4.
    ASSERT_EQ(settings.data.size(), 31u);
    Layout bytes;
    bytes.u32(uint32_t(stored.size()));
    bytes.data.insert(bytes.data.end(), stored.begin(), stored.end());
    Layout want;
    // The body is three version-1 chunks: the file name, the settings record, and the byte count
    // followed by the stored bytes.
    want.chunk(0x1000, 1, Layout().str(file_.path())).chunk(0x2000, 1, settings).chunk(0x3000, 1, bytes);
    EXPECT_EQ(body, want.bytes());

    // Loaded back: the same image, decoded again.
    PNGImportC loaded;
    EXPECT_TRUE(chunk_ok(chunk_test::load_body(loaded, body)));
    EXPECT_TRUE(loaded.is_loaded());
    EXPECT_EQ(loaded.mipmap_mode(), -1);
    EXPECT_EQ(loaded.transparency_mode(), 7);
    EXPECT_STREQ(loaded.get_file_name(), file_.path());
    EXPECT_STREQ(loaded.get_info(), image.get_info());
    // Saving the loaded image again gives exactly the same body.
    EXPECT_EQ(chunk_test::saved_body(loaded), body);
}

TEST_F(PngImport, DamagedChunksFailTheLoad)
{
    PNGImportC image;
    ASSERT_TRUE(image.load_file(file_.path(), nullptr));
    const Bytes stored(image.stored_bytes(), image.stored_bytes() + image.stored_byte_count());
    // The record holds mipmap 0 and transparency 0xFE, which is -2 as a byte. The gamma's high
    // word 0x3FF00000 over a low word of 0 is the IEEE double 1.0.
    const Layout settings = Layout().chunk(0x2000, 1,
                                           Layout()
                                               .u8(0)
                                               .u8(0xFE)
                                               .u32(0)
                                               .u32(0x3FF00000)
                                               .u8(1)
                                               .u8(0)
                                               .u8(0)
                                               .u8(0)
                                               .u32(0)
                                               .i32(2)
                                               .u8(3)
                                               .u32(300)
                                               .u32(200));
    auto bytes_chunk = [&](uint32_t count, const Bytes& data) {
        Layout body;
        body.u32(count);
        body.data.insert(body.data.end(), data.begin(), data.end());
        return Layout().chunk(0x3000, 1, body);
    };
    Bytes damaged = stored;
    damaged[damaged.size() / 2] ^= 0x55;
    struct CaseC {
        const char* what;
        Layout level;
        int code;
    };
    // Code 6 covers bytes that are missing, of another version, or that do not decode. Code 5
    // covers a count or a record that runs past its chunk.
    const CaseC cases[] = {
        {"no bytes chunk", Layout(settings), 6},
        {"bytes of another version", Layout(settings).header(0x3000, 2, 16).u32(0), 6},
        {"damaged bytes", Layout(settings).append(bytes_chunk(uint32_t(damaged.size()), damaged)), 6},
        {"count past the chunk", Layout(settings).append(bytes_chunk(0xFFFFFFF0u, Bytes(16, 0))), 5},
        {"count one past the chunk",
         Layout(settings).append(bytes_chunk(uint32_t(stored.size() + 1), stored)), 5},
        {"settings cut short", Layout().chunk(0x2000, 1, Layout().u8(0).u8(0)), 5},
    };
    for (const CaseC& c : cases) {
        PNGImportC loaded;
        EXPECT_EQ(chunk_test::load_body(loaded, c.level.bytes()), c.code) << c.what;
        EXPECT_FALSE(loaded.is_loaded()) << c.what;
    }
    // A bytes chunk too short for its own count (the count's bytes run past it): refused before any
    // allocation of that count.
    {
        const Layout level =
            Layout(settings).header(0x3000, 1, 14).u32(0xFFFFFF3Eu).append(Layout().u32(0).u32(0));
        png_test::AllocationWatchC watch;
        PNGImportC loaded;
        EXPECT_EQ(chunk_test::load_body(loaded, level.bytes()), 5);
        EXPECT_FALSE(loaded.is_loaded());
        // The 1 MiB limit is checked only where the watch can see allocations.
        if (png_test::AllocationWatchC::sees()) EXPECT_LT(watch.largest(), size_t(1) << 20);
    }
    // A second bytes chunk replaces the first (the sanitizer's leak check sees the first freed).
    PNGImportC twice;
    // The first bytes chunk holds only 4 bytes; the second replaces it with the full image.
    const Layout level = Layout(settings)
                             .append(bytes_chunk(4, Bytes{1, 2, 3, 4}))
                             .append(bytes_chunk(uint32_t(stored.size()), stored));
    EXPECT_TRUE(chunk_ok(chunk_test::load_body(twice, level.bytes())));
    EXPECT_TRUE(twice.is_loaded());
    EXPECT_EQ(twice.stored_byte_count(), stored.size());
    // The stored mode numbers keep their meaning: -2 is the upper-left chain.
    EXPECT_EQ(twice.transparency_mode(), -2);
}

TEST_F(PngImport, SnapshotSharesTheBuffersAndFreesNone)
{
    // Made with new, because release_object frees it at the end.
    PNGImportC* image = new PNGImportC();
    ASSERT_TRUE(image->load_file(file_.path(), nullptr));
    EditObjectI* shot = image->snapshot();
    PNGImportC* snapshot = static_cast<PNGImportC*>(shot);
    // Equal pointers show the snapshot uses the image's buffers. Reading the image after the
    // snapshot is released shows that its release freed none of them.
    EXPECT_EQ(snapshot->stored_bytes(), image->stored_bytes());
    EXPECT_EQ(snapshot->get_pixels(), image->get_pixels());
    EXPECT_STREQ(snapshot->get_file_name(), image->get_file_name());
    EXPECT_EQ(snapshot->get_original_width(), 300);
    // Restore takes all but the loaded flag.
    EXPECT_FALSE(snapshot->is_loaded());
    release_object(shot);
    EXPECT_EQ(image->get_original_width(), 300);
    EXPECT_EQ(image->stored_bytes()[0], png_test::stored_part(png_test::read_file(file_.path()))[0]);
    // A duplicate is a new image with the defaults.
    EditObjectI* copy = image->duplicate();
    // The duplicate has loaded nothing, even though its source is loaded.
    EXPECT_FALSE(static_cast<PNGImportC*>(copy)->is_loaded());
    release_object(copy);
    release_object(image);
}

}  // namespace
