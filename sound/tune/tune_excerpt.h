// The start of the sample demo's music at a rate, in stereo or mixed to mono: the source of the MP3 fixtures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The tune's first frames at the rate, interleaved 16-bit; mono is the mean of left and right.
std::vector<int16_t> tune_excerpt(uint32_t rate, int channels, size_t frames);
