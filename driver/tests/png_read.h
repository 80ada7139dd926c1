// Test helper: decodes a PNG file to 8-bit RGB rows, top row first.
#pragma once

#include <string>
#include <vector>

struct PngImageS {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// False when the file is missing or not a PNG libpng can read.
bool read_png_rgb(const std::string& path, PngImageS& image);
