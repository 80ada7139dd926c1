// Ogg Vorbis encoding of 16-bit PCM through libvorbisenc, for the music generator and for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Encodes frames of interleaved samples (1 or 2 channels) at a VBR quality from -0.1 to 1; the
// stream serial number is fixed so that the same input gives the same bytes. False on failure.
bool encode_ogg(const int16_t* samples, size_t frames, int channels, uint32_t rate, float quality,
                std::vector<uint8_t>& out);
