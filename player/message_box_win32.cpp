// Message boxes on Windows.
#include <windows.h>

void platform_message_box(const char* caption, const char* text, bool error_icon)
{
    MessageBoxA(nullptr, text, caption, MB_OK | (error_icon ? MB_ICONERROR : 0));
}
