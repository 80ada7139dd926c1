// The builder and the player under Wine with the png module: a description that imports a PNG is built
// unattended (--accept-dialogs), the builder names what the file became, and the player reads the
// document; damaged image bytes in it end the run with the Load Error box.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/scratch_file.h"
#include "player/tests/tools/child_program.h"
#include "player/tests/tools/ui_session.h"
#include "plugins/png/tests/png_test_files.h"

namespace {

using png_test::Bytes;
using png_test::PngSpecC;

std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_wav(const std::string& path)
{
    const uint32_t rate = 22050, frames = rate, data_bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + data_bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(data_bytes);
    const std::vector<char> silence(data_bytes, 0);
    out.write(silence.data(), data_bytes);
}

TEST(PngBuilderAndPlayer, BuilderImportsUnattendedAndThePlayerLoadsTheDocument)
{
    const ScratchFolderC demo("png_demo");
    const std::string root = demo.path();
    CreateDirectoryA((root + "\\data").c_str(), nullptr);
    CopyFileA(wine_path(VELMORIX_PLAYER_EXE).c_str(), (root + "\\player.exe").c_str(), FALSE);
    CopyFileA(wine_path(VELMORIX_FMOD_DLL).c_str(), (root + "\\fmod.dll").c_str(), FALSE);
    CopyFileA(wine_path(VELMORIX_DRIVER_KVL).c_str(), (root + "\\data\\opengl_driver.kvl").c_str(), FALSE);
    CopyFileA(wine_path(VELMORIX_PNG_KVL).c_str(), (root + "\\data\\png.kvl").c_str(), FALSE);
    write_wav(root + "\\data\\tune.wav");
    PngSpecC s;
    s.width = 300;
    s.height = 200;
    // The pixel bytes cycle through 0 to 250 instead of wrapping at 256.
    for (int i = 0; i < 300 * 200 * 3; ++i) s.rows.push_back(uint8_t(i % 251));
    const Bytes file = png_test::encode_png(s);
    ASSERT_TRUE(png_test::write_file(root + "\\picture.png", file));
    // The description has one file entry, named @img, for the PNG.
    std::ofstream(root + "\\demo.txt")
        << "scene \"png\" length 256\nmusic \"data/tune.wav\"\ndevice \"OpenGL Device Driver\"\n"
           "file img \"picture.png\"\n";

    const std::string output = root + "\\builder.txt";
    ASSERT_EQ(run_program("\"" + wine_path(VELMORIX_BUILDER_EXE) +
                              "\" --accept-dialogs --plugins data --out data\\data01.dat demo.txt",
                          root, output),
              0)
        << read_text(output);
    // No context in the builder: the texture size is capped at 256.
    const std::string line = "imported @img \"picture.png\": RGB 300x200x24 (" +
                             std::to_string((file.size() - 8) >> 10) + "kB) | 256x256 M:NO T:ALPHA";
    EXPECT_NE(read_text(output).find(line), std::string::npos) << read_text(output);

    const ScopedEnvC step("VELMORIX_CLOCK_STEP", "125");
    UiSessionResultC played =
        run_ui_session("\"" + root + "\\player.exe\"", root.c_str(), StartChoice::kWindowed, 60);
    EXPECT_FALSE(played.timed_out);
    EXPECT_EQ(played.exit_code, 0);
    // A clean run shows no box; otherwise the first one is printed.
    EXPECT_TRUE(played.boxes.empty()) << (played.boxes.empty() ? "" : played.boxes[0]);

    // The image's bytes damaged inside the document: the player refuses it with its Load Error box.
    Bytes document = png_test::read_file(root + "\\data\\data01.dat");
    const Bytes stored = png_test::stored_part(file);
    // The image is found in the built document by the first 16 bytes of its stored part.
    const auto at = std::search(document.begin(), document.end(), stored.begin(), stored.begin() + 16);
    ASSERT_NE(at, document.end());
    // Flips one bit halfway through the stored part, inside the image's bytes.
    at[long(stored.size() / 2)] ^= 0x20;
    ASSERT_TRUE(png_test::write_file(root + "\\data\\data01.dat", document));
    // The same player runs again on the damaged document.
    played = run_ui_session("\"" + root + "\\player.exe\"", root.c_str(), StartChoice::kWindowed, 60);
    EXPECT_FALSE(played.timed_out);
    EXPECT_NE(played.exit_code, 0);
    ASSERT_EQ(played.boxes.size(), 1u);
    // rfind with position 0 only matches at the start, so this checks that the box begins with
    // that text.
    EXPECT_EQ(played.boxes[0].rfind("Load Error|Loading file failed.", 0), 0u) << played.boxes[0];
}

}  // namespace
