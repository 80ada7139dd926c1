// The device's window: its class, windowed and fullscreen creation, and the keys that end the demo.
// Escape and closing the window post the end message (0x806E) to the window itself; the window is
// only destroyed by destroy_device_window.
#pragma once

#include <windows.h>

struct DeviceWindowC {
    HWND hwnd = nullptr;
    int client_width = 0;
    int client_height = 0;
    // The display mode was switched for fullscreen and is put back on destroy.
    bool display_changed = false;
};

// Windowed: a captioned, fixed-size window whose client area is width x height. Fullscreen: a borderless
// window over the whole screen, after switching the display to width x height x bits when the screen has
// another size and the switch succeeds. A non-null owner owns the new window. False on failure.
bool create_device_window(HWND owner, bool fullscreen, int width, int height, int bits,
                          DeviceWindowC& window);

// Destroys the window, puts the display mode back and unregisters the class after the last window.
void destroy_device_window(DeviceWindowC& window);

// The client area now (it can differ from the requested size when a window manager intervenes).
void refresh_client_size(DeviceWindowC& window);
