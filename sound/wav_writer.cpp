// Writer of RIFF WAVE PCM file images: header, fmt chunk, data chunk padded to an even length.
#include "sound/wav_writer.h"

namespace {

// Little-endian, low byte first; only the low 16 bits of v are written.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFFu);
    put16(out, v >> 16);
}
void put_id(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

}  // namespace

std::vector<uint8_t> make_wav(uint32_t rate, int channels, int bits, const int16_t* samples, size_t frames)
{
    // Bytes per frame, e.g. 2 channels of 16 bits give 4.
    const uint32_t align = static_cast<uint32_t>(channels * bits / 8);
    const uint32_t data_size = static_cast<uint32_t>(frames * align);
    // Chunk bodies are padded to an even length: 3 frames of 8-bit mono give data_size 3 and pad
    // 1.
    const uint32_t pad = data_size & 1u;
    std::vector<uint8_t> out;
    out.reserve(44 + data_size + pad);
    put_id(out, "RIFF");
    // 36 counts "WAVE" (4), the fmt header and body (8 + 16) and the data header (8).
    put32(out, 36 + data_size + pad);
    put_id(out, "WAVE");
    put_id(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<uint32_t>(channels));
    put32(out, rate);
    put32(out, rate * align);
    put16(out, align);
    put16(out, static_cast<uint32_t>(bits));
    put_id(out, "data");
    put32(out, data_size);
    const size_t count = frames * static_cast<size_t>(channels);
    for (size_t i = 0; i < count; ++i) {
        if (bits == 8) {
            // 8-bit WAVE is unsigned: the sample's high byte is offset by 128, so 0 is stored as
            // 128.
            out.push_back(static_cast<uint8_t>((samples[i] >> 8) + 128));
        } else {
            put16(out, static_cast<uint16_t>(samples[i]));
        }
    }
    if (pad) out.push_back(0);
    return out;
}
