// Documents holding PNG images, built by the document builder and read by the player: the images come
// back decoded and sized, and damaged image bytes end the load with the player's Load Error box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/builder/document_builder.h"
#include "host/scratch_file.h"
#include "kit/contracts/file_handle.h"
#include "kit/contracts/image_importable.h"
#include "player/class_registry.h"
#include "player/file_handle_list.h"
#include "player/message_box.h"
#include "player/player.h"
#include "plugins/png/png_import_desc.h"
#include "plugins/png/tests/png_test_files.h"

namespace {

using png_test::Bytes;

// Every message box the player would show is recorded here as "caption|text" through the sink.
std::vector<std::string> g_boxes;
void record_box(const char* caption, const char* text)
{
    g_boxes.push_back(std::string(caption) + "|" + text);
}

TEST(PngDocument, PlayerReadsDocumentImagesAndRefusesDamagedOnesWithALoadError)
{
    unsetenv("VIEWING_GAMMA");
    png_test::LoaderStateScopeC state(512);
    ScratchFileC file_("png_document_rgb");
    png_test::PngSpecC s;
    s.width = 300;
    s.height = 200;
    // 300 × 200 RGB pixels, 3 bytes each; the values wrap at 256.
    for (int i = 0; i < 300 * 200 * 3; ++i) s.rows.push_back(uint8_t(i));
    ASSERT_TRUE(png_test::write_file(file_.path(), png_test::encode_png(s)));
    // The builder picks the class by the file's extension.
    const ScratchFolderC folder("png_document_image");
    const std::string picture = folder.file("picture.png");
    // The PNG is copied to a name ending in .png so the builder picks the png importer.
    ASSERT_TRUE(png_test::write_file(picture, png_test::read_file(file_.path())));
    ClassRegistryC registry;
    registry.register_internal(&g_png_import_desc);
    ScratchFileC document("png_document");
    {
        DocumentBuilderC builder(&registry);
        ASSERT_TRUE(builder.build("file img \"" + picture + "\"\n")) << builder.error();
        ASSERT_TRUE(builder.write(document.path()));
    }
    g_boxes.clear();
    set_message_box_sink(record_box);
    {
        PlayerC player;
        player.registry().register_internal(&g_png_import_desc);
        player.init_player(nullptr, false);
        EXPECT_EQ(player.load_document(document.path()), 0);
        ASSERT_EQ(player.file_list()->get_count(), 1);
        ImportableImageI* image =
            static_cast<ImportableImageI*>(player.file_list()->get_handle(0)->get_importable());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->get_original_width(), 300);
        // The original width stays 300, and the texture width comes out as 512.
        EXPECT_EQ(image->get_texture_width(), 512);
    }
    // Bytes of the PNG flipped inside the document: the image does not decode, the document fails.
    const Bytes whole = png_test::read_file(document.path());
    const Bytes stored = png_test::stored_part(png_test::read_file(file_.path()));
    // at of 0 stands for "not found", so the assert below fails if the first 16 bytes of the
    // stored part never appear in the document.
    size_t at = 0;
    for (size_t i = 0; i + stored.size() <= whole.size() && !at; ++i)
        if (std::equal(stored.begin(), stored.begin() + 16, whole.begin() + long(i))) at = i;
    ASSERT_NE(at, 0u);
    // One bit is flipped near the start, in the middle, and 5 bytes before the end of the stored
    // part, each on a fresh copy of the document.
    for (size_t offset : {size_t(20), stored.size() / 2, stored.size() - 5}) {
        Bytes damaged = whole;
        damaged[at + offset] ^= 0x10;
        ASSERT_TRUE(png_test::write_file(document.path(), damaged));
        g_boxes.clear();
        PlayerC player;
        player.registry().register_internal(&g_png_import_desc);
        player.init_player(nullptr, false);
        EXPECT_NE(player.load_document(document.path()), 0) << offset;
        const bool shown = std::any_of(g_boxes.begin(), g_boxes.end(), [](const std::string& box) {
            // The first 30 characters are exactly "Load Error|Loading file failed".
            return box.compare(0, 30, "Load Error|Loading file failed") == 0;
        });
        EXPECT_TRUE(shown) << offset;
    }
    // The sink is cleared so later tests do not write into g_boxes.
    set_message_box_sink(nullptr);
}

}  // namespace
