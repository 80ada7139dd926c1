// What the end-to-end tests under Wine share to run the programs they test: build outputs as Windows
// paths, a console program run to its end with a deadline, and environment variables set for one test.
#pragma once

#include <string>

// A path of the machine that built the programs, as Wine sees it (drive Z: is the Unix root).
std::string wine_path(const char* unix_path);

// Exit code of a console program started in `folder`, its output written to `output` when given; -1000
// when it cannot start. A program still running after `timeout_ms` is ended, its command line is
// printed to stderr, and the result is -1001, so the test fails at once instead of hanging.
constexpr int kProgramNotStarted = -1000, kProgramTimedOut = -1001;
int run_program(const std::string& command_line, const std::string& folder, const std::string& output = "",
                unsigned timeout_ms = 60000);

// Sets an environment variable for the children of one test; the value it had comes back afterwards.
class ScopedEnvC {
public:
    ScopedEnvC(const char* name, const char* value);
    ~ScopedEnvC();
    ScopedEnvC(const ScopedEnvC&) = delete;
    ScopedEnvC& operator=(const ScopedEnvC&) = delete;

private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};
