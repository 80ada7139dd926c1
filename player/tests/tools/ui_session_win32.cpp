// Playing a program's user from outside: its windows are found by process, class and control ids.
#include <windows.h>

#include <cstring>
#include <set>

#include "player/tests/tools/ui_session.h"

namespace {

// State shared by every visit_window call of one enumeration pass, and kept across passes for one
// run.
struct Session {
    DWORD process_id = 0;
    StartChoice start = StartChoice::kWindowed;
    bool start_answered = false;
    // Each box stays visible until its posted click is processed, so later passes see it again and
    // must not record it twice.
    std::set<HWND> boxes_seen;
    UiSessionResultC* result = nullptr;
};

void click(HWND dialog, int id)
{
    // The click is posted, not sent, so enumeration never waits on the program's message loop; the
    // button's own handle goes with it, as with a real click.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The start dialog has the "Fullscreen" check box 1000; a message box has its text in static 0xFFFF.
void handle_window(Session* session, HWND window)
{
    char class_name[64] = {};
    GetClassNameA(window, class_name, sizeof class_name);
    // "#32770" is the system dialog class; a dialog that is not yet visible is left for a later
    // pass.
    if (std::strcmp(class_name, "#32770") != 0 || !IsWindowVisible(window)) return;

    if (GetDlgItem(window, 1000)) {
        // The dialog is answered only once, because it may still be visible on the next pass
        // before the posted click lands.
        if (session->start_answered || session->start == StartChoice::kNone) return;
        session->start_answered = true;
        if (session->start == StartChoice::kExit) {
            click(window, IDCANCEL);
            return;
        }
        const bool full = session->start == StartChoice::kFullscreen;
        SendDlgItemMessageA(window, 1000, BM_SETCHECK, full ? BST_CHECKED : BST_UNCHECKED, 0);
        click(window, IDOK);
        return;
    }
    HWND text = GetDlgItem(window, 0xFFFF);
    if (!text || session->boxes_seen.count(window)) return;
    session->boxes_seen.insert(window);
    char caption[256] = {}, body[4096] = {};
    GetWindowTextA(window, caption, sizeof caption);
    GetWindowTextA(text, body, sizeof body);
    std::string message = body;
    // Message boxes show line breaks as CR LF.
    for (size_t at; (at = message.find("\r\n")) != std::string::npos;) message.erase(at, 1);
    session->result->boxes.push_back(std::string(caption) + "|" + message);
    click(window, GetDlgItem(window, IDOK) ? IDOK : IDCANCEL);
}

BOOL CALLBACK visit_window(HWND window, LPARAM context)
{
    Session* session = reinterpret_cast<Session*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == session->process_id) handle_window(session, window);
    // Returning TRUE keeps the enumeration going over all top-level windows.
    return TRUE;
}

}  // namespace

UiSessionResultC run_ui_session(const std::string& command_line, const char* folder, StartChoice start,
                                double timeout_seconds)
{
    UiSessionResultC result;
    std::string command = command_line;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                        &process))
        return result;
    result.started = true;

    Session session;
    session.process_id = process.dwProcessId;
    session.start = start;
    session.result = &result;
    // The deadline is in tick milliseconds: a timeout of 60 s gives 60000.
    const DWORD deadline = GetTickCount() + static_cast<DWORD>(timeout_seconds * 1000);
    for (;;) {
        // Polls every 20 ms, checking for the process end before each pass over the windows.
        if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) break;
        EnumWindows(visit_window, reinterpret_cast<LPARAM>(&session));
        // The signed difference stays correct when GetTickCount wraps past 2^32 ms.
        if (static_cast<int>(GetTickCount() - deadline) > 0) {
            TerminateProcess(process.hProcess, 3);
            WaitForSingleObject(process.hProcess, 5000);
            result.timed_out = true;
            break;
        }
    }
    DWORD code = 0;
    // After a timeout this normally reads the exit code 3 given to TerminateProcess.
    GetExitCodeProcess(process.hProcess, &code);
    result.exit_code = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}
