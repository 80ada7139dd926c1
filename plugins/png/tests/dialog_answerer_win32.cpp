// The dialog answerer's watcher thread and the control lookups its steps use.
#include "dialog_answerer_win32.h"

#include <cstring>

namespace {

// Each step waits at most this long for its dialog to appear, and then again for it to close.
// Polling every 50 ms, that is up to 300 polls per wait.
constexpr DWORD kStepMilliseconds = 15000;

// Carries a title prefix into find_dialog through EnumWindows's LPARAM, and carries the matching
// window back out.
struct FindC {
    const char* title_start;
    HWND found;
};

// Passes over windows of other processes and hidden windows. It accepts only the standard dialog
// class "#32770" whose title begins with title_start, and returns FALSE at the first match so
// EnumWindows stops there.
BOOL CALLBACK find_dialog(HWND window, LPARAM data)
{
    FindC* find = reinterpret_cast<FindC*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    // Sixteen bytes hold "#32770"; a longer class name is cut short, and a cut-short name never
    // equals it.
    char name[16] = {}, title[512] = {};
    GetClassNameA(window, name, sizeof name);
    GetWindowTextA(window, title, sizeof title);
    if (std::strcmp(name, "#32770") != 0 ||
        std::strncmp(title, find->title_start, std::strlen(find->title_start)) != 0)
        return TRUE;
    find->found = window;
    return FALSE;
}

struct ChildFindC {
    const char* text;
    const char* window_class;
    int skip;
    HWND found;
};

// A text match is exact and case-sensitive. A class match ignores case, and skip counts down over
// matching children: with skip 2, the first two matches leave skip at 1 and then 0 and go on, and
// the third is taken. EnumChildWindows also visits grandchildren, so nested controls count too.
BOOL CALLBACK find_child(HWND window, LPARAM data)
{
    ChildFindC* find = reinterpret_cast<ChildFindC*>(data);
    char buffer[256] = {};
    if (find->text) {
        GetWindowTextA(window, buffer, sizeof buffer);
        if (std::strcmp(buffer, find->text) != 0) return TRUE;
    } else {
        GetClassNameA(window, buffer, sizeof buffer);
        if (lstrcmpiA(buffer, find->window_class) != 0 || find->skip-- > 0) return TRUE;
    }
    find->found = window;
    return FALSE;
}

}  // namespace

DialogAnswererC::DialogAnswererC(std::vector<DialogStepC> steps) : steps_(std::move(steps))
{
    // The process's first window call is made here, not on the watcher: under Wine, a watcher making it
    // while this thread loads a module deadlocks both threads (see the builder's dialog watcher).
    FindC none{"", nullptr};
    EnumWindows(find_dialog, reinterpret_cast<LPARAM>(&none));
    // The watcher starts at once and reads steps_ through this pointer, so the object must outlive
    // it; the destructor makes sure of that through finish.
    thread_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
}

DialogAnswererC::~DialogAnswererC() { finish(); }

// Can be called more than once, because the handle is cleared after the first join. done_ is read
// only after the join, so the watcher has stopped writing it.
int DialogAnswererC::finish()
{
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    return done_;
}

// Handles steps strictly in order. It stops at the first step whose dialog does not appear, or
// does not close, within the limit, so done_ always counts a leading run of steps.
DWORD WINAPI DialogAnswererC::run(void* self)
{
    DialogAnswererC* me = static_cast<DialogAnswererC*>(self);
    for (const DialogStepC& step : me->steps_) {
        FindC find{step.title_start.c_str(), nullptr};
        for (DWORD waited = 0; !find.found && waited < kStepMilliseconds; waited += 50) {
            Sleep(50);
            EnumWindows(find_dialog, reinterpret_cast<LPARAM>(&find));
        }
        if (!find.found) return 0;
        // Let the dialog finish its set-up before it is looked at.
        Sleep(200);
        char title[512] = {};
        GetWindowTextA(find.found, title, sizeof title);
        // titles_ is filled on the watcher thread, so titles() should be read only after finish.
        me->titles_.push_back(title);
        step.act(find.found);
        // The action may close the dialog without waiting. This loop waits until the window is
        // really gone before moving on, so the next step cannot match the same dialog.
        for (DWORD waited = 0; IsWindow(find.found) && waited < kStepMilliseconds; waited += 50) Sleep(50);
        if (IsWindow(find.found)) return 0;
        ++me->done_;
    }
    return 0;
}

HWND child_with_text(HWND dialog, const char* text)
{
    ChildFindC find{text, nullptr, 0, nullptr};
    EnumChildWindows(dialog, find_child, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

HWND child_of_class(HWND dialog, const char* window_class, int n)
{
    ChildFindC find{nullptr, window_class, n, nullptr};
    EnumChildWindows(dialog, find_child, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

bool is_checked(HWND dialog, const char* text)
{
    HWND button = child_with_text(dialog, text);
    // A missing control reads as unchecked.
    return button && SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void click_text(HWND dialog, const char* text)
{
    HWND button = child_with_text(dialog, text);
    // SendMessageA returns only once the dialog's own thread has handled the click. Any text the
    // click leaves out is ignored.
    if (button) SendMessageA(button, BM_CLICK, 0, 0);
}
