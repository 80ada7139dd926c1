// The WAVE header reader: which headers it accepts, what it finds in them, and what it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "sound/wav_format.h"
#include "sound/wav_writer.h"

namespace {

// 100 frames of 16-bit stereo at 22050 Hz; offsets: 4 RIFF size, 12 "fmt ", 16 fmt size, 20 tag,
// 22 channels, 24 rate, 32 block align, 34 bits, 36 "data", 40 data size, 44 the samples.
std::vector<uint8_t> base()
{
    // 200 samples make 100 stereo frames, a ramp from -30000 in steps of 300 up to 29700.
    std::vector<int16_t> samples(200);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i * 300 - 30000);
    return make_wav(22050, 2, 16, samples.data(), 100);
}

// Values are stored little-endian, as WAVE fields are: the byte at offset at holds the low eight
// bits.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Inserts a chunk (id, size, body of that many bytes unless cut) before the fmt chunk.
void insert_chunk(std::vector<uint8_t>& b, const char* id, uint32_t size, size_t body)
{
    // The body is filled with 0xAB. When size is odd and body is size + 1, the extra byte is the
    // RIFF pad byte that keeps chunks at even offsets.
    std::vector<uint8_t> chunk(8 + body, 0xAB);
    std::memcpy(chunk.data(), id, 4);
    put32(chunk, 4, size);
    // Offset 12 is just past "RIFF", its size and "WAVE", so the inserted chunk is the first one
    // read.
    b.insert(b.begin() + 12, chunk.begin(), chunk.end());
    // The RIFF size counts everything after its own 8-byte header.
    put32(b, 4, static_cast<uint32_t>(b.size() - 8));
}

// One mutation of base() and what the header reader must make of it.
struct HeaderCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> change;
    WavCode code;
    uint64_t data_offset;  // when ok
    uint64_t frames;       // when ok
};

// For example, "odd chunk padded before fmt" puts 8 + 6 bytes ahead of fmt, so the samples move
// from 44 to 58.
const HeaderCase kCases[] = {
    {"plain", [](auto&) {}, WavCode::ok, 44, 100},
    {"odd chunk padded before fmt", [](auto& b) { insert_chunk(b, "LIST", 5, 6); }, WavCode::ok, 58, 100},
    {"fmt with extension bytes",
     [](auto& b) {
         // fmt grows to 18 bytes and two extension bytes go in at its end (offset 36), which moves
         // the data chunk and the samples to 46.
         put32(b, 16, 18);
         b.insert(b.begin() + 36, {0, 0});
         put32(b, 4, static_cast<uint32_t>(b.size() - 8));
     },
     WavCode::ok, 46, 100},
    {"partial last frame dropped", [](auto& b) { put32(b, 40, 399); }, WavCode::ok, 44, 99},
    {"RIFF size past the end of the file", [](auto& b) { put32(b, 4, 0xFFFFFFFFu); }, WavCode::ok, 44, 100},
    {"trailing bytes after the RIFF", [](auto& b) { b.insert(b.end(), 64, 0xEE); }, WavCode::ok, 44, 100},
    {"empty data", [](auto& b) { put32(b, 40, 0); }, WavCode::ok, 44, 0},
    {"not RIFF", [](auto& b) { std::memcpy(&b[0], "RIFX", 4); }, WavCode::not_wav, 0, 0},
    {"RIFF but not WAVE", [](auto& b) { std::memcpy(&b[8], "AVI ", 4); }, WavCode::not_wav, 0, 0},
    {"three bytes", [](auto& b) { b.resize(3); }, WavCode::not_wav, 0, 0},
    {"RIFF cut before WAVE", [](auto& b) { b.resize(10); }, WavCode::bad, 0, 0},
    {"ADPCM", [](auto& b) { put16(b, 20, 2); }, WavCode::unsupported, 0, 0},
    {"extensible", [](auto& b) { put16(b, 20, 0xFFFE); }, WavCode::unsupported, 0, 0},
    {"32 bit",
     [](auto& b) {
         // Bits and block align change together (8 = 2 channels × 4 bytes), so the sample depth
         // alone is refused.
         put16(b, 34, 32);
         put16(b, 32, 8);
     },
     WavCode::unsupported, 0, 0},
    {"six channels",
     [](auto& b) {
         // A block align of 12 = 6 channels × 2 bytes keeps fmt consistent, so the channel count
         // alone is refused.
         put16(b, 22, 6);
         put16(b, 32, 12);
     },
     WavCode::unsupported, 0, 0},
    {"no channels", [](auto& b) { put16(b, 22, 0); }, WavCode::bad, 0, 0},
    {"rate 0", [](auto& b) { put32(b, 24, 0); }, WavCode::bad, 0, 0},
    {"block align of mono", [](auto& b) { put16(b, 32, 2); }, WavCode::bad, 0, 0},
    {"fmt of 14 bytes", [](auto& b) { put32(b, 16, 14); }, WavCode::bad, 0, 0},
    {"fmt runs past the end", [](auto& b) { put32(b, 16, 0x7FFFFFFF); }, WavCode::bad, 0, 0},
    {"data before fmt", [](auto& b) { std::memcpy(&b[12], "data", 4); }, WavCode::bad, 0, 0},
    {"data size past the end", [](auto& b) { put32(b, 40, 401); }, WavCode::bad, 0, 0},
    {"huge data size", [](auto& b) { put32(b, 40, 0xFFFFFFFFu); }, WavCode::bad, 0, 0},
    {"file cut in the samples", [](auto& b) { b.resize(300); }, WavCode::bad, 0, 0},
    {"RIFF size ends before the data", [](auto& b) { put32(b, 4, 100); }, WavCode::bad, 0, 0},
    {"huge chunk before fmt", [](auto& b) { insert_chunk(b, "junk", 0xFFFFFFF8u, 0); }, WavCode::bad, 0, 0},
    {"chunk header cut before fmt", [](auto& b) { b.resize(16); }, WavCode::bad, 0, 0},
    {"no data chunk", [](auto& b) { std::memcpy(&b[36], "fact", 4); }, WavCode::bad, 0, 0},
};

TEST(WavHeader, ReadsOnlyWhatIsInsideTheFile)
{
    // Each case starts from a fresh base(), so no mutation carries into the next.
    for (const HeaderCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = base();
        c.change(bytes);
        WavMemoryInputC input(bytes.data(), bytes.size());
        WavInfoC info;
        // ASSERT stops the test at the first case with the wrong code, and SCOPED_TRACE names that
        // case.
        ASSERT_EQ(read_wav_header(input, info), c.code);
        if (c.code != WavCode::ok) continue;
        // No ok case alters fmt's fields, so these values hold for all of them.
        EXPECT_EQ(info.channels, 2);
        EXPECT_EQ(info.bits, 16);
        EXPECT_EQ(info.rate, 22050u);
        EXPECT_EQ(info.block_align, 4u);
        EXPECT_EQ(info.data_offset, c.data_offset);
        // For example, a data size of 399 holds 99 whole 4-byte frames, and the last 3 bytes are
        // dropped.
        EXPECT_EQ(info.frames, c.frames);
    }
}

TEST(WavHeader, EightAndSixteenBitSamplesBecomeSigned16Bit)
{
    // Unsigned 8-bit samples are centred on 128 and scaled by 256: 0 → -32768, 255 → 127 × 256 =
    // 32512, 1 → -32512.
    const uint8_t eight[] = {0, 128, 255, 1};
    WavInfoC info;
    info.channels = 2;
    info.bits = 8;
    int16_t out[4];
    // Two frames of two channels give four samples.
    wav_to_pcm16(info, eight, 2, out);
    EXPECT_EQ(std::vector<int16_t>(out, out + 4), (std::vector<int16_t>{-32768, 0, 32512, -32512}));
    // These are little-endian signed pairs: 00 80 is 0x8000 = -32768, and FF 7F is 32767.
    const uint8_t sixteen[] = {0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12};
    info.channels = 1;
    info.bits = 16;
    wav_to_pcm16(info, sixteen, 3, out);
    EXPECT_EQ(std::vector<int16_t>(out, out + 3), (std::vector<int16_t>{-32768, 32767, 0x1234}));
}

}  // namespace
