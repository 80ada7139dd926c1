// Splitting file paths as the player needs it: Windows separators and drive letters, on every platform.
#pragma once

#include <string>

// "name.ext" of a path (folder and drive dropped); "name" when it has no extension; "" for none.
std::string file_name_and_extension(const char* path);

// True when both texts are equal ignoring ASCII case.
bool same_text_ignoring_case(const std::string& a, const std::string& b);
