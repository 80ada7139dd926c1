// Runs a program and plays its user: answers the start dialog, records and dismisses every message box,
// and reports how the program ended. Used by the end-to-end tests and the play command.
#pragma once

#include <string>
#include <vector>

enum class StartChoice { kWindowed, kFullscreen, kExit, kNone };

struct UiSessionResultC {
    bool started = false;    // the program could be started
    bool timed_out = false;  // it was still running at the deadline and was ended
    int exit_code = 0;
    std::vector<std::string> boxes;  // "caption|text" of each message box, in order
};

// Starts the command line in the folder (null: the current one) and waits for it to end.
UiSessionResultC run_ui_session(const std::string& command_line, const char* folder, StartChoice start,
                                double timeout_seconds);
