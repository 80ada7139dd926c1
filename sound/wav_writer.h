// Writer of RIFF WAVE PCM file images, for the music generator and for tests that need music files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A complete WAVE file holding frames of interleaved 16-bit samples, stored with bits 8 or 16.
std::vector<uint8_t> make_wav(uint32_t rate, int channels, int bits, const int16_t* samples, size_t frames);
