// Reader of RIFF WAVE PCM headers: finds the format and the sample data of a music file.
#pragma once

#include <cstddef>
#include <cstdint>

// Random access to the bytes of a file being read; a short read means the bytes are not there.
class WavInputI {
public:
    virtual ~WavInputI() = default;
    // Total size in bytes.
    virtual uint64_t size() const = 0;
    // Reads size bytes at offset; false when fewer are there.
    virtual bool read_at(uint64_t offset, void* out, size_t size) = 0;
};

// A WavInputI over bytes in memory (not owned).
class WavMemoryInputC : public WavInputI {
public:
    WavMemoryInputC(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    uint64_t size() const override { return size_; }
    bool read_at(uint64_t offset, void* out, size_t size) override;

private:
    const uint8_t* data_;
    size_t size_;
};

// What a header read found.
enum class WavCode {
    ok,           // a PCM stream this layer plays
    not_wav,      // no RIFF WAVE signature: some other format
    unsupported,  // a WAVE file, but not 8/16-bit PCM in one or two channels
    bad,          // a WAVE file whose chunks are missing, inconsistent or run past the file's end
};

// The playable stream of a WAVE file.
struct WavInfoC {
    int channels = 0;          // 1 or 2
    int bits = 0;              // 8 (unsigned) or 16 (signed little-endian)
    uint32_t rate = 0;         // frames per second, > 0
    uint32_t block_align = 0;  // bytes per frame = channels * bits / 8
    uint64_t data_offset = 0;  // where the first frame starts
    uint64_t frames = 0;       // whole frames in the data chunk
};

// Reads the header: RIFF signature, then chunks until the data chunk, the fmt chunk first.
WavCode read_wav_header(WavInputI& input, WavInfoC& info);

// Converts frames of the file's sample format to signed 16-bit samples (frames * channels of them).
void wav_to_pcm16(const WavInfoC& info, const uint8_t* in, size_t frames, int16_t* out);
