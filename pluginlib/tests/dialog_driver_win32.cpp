// Drives real layout dialogs in tests: script steps from the hook, the watchdog, window look-ups.
#include "dialog_driver_win32.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The hook advances the script only on WM_TIMER messages that carry this id, so timers the dialog
// sets for itself never run steps.
constexpr UINT_PTR kScriptTimer = 0x5C21;
// At 30 ms a tick, the 60 idle ticks allowed below come to about 1.8 s after the last step, and
// the 100 retries come to about 3 s of waiting for one step.
constexpr UINT kTickMilliseconds = 30;
// Ticks after the last step before a still open dialog counts as stuck.
constexpr int kIdleTicksAllowed = 60;
constexpr DWORD kWatchdogMilliseconds = 30000;
// The per-step cap that wait_more checks; retries is reset only when a step finishes without
// asking again.
constexpr int kRetriesAllowed = 100;

// Every message is recorded with the close flag and result the state held on arrival, before
// on_message or a step can change them; user_data holds the script address that run_script passed
// in.
int script_hook(HWND__* dialog, unsigned message, uintptr_t wparam, intptr_t lparam, LayoutDialogC* state)
{
    auto& script = *reinterpret_cast<DialogScriptC*>(state->user_data);
    script.seen.push_back({message, wparam, state->close, state->result});
    // This is the answer used when no on_message is set, and on_message replaces it whenever one
    // is present.
    int answer = message == WM_INITDIALOG ? 1 : 0;
    if (script.on_message) {
        answer = script.on_message(dialog, message, wparam, lparam, *state);
    }
    if (message == WM_INITDIALOG) {
        // The first step therefore runs on the first tick after the dialog has been initialised,
        // not inside WM_INITDIALOG.
        SetTimer(dialog, kScriptTimer, kTickMilliseconds, nullptr);
    } else if (message == WM_TIMER && wparam == kScriptTimer) {
        if (script.next < script.steps.size()) {
            // Advance first: a step that opens a modal window lets the next steps run inside it.
            const size_t step = script.next++;
            script.again = false;
            script.steps[step](dialog, *state);
            if (script.again) {
                // The step called wait_more, so next points back at it and it runs again on the
                // next tick.
                script.next = step;
            } else {
                script.retries = 0;
            }
        } else if (++script.idle_ticks > kIdleTicksAllowed && !script.gave_up) {
            script.gave_up = true;
            ADD_FAILURE() << "the dialog stayed open after its last step";
            state->close = 1;
            state->result = -2;
        }
    }
    return answer;
}

// Stops the enumeration at the first window of the standard dialog class "#32770" that is not the
// given one; with a null first, any dialog matches.
BOOL CALLBACK find_other_dialog(HWND window, LPARAM context)
{
    auto* found = reinterpret_cast<std::pair<HWND, HWND>*>(context);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (window != found->first && std::string(name) == "#32770") {
        found->second = window;
        return FALSE;
    }
    return TRUE;
}

// Matches a window owned by the given dialog whose class name equals "tooltips_class32", ignoring
// case, and stops at the first one.
BOOL CALLBACK find_tooltip(HWND window, LPARAM context)
{
    auto* found = reinterpret_cast<std::pair<HWND, HWND>*>(context);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (GetWindow(window, GW_OWNER) == found->first && lstrcmpiA(name, "tooltips_class32") == 0) {
        found->second = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool DialogScriptC::wait_more()
{
    // Once 100 retries are used, again stays false, so the step counts as finished and the script
    // moves on.
    if (retries >= kRetriesAllowed) {
        return false;
    }
    ++retries;
    again = true;
    return true;
}

WatchdogC::WatchdogC(DWORD milliseconds)
    : done_(CreateEventA(nullptr, TRUE, FALSE, nullptr)), thread_(nullptr), milliseconds_(milliseconds)
{
    thread_ = CreateThread(nullptr, 0, watch, this, 0, nullptr);
}

WatchdogC::~WatchdogC()
{
    // Signalling before joining lets a waiting thread return at once; both handles are closed only
    // after it has exited.
    SetEvent(done_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(done_);
}

DWORD WINAPI WatchdogC::watch(void* self)
{
    auto* watchdog = static_cast<WatchdogC*>(self);
    // A signal that arrives in time returns 0 and leaves the process alone; only a timeout prints
    // and ends the process with code 3.
    if (WaitForSingleObject(watchdog->done_, watchdog->milliseconds_) == WAIT_TIMEOUT) {
        std::fprintf(stderr, "watchdog: the dialog did not close within %lu ms\n",
                     static_cast<unsigned long>(watchdog->milliseconds_));
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    return 0;
}

int run_script(DialogScriptC& script, const char* title, int width, int height, const char* layout, ...)
{
    // The watchdog lives only for this call, so the 30 s limit covers just the one dialog run.
    WatchdogC watchdog(kWatchdogMilliseconds);
    va_list args;
    va_start(args, layout);
    const int result = run_layout_dialog(title, width, height, script_hook, layout, args,
                                         reinterpret_cast<intptr_t>(&script));
    va_end(args);
    // Checked after the dialog has closed: next stays below the step count if the dialog ended
    // before the script did.
    EXPECT_EQ(script.next, script.steps.size()) << "the dialog closed before every step ran";
    return result;
}

std::string class_of(HWND dialog, int id)
{
    char name[64] = {};
    GetClassNameA(GetDlgItem(dialog, id), name, sizeof name);
    return name;
}

std::string text_of(HWND dialog, int id)
{
    char text[512] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

RECT item_rect(HWND dialog, int id)
{
    RECT rect = {};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    // The two points of the RECT are converted from screen coordinates to the dialog's client
    // coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT units_rect(HWND dialog, int x, int y, int cx, int cy)
{
    // Right and bottom carry the size here, so MapDialogRect converts it apart from the origin;
    // the rectangle is rebuilt as origin plus converted size.
    RECT origin = {x, y, cx, cy};
    MapDialogRect(dialog, &origin);
    return RECT{origin.left, origin.top, origin.left + origin.right, origin.top + origin.bottom};
}

HWND other_dialog(HWND dialog)
{
    std::pair<HWND, HWND> found(dialog, nullptr);
    EnumThreadWindows(GetCurrentThreadId(), find_other_dialog, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

HWND tooltip_of(HWND dialog)
{
    std::pair<HWND, HWND> found(dialog, nullptr);
    EnumThreadWindows(GetCurrentThreadId(), find_tooltip, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

void post_click(HWND dialog, int id) { PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void post_key(HWND dialog, WPARAM key)
{
    HWND focus = GetFocus() ? GetFocus() : dialog;
    // The key-down lParam gives a repeat count of 1; the key-up value also sets the previous-state
    // and transition bits that a key release carries.
    PostMessageA(focus, WM_KEYDOWN, key, 1);
    PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
}
