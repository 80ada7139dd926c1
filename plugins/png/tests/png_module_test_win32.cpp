// The png module under Wine: its exports and resources, its images bound on the real driver's context,
// and the import's dialogs driven through their controls.
#include <windows.h>
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialog_answerer_win32.h"
#include "host/chunk_memory_writer.h"
#include "host/scratch_file.h"
#include "host/player_objects.h"
#include "kit/contracts/device_list.h"
#include "kit/contracts/graphics_device.h"
#include "kit/module_exports.h"
#include "plugins/png/png_class_ids.h"
#include "plugins/png/png_import.h"
#include "png_test_files.h"
#include "tests/support/module_entry_points_win32.h"

namespace {

using png_test::Bytes;
using png_test::PngSpecC;

// Turns a Unix path into a Windows one by putting the drive letter in front and flipping every
// forward slash, so "/srv/data" becomes "Z:\srv\data".
std::string windows_path(const char* unix_path)
{
    // Wine's drive Z: is the Unix root.
    std::string path = std::string("Z:") + unix_path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// A 2x2 8-bit RGB image (the spec's default colour type and depth) whose 12 bytes are two rows of
// two pixels: red, green on top, then blue, white.
PngSpecC rgb_2x2()
{
    PngSpecC s;
    s.width = s.height = 2;
    s.rows = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    return s;
}

// The settings record of an image's save (chunk 0x2000's 31 bytes), empty when there is none.
Bytes settings_record(EditObjectI* image)
{
    // The save is written to memory and its bytes are read back once the writer is closed.
    ChunkMemoryWriterC writer;
    writer.open(nullptr, "", 0);
    image->save(&writer);
    writer.close();
    const std::vector<unsigned char>& all = writer.bytes();
    // Walks top-level chunks one after another: each has a 12-byte header with the id at offset 0
    // and, at offset 8, a size that counts the header. The wanted chunk is therefore 43 bytes
    // long, and its body runs from offset 12 to offset 43.
    for (size_t at = 0; at + 12 <= all.size();) {
        uint32_t id, size;
        std::memcpy(&id, &all[at], 4);
        std::memcpy(&size, &all[at + 8], 4);
        if (id == 0x2000 && size == 12 + 31)
            return Bytes(all.begin() + long(at) + 12, all.begin() + long(at) + 43);
        // A size under 12 would leave the cursor where it is (a size of 0 would loop forever), so
        // the walk stops there.
        if (size < 12) break;
        at += size;
    }
    return {};
}

// Each case loads the png module and the OpenGL driver from the data folder and writes the 2x2
// picture to a scratch folder. The device list is built before SetUp runs and is handed to the
// images the cases initialize.
class PngModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null value deletes the variable, so each case starts without these, whatever the
        // launching environment set.
        for (const char* name : {"VELMORIX_CAPTURE", "VELMORIX_FRAMES", "VELMORIX_TRACE", "VIEWING_GAMMA"})
            SetEnvironmentVariableA(name, nullptr);
        // Loaded once for the program and never freed, so objects may outlive a case.
        const std::string data = windows_path(VELMORIX_DATA_DIR);
        module_ = LoadLibraryA((data + "\\png.kvl").c_str());
        driver_ = LoadLibraryA((data + "\\opengl_driver.kvl").c_str());
        // A fatal failure in SetUp makes gtest skip the case's body, so no test runs on a null
        // module.
        ASSERT_NE(module_, nullptr);
        ASSERT_NE(driver_, nullptr);
        picture_ = folder_.file("picture.png");
        ASSERT_TRUE(png_test::write_file(picture_, png_test::encode_png(rgb_2x2())));
    }

    // Looks the class up by its id in the given module. Returns null when the module has no such
    // class, otherwise a new object from the class's own create().
    RootObjectI* create(HMODULE module, const ClassUidC& uid)
    {
        PluginClass::ClassDescC* desc = find_module_class(module, uid);
        return desc ? desc->create() : nullptr;
    }

    std::unique_ptr<DeviceListC> devices_ = make_device_list();
    HMODULE module_ = nullptr;
    HMODULE driver_ = nullptr;
    ScratchFolderC folder_{"png_module"};
    std::string picture_;
};

TEST_F(PngModuleTest, RegistersItsOneClassWithTheFourExportsAndCarriesHelpAndLogo)
{
    PluginClass::ClassDescC* desc = find_module_class(module_, kPngImportUid);
    ASSERT_NE(desc, nullptr);
    EXPECT_STREQ(desc->get_name(), "PNG Image");
    EXPECT_EQ(desc->get_class_family().value, 0x2000001u);
    // Every export naming must resolve to the same single class. Index 1 is past the one entry and
    // -1 is before it, so both must give null.
    for (int n = 0; n < kExportNamingCount; ++n) {
        const ModuleEntryPointsC exports = resolve_entry_points(module_, n);
        ASSERT_TRUE(exports.complete()) << "export set " << n;
        EXPECT_EQ(exports.get_classdesc_count(), 1);
        EXPECT_EQ(exports.get_classdesc(0), desc);
        EXPECT_EQ(exports.get_classdesc(1), nullptr);
        EXPECT_EQ(exports.get_classdesc(-1), nullptr);
        EXPECT_EQ(exports.get_api_version(), 6);
        EXPECT_NE(std::strstr(exports.get_dll_name(), "png"), nullptr);
    }

    const std::string help = desc->get_help_path();
    ASSERT_EQ(help.rfind("res://", 0), 0u);
    HRSRC page = FindResourceA(module_, help.substr(6).c_str(), MAKEINTRESOURCEA(23));
    ASSERT_NE(page, nullptr);
    // The string is built with the resource's own size, because a resource's bytes carry no
    // terminating zero.
    const std::string html(static_cast<const char*>(LockResource(LoadResource(module_, page))),
                           SizeofResource(module_, page));
    for (const char* word :
         {"no mipmaps", "simple mipmaps", "build mipmaps", "8 mipmaps", "use alpha from PNG", "stencil",
          "sqrt(r*r+g*g+b*b)", "Stencil color", "Gamma correction", "Orientation", "ROVALOGO.GIF"})
        EXPECT_NE(html.find(word), std::string::npos) << word;
    HRSRC logo = FindResourceA(module_, "ROVALOGO.GIF", "IMG");
    ASSERT_NE(logo, nullptr);
    // "GIF89a" is the six-byte signature at the start of a GIF file.
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(module_, logo)), "GIF89a", 6), 0);
}

// An image made by the module, imported with its settings dialog confirmed, then bound as the scene
// module binds it, on the driver's own context.
TEST_F(PngModuleTest, ModuleImageBindsOnTheDriversContext)
{
    auto* device = static_cast<GraphicsDeviceI*>(create(driver_, kOpenGLDeviceUid));
    ASSERT_NE(device, nullptr);
    devices_->add(device);
    // The gl queries below read whichever context is current, so they depend on this init leaving
    // the driver's context current.
    ASSERT_TRUE(
        device->init(GetModuleHandleA(nullptr), nullptr, 1, kDeviceModeWindowed, 64, 64, 32, nullptr));
    auto* image = static_cast<ImportableImageI*>(create(module_, kPngImportUid));
    ASSERT_NE(image, nullptr);
    {
        // The answerer lives only around load_file, the one call here that shows the settings
        // dialog. finish() must report that single answer.
        DialogAnswererC answer({{"PNG Settings [", [](HWND d) { click_text(d, "OK"); }}});
        ASSERT_TRUE(image->load_file(picture_.c_str(), nullptr));
        EXPECT_EQ(answer.finish(), 1);
    }
    EXPECT_EQ(image->get_texture_width(), 2);
    image->initialize(1, devices_.get(), nullptr);
    image->bind_texture(device, 0x28);
    EXPECT_EQ(image->get_pixels(), nullptr);
    // Reads back what the bind left on the current context: the bound texture name, its minifying
    // filter, its S wrap and the width of level 0.
    GLint name = 0, filter = 0, wrap = 0, width = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_NE(name, 0);
    EXPECT_EQ(filter, GL_LINEAR);
    EXPECT_EQ(wrap, GL_REPEAT);
    EXPECT_EQ(width, 2);
    // Decoded at the import with the module's initial row order (file order): red, green come first.
    unsigned char rgba[16] = {};
    // 16 bytes hold 2x2 pixels of 4 bytes each. Alignment 1 makes the read assume no padding at
    // the end of a row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The first 8 bytes are the top row: red, then green, both with alpha 255 because the source
    // has no alpha.
    EXPECT_EQ(Bytes(rgba, rgba + 8), (Bytes{255, 0, 0, 255, 0, 255, 0, 255}));
    release_object(image);
}

// Uses the import class directly. A path that does not exist brings up the "Invalid path" dialog.
// Cancelling it fails the load but keeps the requested name.
TEST(PngImportDialogs, InvalidPathCancelledEndsTheImport)
{
    PNGImportC image;
    DialogAnswererC answer({{"Invalid path", [](HWND d) {
                                 EXPECT_NE(child_with_text(d, "File not found on specified path."), nullptr);
                                 EXPECT_NE(child_with_text(d, "Browse"), nullptr);
                                 click_text(d, "Cancel");
                             }}});
    EXPECT_FALSE(image.load_file("Z:\\no\\such\\picture.png", nullptr));
    EXPECT_EQ(answer.finish(), 1);
    EXPECT_STREQ(image.get_file_name(), "Z:\\no\\such\\picture.png");
    EXPECT_FALSE(image.is_loaded());
}

// Three dialogs in order: "Invalid path" answered with Browse, the open dialog given the real
// file, then the settings dialog confirmed. The image ends up named after the file that was
// browsed to.
TEST(PngImportDialogs, BrowseFindsTheFileThroughTheOpenDialog)
{
    const ScratchFolderC folder("png_browse");
    const std::string picture = folder.file("found.png");
    ASSERT_TRUE(png_test::write_file(picture, png_test::encode_png(rgb_2x2())));
    PNGImportC image;
    DialogAnswererC answer({
        {"Invalid path", [](HWND d) { click_text(d, "Browse"); }},
        {"Open",
         [&](HWND d) {
             // The file name box: an edit inside combo box 0x47C, or edit 0x480 in older layouts.
             HWND name = GetDlgItem(d, 0x47C);
             if (!name) name = GetDlgItem(d, 0x480);
             SetWindowTextA(name, picture.c_str());
             // Posted rather than sent, so the dialog handles the OK in its own message loop after
             // this callback returns.
             PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
         }},
        {"PNG Settings [", [](HWND d) { click_text(d, "OK"); }},
    });
    // missing.png is never written; the load succeeds only because Browse supplies found.png.
    EXPECT_TRUE(image.load_file(folder.file("missing.png").c_str(), nullptr));
    EXPECT_EQ(answer.finish(), 3);
    EXPECT_STREQ(image.get_file_name(), picture.c_str());
    EXPECT_TRUE(image.is_loaded());
}

TEST(PngImportDialogs, SettingsPreselectRememberedOrOwnModesAndWriteBackTheFields)
{
    const ScratchFolderC folder("png_settings");
    const std::string picture = folder.file("settings.png");
    ASSERT_TRUE(png_test::write_file(picture, png_test::encode_png(rgb_2x2())));

    // A new image: "no mipmaps" and "use alpha from PNG"; choose "build mipmaps" and "stencil", type into
    // the fields and pick "Swapped".
    PNGImportC first;
    {
        DialogAnswererC answer({{"PNG Settings [", [](HWND d) {
                                     EXPECT_TRUE(is_checked(d, "no mipmaps"));
                                     EXPECT_TRUE(is_checked(d, "use alpha from PNG"));
                                     EXPECT_FALSE(is_checked(d, "build mipmaps"));
                                     EXPECT_FALSE(is_checked(d, "no alpha"));
                                     click_text(d, "build mipmaps");
                                     click_text(d, "stencil");
                                     // The first Edit receives 12 and the fourth 2.50; the first
                                     // ComboBox is set to entry 0.
                                     SetWindowTextA(child_of_class(d, "Edit", 0), "12");
                                     SetWindowTextA(child_of_class(d, "Edit", 3), "2.50");
                                     SendMessageA(child_of_class(d, "ComboBox", 0), CB_SETCURSEL, 0, 0);
                                     click_text(d, "OK");
                                 }}});
        ASSERT_TRUE(first.load_file(picture.c_str(), nullptr));
        ASSERT_EQ(answer.finish(), 1);
        // The dialog title carries the full path of the file in brackets.
        EXPECT_EQ(answer.titles()[0], "PNG Settings [" + picture + "]");
    }
    EXPECT_EQ(first.mipmap_mode(), -1);
    EXPECT_EQ(first.transparency_mode(), 0);
    const std::string info = first.get_info();
    // get_info is compared only from its first '|' onward.
    EXPECT_EQ(info.substr(info.find('|')), "| 2x2 M:BUILD T:STENCIL");
    const Bytes record = settings_record(&first);
    ASSERT_EQ(record.size(), 31u);
    double gamma;
    // The gamma double starts at byte 2, which is not aligned for a double, so it is copied out
    // with memcpy rather than read in place.
    std::memcpy(&gamma, &record[2], 8);
    // Bytes 0 and 1 match the modes checked above stored as single bytes: -1 becomes 0xFF and 0
    // stays 0. The 12 typed into the first field shows up in byte 11.
    EXPECT_EQ(record[0], 0xFF);
    EXPECT_EQ(record[1], 0);
    EXPECT_DOUBLE_EQ(gamma, 2.5);
    EXPECT_EQ(record[10], 0);
    EXPECT_EQ(record[11], 12);

    // The next new image starts from the remembered choices; "Cancel" leaves it not loaded.
    PNGImportC second;
    {
        DialogAnswererC answer({{"PNG Settings [", [](HWND d) {
                                     EXPECT_TRUE(is_checked(d, "build mipmaps"));
                                     EXPECT_TRUE(is_checked(d, "stencil"));
                                     EXPECT_FALSE(is_checked(d, "no mipmaps"));
                                     click_text(d, "Cancel");
                                 }}});
        EXPECT_FALSE(second.load_file(picture.c_str(), nullptr));
        EXPECT_EQ(answer.finish(), 1);
    }
    EXPECT_FALSE(second.is_loaded());
    // The file's bytes are kept even though the cancel leaves the image not loaded.
    EXPECT_GT(second.stored_byte_count(), 0u);
    // Cancelled: the image keeps its own (default) modes.
    EXPECT_EQ(second.mipmap_mode(), 0);
    EXPECT_EQ(second.transparency_mode(), -2);

    // An image loaded before shows its own modes; "simple mipmaps" stores -2.
    first.set_modes(3, 3);
    {
        DialogAnswererC answer({{"PNG Settings [", [](HWND d) {
                                     EXPECT_TRUE(is_checked(d, "3 mipmaps"));
                                     EXPECT_TRUE(is_checked(d, "(r+g+b)/3"));
                                     EXPECT_FALSE(is_checked(d, "build mipmaps"));
                                     click_text(d, "simple mipmaps");
                                     click_text(d, "OK");
                                 }}});
        ASSERT_TRUE(first.load_file(picture.c_str(), nullptr));
        EXPECT_EQ(answer.finish(), 1);
    }
    EXPECT_EQ(first.mipmap_mode(), -2);
    EXPECT_EQ(first.transparency_mode(), 3);
    EXPECT_NE(std::string(first.get_info()).find("M:SIMPLE T:BLEND3"), std::string::npos);
}

}  // namespace
