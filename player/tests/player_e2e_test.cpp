// The real player under Wine: a demo folder is assembled for each case, its document written by the
// builder, and the player driven from outside through its start dialog and message boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/scratch_file.h"
#include "player/tests/tools/child_program.h"
#include "player/tests/tools/ui_session.h"
#include "tests/support/png_read.h"

namespace {

const std::string kPlayer = wine_path(VELMORIX_PLAYER_EXE);
const std::string kFmod = wine_path(VELMORIX_FMOD_DLL);
const std::string kProbeModule = wine_path(VELMORIX_PROBE_KVL);
const std::string kDriverModule = wine_path(VELMORIX_DRIVER_KVL);
const std::string kBuilder = wine_path(VELMORIX_BUILDER_EXE);
const std::string kPixelCopyModule = wine_path(VELMORIX_BLITFX_KVL);
const std::string kTuneMaker = wine_path(VELMORIX_TUNE_EXE);
const std::string kSampleFolder = wine_path(VELMORIX_SAMPLE_FOLDER);
const std::string kSceneModule = wine_path(VELMORIX_ORV_KVL);
const std::string kPngModule = wine_path(VELMORIX_PNG_KVL);
const std::string kMp3Music = wine_path(VELMORIX_MP3_MUSIC);

std::vector<std::string> read_lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void write_text(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A 16-bit mono tone of the given length.
void write_wav(const std::string& path, int milliseconds)
{
    const int rate = 22050;
    const int frames = rate * milliseconds / 1000;
    std::vector<int16_t> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate));
    const uint32_t data_bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + data_bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(data_bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), data_bytes);
}

// One demo folder, a scratch folder removed with everything in it at the end of the test: player.exe,
// fmod.dll and data/ with the chosen modules and the built document. The probe module logs to the
// folder's probe.log while the folder lives.
class DemoFolder {
public:
    explicit DemoFolder(const std::string& name, bool with_shipped_modules = false)
        : folder_(("e2e_" + name).c_str()), root_(folder_.path())
    {
        EXPECT_FALSE(root_.empty()) << "no scratch folder for the demo " << name;
        CreateDirectoryA((root_ + "\\data").c_str(), nullptr);
        CopyFileA(kPlayer.c_str(), (root_ + "\\player.exe").c_str(), FALSE);
        CopyFileA(kFmod.c_str(), (root_ + "\\fmod.dll").c_str(), FALSE);
        CopyFileA(kProbeModule.c_str(), (root_ + "\\data\\probe.kvl").c_str(), FALSE);
        if (with_shipped_modules) {
            CopyFileA(kDriverModule.c_str(), (root_ + "\\data\\opengl_driver.kvl").c_str(), FALSE);
            CopyFileA(kPixelCopyModule.c_str(), (root_ + "\\data\\blitfx.kvl").c_str(), FALSE);
            CopyFileA(kSceneModule.c_str(), (root_ + "\\data\\orv.kvl").c_str(), FALSE);
            CopyFileA(kPngModule.c_str(), (root_ + "\\data\\png.kvl").c_str(), FALSE);
        }
        log_ = root_ + "\\probe.log";
        probe_log_.reset(new ScopedEnvC("VELMORIX_PROBE_LOG", log_.c_str()));
    }

    // Writes data/data01.dat from the description; the builder runs in this folder.
    void build(const std::string& description)
    {
        write_text(root_ + "\\demo.txt", description);
        build_file();
    }
    // With accept_dialogs the importers' dialogs are answered with their default buttons.
    void build_file(bool accept_dialogs = false)
    {
        const std::string accept = accept_dialogs ? " --accept-dialogs" : "";
        const int code = run_program(
            "\"" + kBuilder + "\"" + accept + " --plugins data --out data\\data01.dat demo.txt", root_);
        ASSERT_EQ(code, 0) << "builder failed in " << root_;
        DeleteFileA(log_.c_str());
    }

    UiSessionResultC play(StartChoice start = StartChoice::kWindowed)
    {
        return run_ui_session("\"" + root_ + "\\player.exe\"", root_.c_str(), start, 60);
    }

    std::vector<std::string> log() const { return read_lines(log_); }
    const std::string& root() const { return root_; }
    std::string path(const char* name) const { return root_ + "\\" + name; }

private:
    ScratchFolderC folder_;
    std::string root_;
    std::string log_;
    // Declared last, so it goes first: the variable is back as it was before the folder is removed.
    std::unique_ptr<ScopedEnvC> probe_log_;
};

const char* kProbeScene = R"(
scene "probe" length 2048 bpm 120 beat 4
music "data/tune.wav"
device "Probe Device"
layer "L0"
  span 1000 0 1000
  effect "Probe Effect" "A"
    span 500 0 500
layer "L1"
  span 0 0 4096
  effect "Probe Effect" "B"
    span 0 0 4096
  effect "Probe Effect" "C"
    span 0 0 4096
)";

// The frames a run drew: each "begin_frame" starts one; the eval lines inside it.
std::vector<std::vector<std::string>> frames_of(const std::vector<std::string>& log)
{
    std::vector<std::vector<std::string>> frames;
    for (const std::string& line : log) {
        if (line == "begin_frame")
            frames.emplace_back();
        else if (!frames.empty() && line.rfind("eval ", 0) == 0)
            frames.back().push_back(line);
    }
    return frames;
}

TEST(PlayerEndToEnd, ExitAtTheStartDialogEndsWithZero)
{
    DemoFolder demo("exit");
    demo.build(kProbeScene);
    const UiSessionResultC result = demo.play(StartChoice::kExit);
    ASSERT_TRUE(result.started);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(result.boxes.empty());
    EXPECT_TRUE(demo.log().empty());
}

// The stepped clock gives 125 ms a frame: 256 ticks at 2048 ticks per second.
TEST(PlayerEndToEnd, FramesFollowTheMusicClockInDrawOrderUntilTheLength)
{
    DemoFolder demo("frames");
    demo.build(kProbeScene);
    write_wav(demo.path("data\\tune.wav"), 3000);
    ScopedEnvC step("VELMORIX_CLOCK_STEP", "125");
    const UiSessionResultC result = demo.play();
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(result.boxes.empty());

    const std::vector<std::string> log = demo.log();
    ASSERT_GE(log.size(), 4u);
    // Initialisation: the device, then effects layer by layer, first to last.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"device init id=123 mode=2 size=640x480", "init fx=A reason=1",
                                        "init fx=B reason=1", "init fx=C reason=1"}));
    const auto frames = frames_of(log);
    ASSERT_FALSE(frames.empty());
    std::vector<int> times;
    for (const auto& frame : frames) {
        ASSERT_GE(frame.size(), 2u);
        // Last layer first, last effect first.
        const int t = std::stoi(frame[0].substr(frame[0].find("t=") + 2));
        times.push_back(t);
        EXPECT_EQ(frame[0], "eval fx=C t=" + std::to_string(t));
        EXPECT_EQ(frame[1], "eval fx=B t=" + std::to_string(t));
        // A is on for demo times [1500, 2000) at local time t - 1500.
        if (t >= 1500 && t < 2000) {
            ASSERT_EQ(frame.size(), 3u) << t;
            EXPECT_EQ(frame[2], "eval fx=A t=" + std::to_string(t - 1500));
        } else {
            EXPECT_EQ(frame.size(), 2u) << t;
        }
    }
    // Every frame is on the 256-tick grid; the one at exactly the length is drawn and the next is not.
    for (int t : times) EXPECT_EQ(t % 256, 0) << t;
    EXPECT_EQ(times.back(), 2048);
}

// MP3 music as encoders write it (an ID3v2 tag, then the LAME header) is the clock too: 500 ms a frame is
// 1024 ticks, so the one-second scene draws three frames (on the counter it would draw hundreds).
TEST(PlayerEndToEnd, Mp3MusicIsTheClock)
{
    DemoFolder demo("mp3");
    std::string scene = kProbeScene;
    scene.replace(scene.find("data/tune.wav"), 13, "data/tune.mp3");
    demo.build(scene);
    ASSERT_TRUE(CopyFileA(kMp3Music.c_str(), demo.path("data\\tune.mp3").c_str(), FALSE));
    ScopedEnvC step("VELMORIX_CLOCK_STEP", "500");
    const UiSessionResultC result = demo.play();
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(result.boxes.empty());
    std::vector<std::string> first_evals;
    for (const auto& frame : frames_of(demo.log())) first_evals.push_back(frame.empty() ? "" : frame[0]);
    EXPECT_EQ(first_evals,
              (std::vector<std::string>{"eval fx=C t=0", "eval fx=C t=1024", "eval fx=C t=2048"}));
}

struct FailureCase {
    const char* name;
    const char* document;  // description for the builder; null: write `raw` as the document
    const char* raw;
    StartChoice start;
    const char* env_name;
    const char* env_value;
    bool remove_probe_module;  // after building
    int exit_code;
    std::vector<std::string> boxes;
};

TEST(PlayerEndToEnd, FailuresShowTheirBoxesAndExitCodes)
{
    const char* kNoDevice = "scene \"d\" length 256\n";
    const FailureCase cases[] = {
        {"missing",
         nullptr,
         nullptr,
         StartChoice::kWindowed,
         nullptr,
         nullptr,
         false,
         -1,
         {"Load Error|Cannot open file for input."}},
        {"signature",
         nullptr,
         "QUORR|VELMORIZ",
         StartChoice::kWindowed,
         nullptr,
         nullptr,
         false,
         -1,
         {"Load Error|File is in wrong format."}},
        {"importable",
         "file f \"x.probe\"\n",
         nullptr,
         StartChoice::kWindowed,
         nullptr,
         nullptr,
         true,
         -1,
         {"Load Error|Loading file failed.\n\nFollowing error occured:\n- Load File: Importable Probe File "
          "(0x00007e57, 0x00000002) cannot be created. Propably missing DLL.\n"}},
        {"init windowed",
         kProbeScene,
         nullptr,
         StartChoice::kWindowed,
         "VELMORIX_PROBE_DEVICE_FAIL",
         "1",
         false,
         -1,
         {"Error|Could not initialise graphics device (init windowed)."}},
        {"init fullscreen",
         kProbeScene,
         nullptr,
         StartChoice::kFullscreen,
         "VELMORIX_PROBE_DEVICE_FAIL",
         "1",
         false,
         -1,
         {"Error|Could not initialise graphics device (init fullscreen)."}},
        {"no device",
         kNoDevice,
         nullptr,
         StartChoice::kWindowed,
         nullptr,
         nullptr,
         false,
         -1,
         {"Load Error|No default device dirver."}},
    };
    for (const FailureCase& c : cases) {
        DemoFolder demo(std::string("failure_") + std::to_string(&c - cases));
        if (c.document) demo.build(c.document);
        if (c.raw) write_text(demo.path("data\\data01.dat"), c.raw);
        if (c.remove_probe_module) DeleteFileA(demo.path("data\\probe.kvl").c_str());
        write_wav(demo.path("data\\tune.wav"), 3000);
        ScopedEnvC env(c.env_name ? c.env_name : "VELMORIX_UNUSED", c.env_value);
        const UiSessionResultC result = demo.play(c.start);
        EXPECT_FALSE(result.timed_out) << c.name;
        EXPECT_EQ(result.exit_code, c.exit_code) << c.name;
        EXPECT_EQ(result.boxes, c.boxes) << c.name;
    }
}

// Wine's sound driver reads the server address from the environment of the Wine process itself, so
// this case runs only where the test program was started with no reachable sound server.
TEST(PlayerEndToEnd, NoSoundDeviceShowsTheFmodErrorAndPlaysSilently)
{
    if (!std::getenv("VELMORIX_E2E_NO_SOUND")) GTEST_SKIP() << "needs a run without a sound server";
    DemoFolder demo("nosound");
    demo.build(kProbeScene);
    write_wav(demo.path("data\\tune.wav"), 3000);
    const UiSessionResultC result = demo.play();
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.boxes, std::vector<std::string>{"FMOD Error|Error initializing output device."});
    EXPECT_FALSE(frames_of(demo.log()).empty());
}

TEST(PlayerEndToEnd, FullscreenChoiceAndEveryDeviceInitialised)
{
    DemoFolder demo("devices");
    demo.build(std::string(kProbeScene) + "device \"Probe Device\"\n");
    write_wav(demo.path("data\\tune.wav"), 3000);
    ScopedEnvC step("VELMORIX_CLOCK_STEP", "500");
    const UiSessionResultC result = demo.play(StartChoice::kFullscreen);
    EXPECT_EQ(result.exit_code, 0);
    const std::vector<std::string> log = demo.log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "device init id=123 mode=3 size=640x480");
    EXPECT_EQ(log[1], "device init id=123 mode=3 size=640x480");
}

// Settings of 0 or below: the window gets one pixel each way, a tempo of 0 plays at the default tempo,
// and the demo still ends at its length.
TEST(PlayerEndToEnd, ZeroAndNegativeSettingsNeitherCrashNorHang)
{
    DemoFolder demo("zero");
    demo.build(
        "scene \"z\" width 0 height -5 length 512 bpm 0 beat 0 divisor 0\ndevice \"Probe Device\"\n"
        "layer \"L\"\n span 0 0 4096\n effect \"Probe Effect\" \"Z\"\n span 0 0 4096\n");
    const UiSessionResultC result = demo.play();
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    const std::vector<std::string> log = demo.log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "device init id=123 mode=2 size=1x1");
    EXPECT_FALSE(frames_of(log).empty());
}

// On the real output device the demo clock is the stream's position: music of half a second stops
// the clock at about 1024 ticks, so a demo of 2048 never reaches its end (the counter would get there
// in one second) and is still running when the session gives up on it. The session's time covers the
// player's start too, which on a loaded machine alone can take several seconds under Wine: it is long
// enough that the stall, not the start, is what it sees.
TEST(PlayerEndToEnd, DemoTimeFollowsTheMusicAndStopsWithIt)
{
    DemoFolder demo("stall");
    demo.build(kProbeScene);
    write_wav(demo.path("data\\tune.wav"), 500);
    const UiSessionResultC result = run_ui_session("\"" + demo.path("player.exe") + "\"", demo.root().c_str(),
                                                   StartChoice::kWindowed, 15);
    EXPECT_TRUE(result.timed_out);
    const auto frames = frames_of(demo.log());
    ASSERT_FALSE(frames.empty());
    int last = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        // The session ends the player at its time limit, maybe inside a frame before any effect ran.
        if (frames[i].empty()) {
            EXPECT_EQ(i + 1, frames.size());
            continue;
        }
        const int t = std::stoi(frames[i][0].substr(frames[i][0].find("t=") + 2));
        EXPECT_GE(t, last);
        last = t;
    }
    EXPECT_GT(last, 512);
    EXPECT_LE(last, 1100);
}

// With no stream the demo runs on the counter: frames are drawn, times are not on the stepped grid.
TEST(PlayerEndToEnd, MissingMusicPlaysSilentlyOnTheCounter)
{
    DemoFolder demo("silent");
    demo.build(kProbeScene);
    ScopedEnvC step("VELMORIX_CLOCK_STEP", "125");
    const UiSessionResultC result = demo.play();
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(result.boxes.empty());
    EXPECT_FALSE(frames_of(demo.log()).empty());
}

// A stored name whose folder does not exist is opened by its bare name in the player's folder: the
// stepped stream clock then gives frames exactly on the 256-tick grid.
TEST(PlayerEndToEnd, MusicWithAMissingFolderIsFoundByItsBareName)
{
    DemoFolder demo("barename");
    std::string scene = kProbeScene;
    scene.replace(scene.find("data/tune.wav"), 13, "C:\\nowhere\\tune.wav");
    demo.build(scene);
    write_wav(demo.path("tune.wav"), 3000);
    ScopedEnvC step("VELMORIX_CLOCK_STEP", "125");
    const UiSessionResultC result = demo.play();
    EXPECT_EQ(result.exit_code, 0);
    const auto frames = frames_of(demo.log());
    ASSERT_FALSE(frames.empty());
    for (const auto& frame : frames) {
        const int t = std::stoi(frame[0].substr(frame[0].find("t=") + 2));
        EXPECT_EQ(t % 256, 0) << t;
    }
}

}  // namespace

namespace {

struct Rgb {
    int r, g, b;
};

// A captured frame as rows of RGB, top row first; empty when the file cannot be read.
std::vector<std::vector<Rgb>> read_png(const std::string& path)
{
    std::vector<std::vector<Rgb>> rows;
    PngImageC image;
    if (!read_png_rgb(path, image)) return rows;
    for (int y = 0; y < image.height; ++y) {
        rows.emplace_back();
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            rows.back().push_back({p[0], p[1], p[2]});
        }
    }
    return rows;
}

// The sample demo plays its scene through the scene player, beside the pixel copy. What its frames show
// at known ticks, from its description: the sky of each render-mode effect is that effect's clear colour;
// the inset's border ring, outside the inset's viewport, is the border colour from tick 4096 on; from
// tick 10240 the close-up holds the middle of the frame copied twice as large.
struct SkyC {
    int frame;
    Rgb colour;
};

bool near_colour(const Rgb& a, const Rgb& b, int tolerance = 1)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST(SampleDemo, CapturedFramesShowTheSceneModesTheInsetAndTheCloseUp)
{
    DemoFolder demo("sample", true);
    for (const char* name : {"demo.txt", "orbit.orv", "tiles.png", "flare.png"})
        CopyFileA((kSampleFolder + "\\" + name).c_str(), demo.path(name).c_str(), FALSE);
    ASSERT_EQ(run_program("\"" + kTuneMaker + "\" data\\tune.wav data\\tune.ogg", demo.root()), 0);
    demo.build_file(true);
    const std::string capture = demo.path("frames");
    ScopedEnvC step("VELMORIX_CLOCK_STEP", "500");
    ScopedEnvC frames("VELMORIX_CAPTURE", capture.c_str());
    const UiSessionResultC result = demo.play();
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(result.boxes.empty());

    // 500 ms a frame is 1024 ticks: frame k shows tick 1024 k; frame 20 is the length, still drawn.
    EXPECT_FALSE(read_png(capture + "\\frame-00020.png").empty());
    EXPECT_TRUE(read_png(capture + "\\frame-00021.png").empty());

    // The clear colours (channel x 255, rounded) of "Material" (ticks 0-4095), "Cartoon" (4096-7167),
    // "Wire over fill" (7168-10239), "Coloured wire" (10240-13311), "Material and vertex colours"
    // (13312-16383) and "Vertex arrays" (16384-20480), at the top right corner, where the camera sees sky.
    const SkyC skies[] = {{1, {5, 8, 20}},  {5, {230, 224, 204}}, {8, {0, 0, 0}},
                          {11, {5, 5, 13}}, {14, {13, 5, 15}},    {18, {3, 3, 8}}};
    for (const SkyC& sky : skies) {
        SCOPED_TRACE("frame " + std::to_string(sky.frame));
        const auto image =
            read_png(capture + "\\frame-" + std::string(5 - std::to_string(sky.frame).size(), '0') +
                     std::to_string(sky.frame) + ".png");
        ASSERT_EQ(image.size(), 480u);
        ASSERT_EQ(image[0].size(), 640u);
        EXPECT_TRUE(near_colour(image[2][637], sky.colour))
            << image[2][637].r << "," << image[2][637].g << "," << image[2][637].b;
        // The inset's border quad (box (430,325)-(630,475) grown by 3) shows in its ring.
        const Rgb border{26, 41, 82};
        if (sky.frame >= 4) {
            EXPECT_TRUE(near_colour(image[323][500], border)) << image[323][500].r;
            EXPECT_TRUE(near_colour(image[400][428], border)) << image[400][428].r;
        }
        // The close-up: its box (280,210)-(360,270) names the source by corner 0 as the window's lower left
        // corner, (280, 270) in window rows, 80 x 60 upwards; the copy lands zoomed twice at the raster
        // position (100, 330). So layout (100 + 2i, 149 - 2j) holds layout (280 + i, 209 - j).
        if (sky.frame >= 10) {
            int wrong = 0;
            for (int j = 0; j < 60; j += 7)
                for (int i = 0; i < 80; i += 9) {
                    const Rgb copy = image[149 - 2 * j][100 + 2 * i], source = image[209 - j][280 + i];
                    wrong += !near_colour(copy, source, 0);
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// A scene player whose "Scene" names no file, and one whose scene has no camera: both documents play to
// their end, drawing what they can (the border), without a box or a crash.
TEST(SampleDemo, ScenePlayerWithoutSceneOrWithoutCameraPlays)
{
    DemoFolder demo("no_camera", true);
    write_text(
        demo.path("empty.orv"),
        "*3DSMAX_ASCIIEXPORT 200\r\n*SCENE {\r\n\t*SCENE_FRAMESPEED 30\r\n\t*SCENE_TICKSPERFRAME 160\r\n}\r\n"
        "*GEOMOBJECT {\r\n\t*NODE_NAME \"Lonely\"\r\n}\r\n");
    demo.build(
        "scene \"n\" width 160 height 120 length 4096\ndevice \"OpenGL Device Driver\"\nfile S "
        "\"empty.orv\"\n"
        "layer \"L\"\n span 0 0 4097\n"
        " effect \"ORV Player\" \"No scene\"\n  span 0 0 4097\n  set Border Border Enabled\n"
        " effect \"ORV Player\" \"No camera\"\n  span 0 0 4097\n  default-file @S\n  set Attributes Mode 8\n"
        "  set Border Border Enabled\n");
    ScopedEnvC step("VELMORIX_CLOCK_STEP", "500");
    const UiSessionResultC result = demo.play();
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(result.boxes.empty());
}

}  // namespace
