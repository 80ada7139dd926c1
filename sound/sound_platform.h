// What the sound layer needs from the system: the wave output device and the environment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class StreamDecoderI;

// A stream being played by the device; destroying it stops the device and its feeding thread.
class WaveOutputI {
public:
    virtual ~WaveOutputI() = default;
    // Frames the device has played since the start: the stream's clock.
    virtual uint64_t played_frames() = 0;
};

// Opens the device for the decoder's format and plays from the decoder's current place, fed by a
// background thread that alone reads the decoder until the output is destroyed; null on failure.
std::unique_ptr<WaveOutputI> start_wave_output(StreamDecoderI& decoder);

// True when the system has a wave output device that takes 16-bit stereo at this rate.
bool wave_output_present(uint32_t rate);

// Copies an environment variable of the process into out (size bytes); false when unset or empty.
bool read_environment(const char* name, char* out, size_t size);
