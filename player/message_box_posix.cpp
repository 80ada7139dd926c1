// Message boxes on a native build: written to standard error.
#include <cstdio>

void platform_message_box(const char* caption, const char* text, bool error_icon)
{
    std::fprintf(stderr, "[%s] %s\n", caption, text);
}
