// Command-line front of the UI session: runs a program, answers its start dialog and its message boxes.
// Prints one line per message box ("box <caption>|<text>", line breaks as \n) and then "exit <code>" or
// "timeout"; exits 0 when the program ended by itself.
//   ui_driver [--start windowed|fullscreen|exit|none] [--timeout SECONDS] [--cwd DIR] -- PROGRAM [ARGS]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "player/tests/tools/ui_session.h"

int main(int argc, char** argv)
{
    StartChoice start = StartChoice::kWindowed;
    double timeout = 60;
    const char* cwd = nullptr;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) break;
        if (arg == "--start") {
            const std::string v = argv[++i];
            start = v == "fullscreen" ? StartChoice::kFullscreen
                    : v == "exit"     ? StartChoice::kExit
                    : v == "none"     ? StartChoice::kNone
                                      : StartChoice::kWindowed;
        } else if (arg == "--timeout") {
            timeout = std::atof(argv[++i]);
        } else if (arg == "--cwd") {
            cwd = argv[++i];
        }
    }
    if (i >= argc) {
        std::fprintf(stderr,
                     "usage: ui_driver [--start windowed|fullscreen|exit|none] [--timeout S] [--cwd DIR] -- "
                     "PROGRAM [ARGS]\n");
        return 2;
    }
    std::string command;
    for (int j = i; j < argc; ++j) command += (command.empty() ? "\"" : " \"") + std::string(argv[j]) + "\"";
    const UiSessionResultC result = run_ui_session(command, cwd, start, timeout);
    if (!result.started) {
        std::printf("error cannot start %s\n", command.c_str());
        return 2;
    }
    for (const std::string& box : result.boxes) {
        std::string line;
        for (char c : box) line += c == '\n' ? std::string("\\n") : std::string(1, c);
        std::printf("box %s\n", line.c_str());
    }
    if (result.timed_out) {
        std::printf("timeout\n");
        return 3;
    }
    std::printf("exit %d\n", result.exit_code);
    return 0;
}
