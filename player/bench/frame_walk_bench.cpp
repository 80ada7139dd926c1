// The frame walk benchmark: the real player plays a document of 100 layers of 10 effects that do nothing,
// with the stepped music clock and a frame limit, in a demo folder of its own; the module's recorder
// gives the time of each frame's walk over the effects (the player's and the kit's work, the effects
// doing nothing and the driver not called inside it) and how often player.exe allocated.
//   bench_frame_walk [FRAMES]   (under Wine, with a display and a sound server; see scripts/services.sh)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "player/tests/tools/ui_session.h"
#include "sound/wav_writer.h"

namespace {

constexpr int kLayers = 100;
constexpr int kEffectsPerLayer = 10;
constexpr int kMusicSeconds = 120;
constexpr int kDemoLength = 2000000000;  // ticks: the frame limit ends the run, never the length

std::string wine_path(const char* unix_path)
{
    std::string path = std::string("Z:") + unix_path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

bool write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return bool(out);
}

// 100 layers of 10 null effects, all on for the whole demo; the walk's first and last effect are marked.
std::string description()
{
    const std::string span = " span 0 0 " + std::to_string(kDemoLength) + "\n";
    std::ostringstream text;
    text << "scene \"frame walk\" length " << kDemoLength << "\nmusic \"data/tune.wav\"\n"
         << "device \"OpenGL Device Driver\"\n";
    for (int layer = 0; layer < kLayers; ++layer) {
        text << "layer \"L" << layer << "\"\n" << span;
        for (int effect = 0; effect < kEffectsPerLayer; ++effect) {
            const char* name = layer == 0 && effect == 0                                ? "walk end"
                               : layer == kLayers - 1 && effect == kEffectsPerLayer - 1 ? "walk start"
                                                                                        : "null";
            text << " effect \"Null Effect\" \"" << name << "\"\n" << span;
        }
    }
    return text.str();
}

int run_program(const std::string& command_line, const std::string& folder)
{
    std::string command = command_line;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return -1000;
    WaitForSingleObject(process.hProcess, 120000);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(code);
}

void remove_folder(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                remove_folder(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (frames < 3) {
        std::fprintf(stderr, "usage: bench_frame_walk [FRAMES >= 3]\n");
        return 2;
    }

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string root =
        std::string(temp) + "velmorix_frame_walk_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\data").c_str(), nullptr);
    bool ok = CopyFileA(wine_path(VELMORIX_PLAYER_EXE).c_str(), (root + "\\player.exe").c_str(), FALSE) &&
              CopyFileA(wine_path(VELMORIX_FMOD_DLL).c_str(), (root + "\\fmod.dll").c_str(), FALSE) &&
              CopyFileA(wine_path(VELMORIX_DRIVER_KVL).c_str(), (root + "\\data\\opengl_driver.kvl").c_str(),
                        FALSE) &&
              CopyFileA(wine_path(VELMORIX_FRAME_WALK_KVL).c_str(), (root + "\\data\\frame_walk.kvl").c_str(),
                        FALSE);
    // Silent music long enough for every frame: the stepped clock moves 1 ms a frame.
    const std::vector<int16_t> silence(size_t(22050) * kMusicSeconds);
    const std::vector<uint8_t> wav = make_wav(22050, 1, 16, silence.data(), silence.size());
    ok = ok && write_file(root + "\\data\\tune.wav", std::string(wav.begin(), wav.end())) &&
         write_file(root + "\\demo.txt", description());
    ok = ok && run_program("\"" + wine_path(VELMORIX_BUILDER_EXE) +
                               "\" --plugins data --out data\\data01.dat demo.txt",
                           root) == 0;
    if (!ok) {
        std::fprintf(stderr, "bench_frame_walk: cannot assemble the demo folder %s\n", root.c_str());
        remove_folder(root);
        return 1;
    }

    const std::string figures = root + "\\figures.txt";
    SetEnvironmentVariableA("VELMORIX_CLOCK_STEP", "1");
    SetEnvironmentVariableA("VELMORIX_FRAMES", std::to_string(frames).c_str());
    SetEnvironmentVariableA("VELMORIX_BENCH_OUT", figures.c_str());
    const UiSessionResultC result =
        run_ui_session("\"" + root + "\\player.exe\"", root.c_str(), StartChoice::kWindowed, 600);

    std::ifstream in(figures);
    std::string line;
    int printed = 0;
    std::printf("frame walk: %d layers x %d null effects, %d frames, windowed\n", kLayers, kEffectsPerLayer,
                frames);
    while (std::getline(in, line)) {
        std::printf("%s\n", line.c_str());
        ++printed;
    }
    in.close();
    remove_folder(root);
    if (!result.started || result.timed_out || result.exit_code != 0 || !result.boxes.empty() ||
        printed == 0) {
        std::fprintf(stderr,
                     "bench_frame_walk: the player did not play the demo through (exit %d%s, %zu boxes)\n",
                     result.exit_code, result.timed_out ? ", timed out" : "", result.boxes.size());
        return 1;
    }
    return 0;
}
