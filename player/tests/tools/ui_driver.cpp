// Test tool: starts a program under Wine, answers its start dialog, records and dismisses every message
// box it shows, and reports how it ended. Output lines (tab separated, newlines in texts as \n):
//   box <caption> <text>
//   exit <code>        or        timeout
// Usage: ui_driver [--start windowed|fullscreen|exit|none] [--timeout SECONDS] [--cwd DIR] -- PROGRAM [ARGS]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

enum class StartChoice { kWindowed, kFullscreen, kExit, kNone };

struct Driver {
    DWORD process_id = 0;
    StartChoice start = StartChoice::kWindowed;
    bool start_answered = false;
    std::set<HWND> boxes_seen;
};

std::string escaped(const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') out += "\\n";
        else if (*p == '\r') continue;
        else if (*p == '\t') out += "\\t";
        else out += *p;
    }
    return out;
}

void click(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// The start dialog has the "Fullscreen" check box 1000; a message box has its text in static 0xFFFF.
void handle_window(Driver* driver, HWND window)
{
    char class_name[64] = {};
    GetClassNameA(window, class_name, sizeof class_name);
    if (std::strcmp(class_name, "#32770") != 0 || !IsWindowVisible(window)) return;

    if (GetDlgItem(window, 1000) && !driver->start_answered) {
        if (driver->start == StartChoice::kNone) return;
        driver->start_answered = true;
        if (driver->start == StartChoice::kExit) {
            click(window, 2);
            return;
        }
        const bool full = driver->start == StartChoice::kFullscreen;
        SendDlgItemMessageA(window, 1000, BM_SETCHECK, full ? BST_CHECKED : BST_UNCHECKED, 0);
        click(window, 1);
        return;
    }
    HWND text = GetDlgItem(window, 0xFFFF);
    if (!text || driver->boxes_seen.count(window)) return;
    driver->boxes_seen.insert(window);
    char caption[256] = {}, body[4096] = {};
    GetWindowTextA(window, caption, sizeof caption);
    GetWindowTextA(text, body, sizeof body);
    std::printf("box\t%s\t%s\n", escaped(caption).c_str(), escaped(body).c_str());
    std::fflush(stdout);
    click(window, GetDlgItem(window, IDOK) ? IDOK : IDCANCEL);
}

BOOL CALLBACK visit_window(HWND window, LPARAM context)
{
    Driver* driver = reinterpret_cast<Driver*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == driver->process_id) handle_window(driver, window);
    return TRUE;
}

int usage()
{
    std::fprintf(stderr, "usage: ui_driver [--start windowed|fullscreen|exit|none] [--timeout S] [--cwd DIR] -- PROGRAM [ARGS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    Driver driver;
    double timeout_s = 60;
    const char* cwd = nullptr;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") { ++i; break; }
        if (i + 1 >= argc) return usage();
        if (arg == "--start") {
            const std::string v = argv[++i];
            driver.start = v == "fullscreen" ? StartChoice::kFullscreen
                         : v == "exit"       ? StartChoice::kExit
                         : v == "none"       ? StartChoice::kNone
                                             : StartChoice::kWindowed;
        } else if (arg == "--timeout") {
            timeout_s = std::atof(argv[++i]);
        } else if (arg == "--cwd") {
            cwd = argv[++i];
        } else {
            return usage();
        }
    }
    if (i >= argc) return usage();

    std::string command;
    for (int j = i; j < argc; ++j) {
        if (!command.empty()) command += ' ';
        command += '"';
        command += argv[j];
        command += '"';
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, cwd, &startup, &process)) {
        std::printf("error\tcannot start %s (%lu)\n", command.c_str(), GetLastError());
        return 2;
    }
    driver.process_id = process.dwProcessId;

    const DWORD deadline = GetTickCount() + static_cast<DWORD>(timeout_s * 1000);
    for (;;) {
        if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) break;
        EnumWindows(visit_window, reinterpret_cast<LPARAM>(&driver));
        if (static_cast<int>(GetTickCount() - deadline) > 0) {
            TerminateProcess(process.hProcess, 3);
            std::printf("timeout\n");
            return 3;
        }
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    std::printf("exit\t%d\n", static_cast<int>(code));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
