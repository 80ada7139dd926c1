// Answers the dialogs that code under test shows modally on this thread: a watcher thread waits for each
// expected dialog by the start of its title, acts on it (looks at its controls, types, clicks) and waits
// for it to close before the next one.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct DialogStepC {
    std::string title_start;
    std::function<void(HWND dialog)> act;
};

class DialogAnswererC {
public:
    explicit DialogAnswererC(std::vector<DialogStepC> steps);
    // Waits for the watcher to finish.
    ~DialogAnswererC();
    DialogAnswererC(const DialogAnswererC&) = delete;
    DialogAnswererC& operator=(const DialogAnswererC&) = delete;

    // Waits for the watcher; the number of steps whose dialog appeared and closed.
    int finish();
    // The full titles of the dialogs seen, in order.
    const std::vector<std::string>& titles() const { return titles_; }

private:
    static DWORD WINAPI run(void* self);
    std::vector<DialogStepC> steps_;
    std::vector<std::string> titles_;
    int done_ = 0;
    HANDLE thread_ = nullptr;
};

// The child control showing that text, or null.
HWND child_with_text(HWND dialog, const char* text);
// The n-th child control of that window class, in creation order, or null.
HWND child_of_class(HWND dialog, const char* window_class, int n);
bool is_checked(HWND dialog, const char* text);
// Clicks the control with that text as the mouse would.
void click_text(HWND dialog, const char* text);
