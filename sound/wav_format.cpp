// Reader of RIFF WAVE PCM headers: signature, chunk walk bounded by the file, fmt checks, conversion.
#include "sound/wav_format.h"

#include <cstring>

#include "kit/le_bytes.h"

namespace {

constexpr uint64_t kRiffHeaderSize = 12;  // "RIFF", size, "WAVE"
constexpr uint64_t kChunkHeaderSize = 8;  // id, size
constexpr uint32_t kFmtMinSize = 16;
constexpr uint16_t kFormatPcm = 1;

// Checks the fmt chunk's first 16 bytes and fills the format fields of info.
WavCode read_fmt(const uint8_t* fmt, WavInfoC& info)
{
    const uint16_t tag = le_u16(fmt);
    const uint16_t channels = le_u16(fmt + 2);
    const uint32_t rate = le_u32(fmt + 4);
    const uint16_t align = le_u16(fmt + 12);
    const uint16_t bits = le_u16(fmt + 14);
    // Only plain PCM says what the other fields mean.
    if (tag != kFormatPcm) return WavCode::unsupported;
    if (channels == 0 || rate == 0) return WavCode::bad;
    if (channels > 2 || (bits != 8 && bits != 16)) return WavCode::unsupported;
    if (align != channels * bits / 8) return WavCode::bad;
    info.channels = channels;
    info.bits = bits;
    info.rate = rate;
    info.block_align = align;
    return WavCode::ok;
}

}  // namespace

bool WavMemoryInputC::read_at(uint64_t offset, void* out, size_t size)
{
    if (offset > size_ || size > size_ - offset) return false;
    std::memcpy(out, data_ + offset, size);
    return true;
}

WavCode read_wav_header(WavInputI& input, WavInfoC& info)
{
    info = WavInfoC{};
    const uint64_t file_size = input.size();
    uint8_t head[kRiffHeaderSize];
    if (file_size < kRiffHeaderSize || !input.read_at(0, head, sizeof head)) {
        const bool riff = file_size >= 4 && input.read_at(0, head, 4) && std::memcmp(head, "RIFF", 4) == 0;
        return riff ? WavCode::bad : WavCode::not_wav;
    }
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return WavCode::not_wav;

    // The RIFF size bounds the chunks unless it claims more than the file holds (a cut or
    // still-growing file); then the file's end does, and a data chunk past it is caught below.
    const uint64_t riff_end = kChunkHeaderSize + le_u32(head + 4);
    const uint64_t limit = riff_end <= file_size ? riff_end : file_size;

    bool have_fmt = false;
    uint64_t pos = kRiffHeaderSize;
    while (pos + kChunkHeaderSize <= limit) {
        uint8_t chunk[kChunkHeaderSize];
        if (!input.read_at(pos, chunk, sizeof chunk)) return WavCode::bad;
        const uint64_t body = pos + kChunkHeaderSize;
        const uint32_t size = le_u32(chunk + 4);
        if (size > limit - body) return WavCode::bad;

        if (std::memcmp(chunk, "fmt ", 4) == 0 && !have_fmt) {
            if (size < kFmtMinSize) return WavCode::bad;
            uint8_t fmt[kFmtMinSize];
            if (!input.read_at(body, fmt, sizeof fmt)) return WavCode::bad;
            const WavCode code = read_fmt(fmt, info);
            if (code != WavCode::ok) return code;
            have_fmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_fmt) return WavCode::bad;
            info.data_offset = body;
            info.frames = size / info.block_align;
            return WavCode::ok;
        }
        // Chunk bodies are padded to an even length.
        pos = body + size + (size & 1u);
    }
    return WavCode::bad;
}

void wav_to_pcm16(const WavInfoC& info, const uint8_t* in, size_t frames, int16_t* out)
{
    const size_t samples = frames * static_cast<size_t>(info.channels);
    if (info.bits == 8) {
        for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>((in[i] - 128) * 256);
    } else {
        for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(le_u16(in + 2 * i));
    }
}
