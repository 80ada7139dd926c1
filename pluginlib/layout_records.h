// Records of a layout dialog: one per value-carrying control, and the state of one running dialog.
#pragma once

#include <cstdint>
#include <vector>

// Kinds of control a record stands for; kLayoutEnd closes the record list.
enum LayoutControlType : uint8_t {
    kLayoutEnd = 0,
    kLayoutCombo = 1,
    kLayoutText = 2,
    kLayoutRadio = 3,
    kLayoutCheck = 4,
    kLayoutDouble = 5,
    kLayoutDate = 6,
    kLayoutInteger = 7,
    kLayoutColor = 8,
    kLayoutHookArea = 9,
};

// One value-carrying control and where its value lives in the caller.
struct LayoutControlC {
    uint8_t type = kLayoutEnd;
    uint32_t id = 0;
    // Item list (combo), the caller's buffer (text edit) or the printf format (integer, double, date).
    const char* text = nullptr;
    // The caller's int (combo index, radio, check, integer), COLORREF (colour) or time_t (date).
    void* value = nullptr;
    int32_t size = 0;
    double* double_value = nullptr;
    double double_min = 0.0;
    double double_max = 0.0;
    int32_t int_min = 0;
    int32_t int_max = 0;
};

// The first colour swatch of a dialog gets this id plus one; swatches never take automatic ids.
constexpr uint32_t kLayoutColorIdBase = 0xEF00;

struct HWND__;
struct LayoutDialogC;

// Called with every message of a layout dialog after the built-in handling (dialog window, message,
// wParam, lParam, state); its result becomes the dialog procedure's, and it may change the state's
// close flag and result id.
using LayoutHookProc = int (*)(HWND__* dialog, unsigned message, uintptr_t wparam, intptr_t lparam,
                               LayoutDialogC* state);

// The state of one layout dialog, handed to the dialog as its creation parameter.
struct LayoutDialogC {
    std::vector<LayoutControlC> records;
    LayoutHookProc hook = nullptr;
    uint32_t last_color_id = kLayoutColorIdBase;
    // What the built-in handling decided for the current message; the hook may change both.
    int32_t close = 0;
    int32_t result = 0;
    intptr_t user_data = 0;
    // The template block (an HGLOBAL on Windows).
    void* template_memory = nullptr;
};
