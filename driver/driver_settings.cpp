// Reads the driver's environment variables from the process environment.
#include "driver/driver_settings.h"

#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "kit/debug_output.h"

namespace {

std::string environment_text(const char* name)
{
    char small[MAX_PATH];
    DWORD length = GetEnvironmentVariableA(name, small, sizeof small);
    if (length == 0) return std::string();
    if (length < sizeof small) return std::string(small, length);
    // Too long for the buffer: length is the size needed, terminator included.
    std::string text(length, '\0');
    length = GetEnvironmentVariableA(name, &text[0], DWORD(text.size()));
    text.resize(length < text.size() ? length : 0);
    return text;
}

// A whole positive decimal number, else 0.
int positive_count(const std::string& text)
{
    if (text.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || value <= 0 || errno == ERANGE) {
        debug_printf("OpenGL device: VELMORIX_FRAMES=%s is not a positive count; ignored\n", text.c_str());
        return 0;
    }
    return value > INT_MAX ? INT_MAX : int(value);
}

}  // namespace

DriverSettingsC read_driver_settings()
{
    DriverSettingsC settings;
    settings.capture_dir = environment_text("VELMORIX_CAPTURE");
    settings.frame_limit = positive_count(environment_text("VELMORIX_FRAMES"));
    settings.trace_path = environment_text("VELMORIX_TRACE");
    return settings;
}
