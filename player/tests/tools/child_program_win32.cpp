// Running the programs under test from the end-to-end tests: paths, deadlines, scoped variables.
#include "player/tests/tools/child_program.h"

#include <windows.h>

#include <cstdio>

std::string wine_path(const char* unix_path)
{
    // Prefixes the Unix path with drive Z: and turns each slash into a backslash, so "/tmp/a/b"
    // becomes "Z:\tmp\a\b".
    std::string path = std::string("Z:") + unix_path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

int run_program(const std::string& command_line, const std::string& folder, const std::string& output,
                unsigned timeout_ms)
{
    // The inherit flag lets the child receive the output file handle as its standard output and
    // standard error.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE out = INVALID_HANDLE_VALUE;
    if (!output.empty())
        out =
            CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    // CreateProcessA may write into the command-line buffer, so it gets a modifiable copy.
    std::string command = command_line;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (out != INVALID_HANDLE_VALUE) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = out;
        startup.hStdError = out;
    }
    PROCESS_INFORMATION process = {};
    // Only the output file is inherited, and only when there is one.
    const BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, out != INVALID_HANDLE_VALUE,
                                        0, nullptr, folder.c_str(), &startup, &process);
    // The parent's handle is closed once the child exists; the child keeps the copy it inherited.
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (!started) return kProgramNotStarted;
    DWORD code = 0;
    // Any result other than the process ending, whether the deadline passed or the wait failed,
    // ends the child.
    if (WaitForSingleObject(process.hProcess, timeout_ms) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 3);
        // Gives the termination up to 5 s to take effect before the handles are closed.
        WaitForSingleObject(process.hProcess, 5000);
        std::fprintf(stderr, "still running after %u s, ended: %s\n", timeout_ms / 1000,
                     command_line.c_str());
        // The value passes through a DWORD and comes back unchanged through the int cast at the
        // end.
        code = DWORD(kProgramTimedOut);
    } else {
        GetExitCodeProcess(process.hProcess, &code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

ScopedEnvC::ScopedEnvC(const char* name, const char* value) : name_(name)
{
    char old[4096];
    const DWORD length = GetEnvironmentVariableA(name, old, sizeof old);
    // A length of 0 means unset or empty. A length not below the buffer size is the size needed,
    // so a value of 4096 characters or more is not kept, and the destructor removes the variable
    // instead of restoring it.
    had_ = length > 0 && length < sizeof old;
    if (had_) old_ = old;
    SetEnvironmentVariableA(name, value);
}

// Passing null removes the variable.
ScopedEnvC::~ScopedEnvC() { SetEnvironmentVariableA(name_.c_str(), had_ ? old_.c_str() : nullptr); }
