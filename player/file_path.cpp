// File path helpers.
#include "player/file_path.h"

#include <cctype>

std::string file_name_and_extension(const char* path)
{
    if (!path) return std::string();
    const std::string p(path);
    // Backslash, slash and colon all end the folder part, so "C:a.txt" and "dir/a.txt" both give
    // "a.txt", and a trailing separator gives "".
    const size_t cut = p.find_last_of("\\/:");
    return cut == std::string::npos ? p : p.substr(cut + 1);
}

bool same_text_ignoring_case(const std::string& a, const std::string& b)
{
    // Different lengths fail at once, before any character is compared.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
