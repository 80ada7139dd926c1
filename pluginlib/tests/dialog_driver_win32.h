// Drives real layout dialogs in tests: a script of steps run from the hook on a timer, a watchdog that
// fails a stuck dialog instead of hanging the run, and helpers that look at the dialog's windows.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "pluginlib/layout_dialog.h"

// Ends the process with exit code 3 when not destroyed within the time, so CTest reports a failure.
class WatchdogC {
public:
    explicit WatchdogC(DWORD milliseconds);
    ~WatchdogC();
    WatchdogC(const WatchdogC&) = delete;
    WatchdogC& operator=(const WatchdogC&) = delete;

private:
    static DWORD WINAPI watch(void* self);
    HANDLE done_;
    HANDLE thread_;
    DWORD milliseconds_;
};

// What the hook saw of one message.
struct SeenMessageC {
    UINT message;
    WPARAM wparam;
    int close;   // the state's close flag as the hook received it
    int result;  // the state's result id as the hook received it
};

// Steps run one per timer tick from the dialog's hook; on_message sees every message first and
// returns the hook's result (by default 1 for WM_INITDIALOG, else 0).
struct DialogScriptC {
    using StepFn = std::function<void(HWND dialog, LayoutDialogC& state)>;
    std::vector<StepFn> steps;
    std::function<int(HWND, UINT, WPARAM, LPARAM, LayoutDialogC&)> on_message;
    std::vector<SeenMessageC> seen;
    size_t next = 0;
    int idle_ticks = 0;
    bool again = false;
    int retries = 0;
    bool gave_up = false;

    // Asks for the running step to run again on the next tick; false once it has waited about 3 s.
    bool wait_more();
};

// Runs a layout dialog with the script's hook; returns what run_layout_dialog returns. A dialog still
// open well after the last step is closed with -2 and counted as a test failure.
int run_script(DialogScriptC& script, const char* title, int width, int height, const char* layout, ...);

// The window class name of a dialog item.
std::string class_of(HWND dialog, int id);

// The text of a dialog item.
std::string text_of(HWND dialog, int id);

// A dialog item's rectangle in the dialog's client pixels, and where the dialog manager puts a rectangle
// given in dialog units (origin and size are converted separately, as it does).
RECT item_rect(HWND dialog, int id);
RECT units_rect(HWND dialog, int x, int y, int cx, int cy);

// Another dialog window of this thread (the colour chooser; any dialog of it for null), or null.
HWND other_dialog(HWND dialog);

// The tooltip window owned by the dialog, or null.
HWND tooltip_of(HWND dialog);

// Clicks a button as the mouse would (posted, so a modal chooser can open from the dialog's loop).
void post_click(HWND dialog, int id);

// Presses a key in the focused window (the dialog when nothing has the focus) through its message loop.
void post_key(HWND dialog, WPARAM key);
