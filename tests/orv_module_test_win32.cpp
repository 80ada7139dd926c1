// The scene module under Wine: orv.kvl's exports and resources, the reload question as the real layout
// dialog, and the builder importing a scene unattended for a document the player then plays.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kit/float_param.h"
#include "kit/module_exports.h"
#include "host/scratch_file.h"
#include "player/tests/tools/child_program.h"
#include "player/tests/tools/ui_session.h"
#include "plugins/orv/import/scene_importer.h"
#include "plugins/orv/import/scene_module_state.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"
#include "plugins/orv/import/tools/scene_text_writer.h"
#include "plugins/png/tests/dialog_answerer_win32.h"
#include "tests/support/module_entry_points_win32.h"

namespace {

// Reads the whole file in binary, so CR LF pairs come back unchanged.
std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next step. Binary mode keeps the LF or CR LF form the test chose.
    std::ofstream(path, std::ios::binary) << text;
}

void write_wav(const std::string& path)
{
    // One second of 16-bit mono audio at 22050 Hz: 22050 frames × 2 bytes = 44100 data bytes.
    const uint32_t rate = 22050, frames = rate, data_bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size is 36 + 44100. Then come the fmt chunk size 16, PCM format 1, 1 channel, the
    // rate, a byte rate of 44100, block align 2, 16 bits, and the data size. The integers are
    // written in host byte order.
    out.write("RIFF", 4), u32(36 + data_bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(data_bytes);
    const std::string silence(data_bytes, '\0');
    out.write(silence.data(), data_bytes);
}

TEST(OrvModule, ExportsAndResources)
{
    HMODULE module = LoadLibraryA(wine_path(VELMORIX_ORV_KVL).c_str());
    ASSERT_TRUE(module);
    // All entry points must resolve before any of them is called.
    const ModuleEntryPointsC exports = resolve_entry_points(module, kDecoratedExportNames);
    ASSERT_TRUE(exports.complete());
    EXPECT_EQ(exports.get_classdesc_count(), 2);
    EXPECT_EQ(exports.get_api_version(), 6);
    EXPECT_STREQ(exports.get_dll_name(), "orv.dll - 3D scene");
    ASSERT_TRUE(exports.get_classdesc(0) && exports.get_classdesc(1));
    EXPECT_STREQ(exports.get_classdesc(0)->get_name(), "ORV Player");
    EXPECT_STREQ(exports.get_classdesc(1)->get_name(), "ORV 3D Scene");
    // Indices past the two descriptors, and negative ones, give null.
    EXPECT_EQ(exports.get_classdesc(2), nullptr);
    EXPECT_EQ(exports.get_classdesc(-1), nullptr);
    // The first descriptor must be able to create its object; it is released again right away.
    RootObjectI* effect = exports.get_classdesc(0)->create();
    EXPECT_TRUE(effect) << "the effect descriptor creates the scene player";
    release_object(effect);

    struct Row {
        const char* name;
        LPCSTR type;
        const char* starts_with;
        size_t start_size;
    };
    // The prefix length is given explicitly because one prefix holds zero bytes, so its length
    // cannot be taken from the string.
    const Row rows[] = {
        {"ORVHELP.HTML", MAKEINTRESOURCEA(23), "<!DOCTYPE html>", 15},
        {"ENGINEHELP.HTML", MAKEINTRESOURCEA(23), "\xFF\xFE<\0!\0D\0", 8},
        {"ROVALOGO.GIF", "IMG", "GIF89a", 6},
    };
    for (const Row& row : rows) {
        HRSRC found = FindResourceA(module, row.name, row.type);
        ASSERT_TRUE(found) << row.name;
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
        // A resource must be strictly longer than its checked prefix.
        ASSERT_TRUE(bytes && SizeofResource(module, found) > row.start_size) << row.name;
        EXPECT_EQ(std::string(bytes, row.start_size), std::string(row.starts_with, row.start_size))
            << row.name;
    }
    FreeLibrary(module);
}

// One object with a single custom attribute "level"; std::to_string(1) writes "1.000000".
std::string scene_with_level(float level)
{
    return scene_test::filled(R"(*GEOMOBJECT {
	*NODE_NAME "A"
	*CUSTOM_ATTRIBUTES {
		*CA_NAME "level" {
			*CA_VALUE <level>
		}
	}
}
)",
                              {{"level", std::to_string(level)}});
}

// Reads the first custom attribute of the first top node as a float parameter.
float level_of(SceneImporterC& importer)
{
    float value = -1;
    static_cast<FloatParamC*>(importer.get_top_node(0)->get_custom_attribute(0))->get_value(0, &value);
    return value;
}

TEST(OrvModule, ReloadQuestionIsTheLayoutDialog)
{
    scene_test::ModuleStateGuardC state;
    const ScratchFolderC folder("orv_reload");
    const std::string path = folder.path() + "\\scene.orv";
    write_text(path, scene_test::crlf(scene_with_level(1)));
    SceneImporterC importer;
    // The first load is not a reload, so no dialog is expected and no answerer is running.
    ASSERT_TRUE(importer.load_file(path.c_str(), nullptr));
    // Rewriting the file with a new level makes the next load a reload, which asks the question.
    write_text(path, scene_test::crlf(scene_with_level(2)));
    {
        // The answerer handles the window with this title: it checks the texts, checks that the
        // box starts unticked, then answers Yes.
        DialogAnswererC answerer(
            {{"Custom attributes setup", [](HWND dialog) {
                  EXPECT_TRUE(child_with_text(dialog, "You are about to reload scene."));
                  EXPECT_TRUE(child_with_text(
                      dialog, "Do you want to reload also custom attributes tracks from ORV file ?"));
                  EXPECT_FALSE(is_checked(dialog, "Do not ask next time"));
                  click_text(dialog, "Yes");
              }}});
        ASSERT_TRUE(importer.load_file(path.c_str(), nullptr));
        // The dialog came up and was answered once.
        EXPECT_EQ(answerer.finish(), 1);
    }
    // Yes reloads the attributes, so the level becomes 2, and no answer is remembered, so
    // reload_answer stays -1.
    EXPECT_FLOAT_EQ(level_of(importer), 2.0f);
    EXPECT_EQ(reload_answer, -1);
    write_text(path, scene_test::crlf(scene_with_level(3)));
    {
        // The box is ticked before No, so this answer is remembered.
        DialogAnswererC answerer({{"Custom attributes setup", [](HWND dialog) {
                                       click_text(dialog, "Do not ask next time");
                                       click_text(dialog, "No");
                                   }}});
        ASSERT_TRUE(importer.load_file(path.c_str(), nullptr));
        EXPECT_EQ(answerer.finish(), 1);
    }
    // No keeps the earlier level of 2 rather than the file's 3, and the remembered answer is 2.
    EXPECT_FLOAT_EQ(level_of(importer), 2.0f);
    EXPECT_EQ(reload_answer, 2);
    // Remembered: no question any more.
    write_text(path, scene_test::crlf(scene_with_level(4)));
    // The remembered No applies without a dialog, so level 4 in the file is ignored.
    ASSERT_TRUE(importer.load_file(path.c_str(), nullptr));
    EXPECT_FLOAT_EQ(level_of(importer), 2.0f);
}

TEST(OrvModule, BuilderImportsScenesUnattendedForThePlayer)
{
    const ScratchFolderC folder("orv_demo");
    const std::string root = folder.path();
    // Builds a demo folder: the player and its libraries at the root, and the driver and scene
    // modules in data, where --plugins data points.
    CreateDirectoryA((root + "\\data").c_str(), nullptr);
    CreateDirectoryA((root + "\\scenes").c_str(), nullptr);
    CopyFileA(wine_path(VELMORIX_PLAYER_EXE).c_str(), (root + "\\player.exe").c_str(), FALSE);
    CopyFileA(wine_path(VELMORIX_FMOD_DLL).c_str(), (root + "\\fmod.dll").c_str(), FALSE);
    CopyFileA(wine_path(VELMORIX_DRIVER_KVL).c_str(), (root + "\\data\\opengl_driver.kvl").c_str(), FALSE);
    CopyFileA(wine_path(VELMORIX_ORV_KVL).c_str(), (root + "\\data\\orv.kvl").c_str(), FALSE);
    // A scene in LF form with custom attributes (the warning box comes up and is answered), its map missing.
    scene_text::OptionsC options;
    options.lf = true;
    options.grid = 2;
    write_text(root + "\\scenes\\scene.orv", scene_text::scene_text(options));
    write_wav(root + "\\data\\tune.wav");
    // The description imports the scene as @s and sets the "Attributes" parameter of the effect on
    // layer "Scene" to it.
    write_text(root + "\\demo.txt",
               "scene \"orv\" length 256\nmusic \"data/tune.wav\"\ndevice \"OpenGL Device Driver\"\n"
               "file s \"scenes\\scene.orv\"\nlayer \"Scene\"\neffect \"ORV Player\"\nspan 0 256\n"
               "set \"Attributes\" \"Scene\" @s\n");
    const std::string output = root + "\\builder.txt";
    // The builder runs in the demo folder, and its output goes to builder.txt, which is shown if
    // it exits non-zero.
    ASSERT_EQ(run_program("\"" + wine_path(VELMORIX_BUILDER_EXE) +
                              "\" --accept-dialogs --plugins data --out data\\data01.dat demo.txt",
                          root, output),
              0)
        << read_text(output);
    const std::string printed = read_text(output);
    // The import line gives the scene's counts as the builder read them.
    EXPECT_NE(printed.find("imported @s \"scenes\\scene.orv\": 3 meshes, 1 cameras, 1 materials, 1 lights"),
              std::string::npos)
        << printed;
    // The relative map name is tried as given, then joined to the scene's folder "scenes\".
    EXPECT_NE(printed.find("tried \"maps/rock.png\", \"scenes\\maps/rock.png\""), std::string::npos)
        << printed;

    const ScopedEnvC step("VELMORIX_CLOCK_STEP", "125");
    const UiSessionResultC played =
        run_ui_session("\"" + root + "\\player.exe\"", root.c_str(), StartChoice::kWindowed, 60);
    EXPECT_FALSE(played.timed_out);
    EXPECT_EQ(played.exit_code, 0);
    // Any message box during play counts as a failure.
    for (const std::string& box : played.boxes) ADD_FAILURE() << "box: " << box;
}

}  // namespace
