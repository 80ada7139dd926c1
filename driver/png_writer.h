// Writes an 8-bit RGB image as a PNG file through libpng.
#pragma once

// Rows are tightly packed (3 bytes a pixel) and given bottom row first, as OpenGL reads them back; the
// file gets them top row first. False when the file cannot be written.
bool write_png_rgb_bottom_up(const char* path, const unsigned char* pixels, int width, int height);
