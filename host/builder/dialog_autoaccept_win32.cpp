// The dialog watcher: a thread that looks for visible dialogs of this process and presses their
// default button (OK when a dialog names none).
#include <windows.h>

#include <cstdio>

#include "host/builder/dialog_autoaccept.h"

namespace {

BOOL CALLBACK press_default(HWND window, LPARAM)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    char class_name[16] = {};
    GetClassNameA(window, class_name, sizeof class_name);
    if (lstrcmpA(class_name, "#32770") != 0) return TRUE;
    const LRESULT def = SendMessageA(window, DM_GETDEFID, 0, 0);
    const int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    char caption[128] = {};
    GetWindowTextA(window, caption, sizeof caption);
    std::fprintf(stderr, "builder: answering dialog \"%s\" with its default button %d\n", caption, id);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    return TRUE;
}

DWORD WINAPI watch(LPVOID)
{
    for (;;) {
        Sleep(100);
        EnumWindows(press_default, 0);
    }
}

}  // namespace

void start_dialog_autoaccept()
{
    // A process's first window call sets up the window classes once, calling back into user32. Under
    // Wine, a watcher making that first call while the main thread loads a plugin (holding the loader
    // lock, which the set-up waits for) deadlocks both threads, so the set-up is done here, first.
    EnumWindows(press_default, 0);
    HANDLE thread = CreateThread(nullptr, 0, watch, nullptr, 0, nullptr);
    if (thread) CloseHandle(thread);
}
