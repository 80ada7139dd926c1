// Test helper, the one PNG reader of the tests: decodes a PNG file to 8-bit RGB rows, top row first.
#pragma once

#include <string>
#include <vector>

struct PngImageC {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // width * height * 3 bytes

    // The three channels of the pixel in column x of row y (row 0 at the top).
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

// False when the file is missing or not a PNG libpng can read.
bool read_png_rgb(const std::string& path, PngImageC& image);
