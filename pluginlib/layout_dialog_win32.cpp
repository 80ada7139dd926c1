// Runs layout dialogs on Windows: the build-and-run sequence, the dialog procedure that fills, checks
// and reads back the controls, the colour swatches and the tooltips.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "pluginlib/layout_dialog.h"
#include "pluginlib/layout_grammar.h"
#include "pluginlib/layout_values.h"

namespace {

// One set per module: the open layout dialog, its tooltip window and the hook that feeds it.
HWND g_layout_dialog = nullptr;
// Set while the tooltips exist and cleared by destroy_tooltips when the dialog is destroyed; the
// message hook reads both.
HWND g_tooltip = nullptr;
HHOOK g_tooltip_hook = nullptr;

// The combo item list is copied into a buffer of this size, so snprintf cuts a longer list short.
constexpr size_t kItemListSize = 500;
constexpr DWORD kChooserFlags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;

// Null until WM_INITDIALOG stores the state pointer, so messages that arrive before it find no
// state and get no built-in handling.
LayoutDialogC* dialog_state(HWND dialog)
{
    return reinterpret_cast<LayoutDialogC*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
}

int* int_value(const LayoutControlC& record) { return static_cast<int*>(record.value); }

// Splits a copy of the item list at each '\n', adding every piece in order: "Low\nHigh\n" gives
// the items "Low", "High" and an empty third. The caller's int then picks the selection by index.
void fill_combo(HWND dialog, const LayoutControlC& record)
{
    char items[kItemListSize];
    std::snprintf(items, sizeof items, "%s", record.text ? record.text : "");
    // Every piece is an item, the empty ones too: a trailing '\n' adds an empty last item.
    char* start = items;
    for (char* p = items;; ++p) {
        const char end = *p;
        if (end == '\n' || end == '\0') {
            *p = '\0';
            SendDlgItemMessageA(dialog, record.id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(start));
            if (end == '\0') {
                break;
            }
            start = p + 1;
        }
    }
    SendDlgItemMessageA(dialog, record.id, CB_SETCURSEL, static_cast<WPARAM>(*int_value(record)), 0);
}

// The value goes through clamp_layout_value before it is printed, so the field opens with what
// print_layout_value makes of it.
void fill_number(HWND dialog, const LayoutControlC& record)
{
    clamp_layout_value(record);
    char text[kLayoutPrintSize];
    print_layout_value(record, text, sizeof text);
    SetDlgItemTextA(dialog, record.id, text);
}

// The format goes in first so the time set afterwards shows in the caller's format; struct tm
// counts months from 0 and years from 1900, so tm_mon 0 becomes wMonth 1.
void fill_date(HWND dialog, const LayoutControlC& record)
{
    SendDlgItemMessageA(dialog, record.id, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(record.text));
    // A time the library cannot express as local time leaves the picker at its own default.
    const struct tm* local = std::localtime(static_cast<const time_t*>(record.value));
    if (!local) {
        return;
    }
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(local->tm_year + 1900);
    time.wMonth = static_cast<WORD>(local->tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(local->tm_wday);
    time.wDay = static_cast<WORD>(local->tm_mday);
    time.wHour = static_cast<WORD>(local->tm_hour);
    time.wMinute = static_cast<WORD>(local->tm_min);
    time.wSecond = static_cast<WORD>(local->tm_sec);
    SendDlgItemMessageA(dialog, record.id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

// Only combos, check and radio buttons, numeric fields and date pickers are filled: text edits
// already carry their buffer from the template and swatches are painted on WM_DRAWITEM. A zero
// check value is left alone because new buttons start unchecked.
void fill_controls(HWND dialog, const LayoutDialogC& state)
{
    for (const LayoutControlC& record : state.records) {
        switch (record.type) {
        case kLayoutCombo:
            fill_combo(dialog, record);
            break;
        case kLayoutRadio:
        case kLayoutCheck:
            if (*int_value(record) != 0) {
                CheckDlgButton(dialog, record.id, BST_CHECKED);
            }
            break;
        case kLayoutInteger:
        case kLayoutDouble:
            fill_number(dialog, record);
            break;
        case kLayoutDate:
            fill_date(dialog, record);
            break;
        default:
            break;
        }
    }
}

// What focus loss and closing do to a numeric field: convert the text, clamp, print it back.
void take_number(HWND dialog, const LayoutControlC& record)
{
    // Zero-filled so a failed read yields empty text; the printed result then replaces what was
    // typed, so the field shows store_layout_value's text rather than the raw input.
    char typed[kLayoutNumberTextSize] = {};
    GetDlgItemTextA(dialog, record.id, typed, sizeof typed);
    char text[kLayoutPrintSize];
    store_layout_value(record, typed, text, sizeof text);
    SetDlgItemTextA(dialog, record.id, text);
}

// A picker that reports anything but GDT_VALID, such as an unchecked one, leaves the caller's time
// untouched.
void take_date(HWND dialog, const LayoutControlC& record)
{
    SYSTEMTIME time = {};
    if (SendDlgItemMessageA(dialog, record.id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) !=
        GDT_VALID) {
        return;
    }
    struct tm local = {};
    local.tm_sec = time.wSecond;
    local.tm_min = time.wMinute;
    local.tm_hour = time.wHour;
    local.tm_mday = time.wDay;
    local.tm_mon = time.wMonth - 1;
    local.tm_year = time.wYear - 1900;
    local.tm_isdst = is_valid_tm(&local);
    *static_cast<time_t*>(record.value) = std::mktime(&local);
}

// Runs only when the dialog closes through an id below kLayoutFirstAutoId; each value type is
// written back to the caller's variable or buffer.
void read_back(HWND dialog, const LayoutDialogC& state)
{
    for (const LayoutControlC& record : state.records) {
        switch (record.type) {
        case kLayoutCombo:
            *int_value(record) = static_cast<int>(SendDlgItemMessageA(dialog, record.id, CB_GETCURSEL, 0, 0));
            break;
        case kLayoutText:
            // A size of 0 skips the read; otherwise at most size characters, terminator included,
            // go into the caller's buffer.
            if (record.size > 0) {
                GetDlgItemTextA(dialog, record.id, const_cast<char*>(record.text), record.size);
            }
            break;
        case kLayoutRadio:
        case kLayoutCheck:
            *int_value(record) = IsDlgButtonChecked(dialog, record.id) == BST_CHECKED ? 1 : 0;
            break;
        case kLayoutInteger:
        case kLayoutDouble:
            take_number(dialog, record);
            break;
        case kLayoutDate:
            take_date(dialog, record);
            break;
        default:
            break;
        }
    }
}

// The custom colours start white on each opening and are not kept; a cancelled chooser leaves the
// caller's colour as it was.
void choose_color(const LayoutControlC& record)
{
    COLORREF custom[16];
    for (COLORREF& c : custom) {
        c = 0xFFFFFFFF;
    }
    CHOOSECOLORA chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = nullptr;
    chooser.rgbResult = *static_cast<COLORREF*>(record.value);
    chooser.lpCustColors = custom;
    chooser.Flags = kChooserFlags;
    if (ChooseColorA(&chooser)) {
        *static_cast<COLORREF*>(record.value) = chooser.rgbResult;
    }
}

// Fills the control's rectangle with the caller's colour inside a one-pixel black outline, putting
// the old brush and pen back before deleting the new ones.
void draw_swatch(const DRAWITEMSTRUCT& item, const LayoutControlC& record)
{
    HBRUSH brush = CreateSolidBrush(*static_cast<const COLORREF*>(record.value));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old_brush = SelectObject(item.hDC, brush);
    HGDIOBJ old_pen = SelectObject(item.hDC, pen);
    Rectangle(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
    SelectObject(item.hDC, old_brush);
    SelectObject(item.hDC, old_pen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// Tooltip texts come back through WM_NOTIFY; a record without one leaves the notification unanswered.
bool answer_tooltip(NMTTDISPINFOA& info, const LayoutDialogC& state)
{
    const UINT id = static_cast<UINT>(GetDlgCtrlID(reinterpret_cast<HWND>(info.hdr.idFrom)));
    for (const LayoutControlC& record : state.records) {
        if (record.type == kLayoutEnd || record.id != id) {
            continue;
        }
        const char* text = layout_tooltip_text(record, info.szText, sizeof info.szText);
        if (!text) {
            return false;
        }
        info.lpszText = const_cast<char*>(text);
        return true;
    }
    return false;
}

// Registers every child except static labels as a tool whose text is asked for later through
// TTN_NEEDTEXT, which answer_tooltip answers.
BOOL CALLBACK add_tooltip_proc(HWND child, LPARAM)
{
    char name[64] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "STATIC") == 0) {
        return TRUE;
    }
    TOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = g_layout_dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(child);
    tool.hinst = nullptr;
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(g_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    return TRUE;
}

// Tools were added without TTF_SUBCLASS, so the tooltip sees only relayed mouse messages; this
// thread hook relays moves and clicks aimed at the dialog's children, then hands every message to
// the next hook.
LRESULT CALLBACK tooltip_hook_proc(int code, WPARAM wparam, LPARAM lparam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lparam);
    if (code >= 0 && g_tooltip && msg && IsChild(g_layout_dialog, msg->hwnd)) {
        switch (msg->message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: {
            MSG relay = {};
            relay.hwnd = msg->hwnd;
            relay.message = msg->message;
            relay.wParam = msg->wParam;
            relay.lParam = msg->lParam;
            SendMessageA(g_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
            break;
        }
        default:
            break;
        }
    }
    return CallNextHookEx(g_tooltip_hook, code, wparam, lparam);
}

// Returns 0 when the window, the tool enumeration or the hook fails; WM_INITDIALOG ignores the
// result, so the dialog then runs without working tooltips, and whatever was made is released on
// WM_DESTROY.
int create_tooltips()
{
    g_tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, g_layout_dialog, nullptr, nullptr, nullptr);
    if (!g_tooltip) {
        return 0;
    }
    if (!EnumChildWindows(g_layout_dialog, add_tooltip_proc, 0)) {
        return 0;
    }
    g_tooltip_hook = SetWindowsHookExA(WH_GETMESSAGE, tooltip_hook_proc, nullptr, GetCurrentThreadId());
    return g_tooltip_hook != nullptr;
}

void destroy_tooltips()
{
    if (g_tooltip) {
        DestroyWindow(g_tooltip);
        g_tooltip = nullptr;
    }
    if (g_tooltip_hook) {
        UnhookWindowsHookEx(g_tooltip_hook);
        g_tooltip_hook = nullptr;
    }
}

// The built-in handling of a click (also Enter and Escape): ids below 200 close and read back.
INT_PTR on_click(HWND dialog, LayoutDialogC& state, UINT id, int& close, int& result)
{
    if (id < kLayoutFirstAutoId) {
        close = 1;
        result = static_cast<int>(id);
    }
    for (const LayoutControlC& record : state.records) {
        // A colour swatch opens the chooser and then cancels any close, so clicking a swatch never
        // ends the dialog.
        if (record.type == kLayoutColor && record.id == id) {
            choose_color(record);
            RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE);
            close = 0;
        }
    }
    // Values are read back here, before the hook runs, so they are written out even if the hook
    // then cancels the close.
    if (close == 1) {
        read_back(dialog, state);
    }
    return 1;
}

void on_focus_lost(HWND dialog, const LayoutDialogC& state, UINT id)
{
    for (const LayoutControlC& record : state.records) {
        if ((record.type == kLayoutInteger || record.type == kLayoutDouble) && record.id == id) {
            take_number(dialog, record);
        }
    }
}

// Runs the built-in handling first and then, once the state is known, the hook, which finds the
// built-in close flag and result in the state and may change them and the answer; EndDialog waits
// until after the hook.
INT_PTR CALLBACK layout_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    LayoutDialogC* state = dialog_state(dialog);
    int close = 0;
    int result = 0;
    INT_PTR answer = 0;
    switch (message) {
    case WM_INITDIALOG:
        // lparam carries the state pointer passed to DialogBoxIndirectParamA; storing it in
        // GWLP_USERDATA is what lets dialog_state find it for later messages.
        state = reinterpret_cast<LayoutDialogC*>(lparam);
        g_layout_dialog = dialog;
        SetWindowLongPtrA(dialog, GWLP_USERDATA, lparam);
        fill_controls(dialog, *state);
        create_tooltips();
        ShowWindow(dialog, SW_SHOW);
        answer = 1;
        break;
    case WM_COMMAND:
        if (!state) {
            break;
        }
        // Notification code 0 is BN_CLICKED, which is also the code Enter and Escape arrive with
        // as IDOK and IDCANCEL.
        if (HIWORD(wparam) == 0) {
            answer = on_click(dialog, *state, LOWORD(wparam), close, result);
        } else if (HIWORD(wparam) == EN_KILLFOCUS) {
            on_focus_lost(dialog, *state, LOWORD(wparam));
        }
        break;
    case WM_DRAWITEM:
        if (state) {
            const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
            for (const LayoutControlC& record : state->records) {
                if (record.type == kLayoutColor && record.id == item.CtlID) {
                    draw_swatch(item, record);
                }
            }
        }
        break;
    case WM_NOTIFY:
        if (state && reinterpret_cast<const NMHDR*>(lparam)->code == TTN_NEEDTEXTA) {
            answer = answer_tooltip(*reinterpret_cast<NMTTDISPINFOA*>(lparam), *state) ? 1 : 0;
        }
        break;
    case WM_DESTROY:
        destroy_tooltips();
        break;
    default:
        break;
    }
    if (state && state->hook) {
        state->close = close;
        state->result = result;
        answer = state->hook(dialog, message, static_cast<uintptr_t>(wparam), static_cast<intptr_t>(lparam),
                             state);
        close = state->close;
        result = state->result;
    }
    if (close == 1) {
        EndDialog(dialog, result);
    }
    return answer;
}

}  // namespace

int run_layout_dialog(const char* title, int width, int height, LayoutHookProc hook, const char* layout,
                      va_list args, intptr_t user_data)
{
    // The date picker class used by 't' must be registered before the template is turned into
    // windows.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);

    // The state lives in this frame for the whole modal run, so the pointer kept in GWLP_USERDATA
    // stays valid until DialogBoxIndirectParamA returns.
    LayoutDialogC state;
    state.hook = hook;
    state.user_data = user_data;
    // Fixed memory: the block stays at its address while the dialog reads it.
    HGLOBAL memory = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, kLayoutTemplateSize);
    if (!memory) {
        return -1;
    }
    state.template_memory = memory;
    auto* block = static_cast<uint8_t*>(GlobalLock(memory));
    if (!block) {
        GlobalFree(memory);
        return -1;
    }
    LayoutTemplateC tmpl;
    tmpl.block = block;
    tmpl.size = kLayoutTemplateSize;
    LayoutVaArgsC words(args);
    const bool built = build_layout_template(title, width, height, layout, words, state, tmpl);
    GlobalUnlock(memory);
    // On a layout error the block is freed and -1 returned without any message box; the box below
    // reports only a failed dialog creation.
    if (!built) {
        GlobalFree(memory);
        return -1;
    }

    const INT_PTR result = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(block), nullptr,
                                                   layout_dialog_proc, reinterpret_cast<LPARAM>(&state));
    if (result == -1) {
        char text[500];
        std::snprintf(text, sizeof text, "Failed to create dialog '%s'", title ? title : "");
        MessageBoxA(nullptr, text, "Error", MB_ICONEXCLAMATION);
    }
    GlobalFree(memory);
    return static_cast<int>(result);
}

// The variant with no hook and user data 0; the list can be ended after the run because
// LayoutVaArgsC reads from its own copy.
int layout_dialog(const char* title, int width, int height, const char* layout, ...)
{
    va_list args;
    va_start(args, layout);
    const int result = run_layout_dialog(title, width, height, nullptr, layout, args, 0);
    va_end(args);
    return result;
}
