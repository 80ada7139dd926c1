// The device's window class and window procedure, and windowed and fullscreen window creation.
#include "driver/device_window.h"

#include "kit/contracts/graphics_device.h"
#include "kit/debug_output.h"

namespace {

const char kWindowClass[] = "VelmorixOpenGLDevice";
const char kWindowTitle[] = "Velmorix";

// Counts windows created here and not yet destroyed, so the shared class is unregistered only when
// the last one goes.
int g_live_windows = 0;

// Escape and closing the window only post the end message; the window survives until
// destroy_device_window. Returning 1 for WM_ERASEBKGND keeps Windows from painting the background
// over the OpenGL picture.
LRESULT CALLBACK device_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (wparam == VK_ESCAPE) {
            PostMessageA(hwnd, kMessageEndDemo, 0, 0);
            return 0;
        }
        break;
    case WM_CLOSE:
        // The player ends its loop on the message and releases the device, which destroys the window.
        PostMessageA(hwnd, kMessageEndDemo, 0, 0);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        // Validating the window stops WM_PAINT from arriving again and again, which would starve the
        // player's loop: it draws only when no message is waiting.
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        // The end message is answered here so that it never reaches DefWindowProcA.
        if (message == kMessageEndDemo) return 0;
        break;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

// The address of the window procedure finds the module that contains this code, so the class is
// registered to that module and not to the host program; the unchanged-refcount flag takes no
// reference that would later need freeing.
HINSTANCE module_instance()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&device_window_proc), &module);
    return module;
}

bool register_window_class()
{
    WNDCLASSEXA existing = {};
    existing.cbSize = sizeof existing;
    // A class already registered for this module, for example by an earlier device, is reused as
    // it is.
    if (GetClassInfoExA(module_instance(), kWindowClass, &existing)) return true;
    WNDCLASSEXA window_class = {};
    window_class.cbSize = sizeof window_class;
    // CS_OWNDC gives each window a device context of its own that lasts as long as the window,
    // which the GL context keeps using after GetDC.
    window_class.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = device_window_proc;
    window_class.hInstance = module_instance();
    window_class.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    window_class.lpszClassName = kWindowClass;
    return RegisterClassExA(&window_class) != 0;
}

// Switches the display to width x height x bits unless the screen already has that size.
bool change_display(int width, int height, int bits)
{
    // Only width and height are compared, so a screen of the right size but another colour depth
    // is left alone and display_changed stays false.
    if (GetSystemMetrics(SM_CXSCREEN) == width && GetSystemMetrics(SM_CYSCREEN) == height) return false;
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = DWORD(width);
    mode.dmPelsHeight = DWORD(height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    if (bits > 0) {
        mode.dmBitsPerPel = DWORD(bits);
        mode.dmFields |= DM_BITSPERPEL;
    }
    const LONG result = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
    if (result != DISP_CHANGE_SUCCESSFUL) {
        // Not fatal: the window covers the screen as it is and the picture is scaled onto it.
        debug_printf("OpenGL device: display mode %dx%d not available (%ld); using the screen as it is\n",
                     width, height, long(result));
        return false;
    }
    return true;
}

}  // namespace

bool create_device_window(HWND owner, bool fullscreen, int width, int height, int bits, DeviceWindowC& window)
{
    window = DeviceWindowC();
    if (!register_window_class()) return false;

    DWORD style;
    DWORD ex_style;
    int x, y, outer_width, outer_height;
    if (fullscreen) {
        // The window takes the screen size measured after the switch: if 640x480 is asked for and
        // the switch fails on a 1920x1080 screen, the window is 1920x1080.
        window.display_changed = change_display(width, height, bits);
        style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        ex_style = WS_EX_APPWINDOW | WS_EX_TOPMOST;
        x = 0;
        y = 0;
        outer_width = GetSystemMetrics(SM_CXSCREEN);
        outer_height = GetSystemMetrics(SM_CYSCREEN);
    } else {
        style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        ex_style = WS_EX_APPWINDOW;
        RECT frame = {0, 0, width, height};
        // The rectangle grows by the frame and caption, so the client area, not the outer window,
        // ends up width x height.
        AdjustWindowRectEx(&frame, style, FALSE, ex_style);
        x = CW_USEDEFAULT;
        y = CW_USEDEFAULT;
        outer_width = frame.right - frame.left;
        outer_height = frame.bottom - frame.top;
    }
    window.hwnd = CreateWindowExA(ex_style, kWindowClass, kWindowTitle, style, x, y, outer_width,
                                  outer_height, owner, nullptr, module_instance(), nullptr);
    if (!window.hwnd) {
        // A display mode switched for this window is put back, since no window remains to restore
        // it later.
        if (window.display_changed) ChangeDisplaySettingsA(nullptr, 0);
        window.display_changed = false;
        if (g_live_windows == 0) UnregisterClassA(kWindowClass, module_instance());
        return false;
    }
    ++g_live_windows;
    ShowWindow(window.hwnd, SW_SHOW);
    UpdateWindow(window.hwnd);
    // Foreground and focus are taken so keyboard input, and with it Escape, reaches the new
    // window.
    SetForegroundWindow(window.hwnd);
    SetFocus(window.hwnd);
    // The client size is read back rather than assumed, since the measured client area is what the
    // viewport scales onto.
    refresh_client_size(window);
    return true;
}

void destroy_device_window(DeviceWindowC& window)
{
    if (window.hwnd) {
        DestroyWindow(window.hwnd);
        if (--g_live_windows == 0) UnregisterClassA(kWindowClass, module_instance());
    }
    // The mode is restored even when no window handle is held, matching every path that set
    // display_changed.
    if (window.display_changed) ChangeDisplaySettingsA(nullptr, 0);
    window = DeviceWindowC();
}

void refresh_client_size(DeviceWindowC& window)
{
    RECT client = {};
    // When the window is gone or the query fails, the previous size is kept.
    if (window.hwnd && GetClientRect(window.hwnd, &client)) {
        window.client_width = client.right - client.left;
        window.client_height = client.bottom - client.top;
    }
}
