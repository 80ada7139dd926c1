// Music files for the sound layer's tests: tones written as WAVE or Ogg files named after the test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/stream_decoder.h"

// A 440 Hz sine at half scale, frames of interleaved samples (the right channel a fifth higher).
std::vector<int16_t> tone(size_t frames, int channels, uint32_t rate);

// A path unique to the running test, in the test program's scratch folder.
std::string test_file(const char* suffix);

// Writes bytes to a file named after the running test; returns its path.
std::string write_test_file(const char* suffix, const std::vector<uint8_t>& bytes);

// Every frame from the decoder's place to its end, read chunk frames at a time.
std::vector<int16_t> decode_all(StreamDecoderI& decoder, size_t chunk);

// A WAVE file image of the tone.
std::vector<uint8_t> tone_wav(uint32_t rate, int channels, int bits, size_t frames);

// An Ogg Vorbis file image of the tone.
std::vector<uint8_t> tone_ogg(uint32_t rate, int channels, size_t frames);

// Sets VELMORIX_CLOCK_STEP in the process for the sound layer's FSOUND_Init; null clears it (windows
// configuration).
void set_clock_step(const char* value);
