// The music decoders behind the sound layer: WAVE samples come back as written, Ogg decodes the tone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "sound/stream_decoder.h"
#include "sound/tests/sound_files.h"

namespace {

std::unique_ptr<StreamDecoderI> open_bytes(const char* suffix, const std::vector<uint8_t>& bytes)
{
    // The code starts as bad, so the check below fails unless open_stream_decoder reports ok. The
    // file is written under the test's name first.
    DecoderCode code = DecoderCode::bad;
    std::unique_ptr<StreamDecoderI> decoder =
        open_stream_decoder(write_test_file(suffix, bytes).c_str(), code);
    EXPECT_EQ(code, DecoderCode::ok);
    return decoder;
}

// Squares are summed in double, so 16-bit products cannot overflow.
double rms(const int16_t* samples, size_t count)
{
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(count));
}

TEST(StreamDecoderI, WaveSamplesComeBackAsWrittenFromAnyPlace)
{
    struct Case {
        uint32_t rate;
        int channels;
        int bits;
    };
    for (const Case& c : {Case{8000, 1, 8}, Case{11025, 2, 8}, Case{22050, 1, 16}, Case{44100, 2, 16}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        // 1001 frames read 64 at a time end in a partial chunk of 41 frames (15 × 64 = 960).
        const size_t frames = 1001;
        const std::vector<int16_t> written = tone(frames, c.channels, c.rate);
        std::vector<int16_t> expected = written;
        // Eight-bit files keep the high byte of each sample.
        if (c.bits == 8) {
            // With an arithmetic shift this floors: 1000 becomes 3 × 256 = 768, and -1000 becomes
            // -4 × 256 = -1024.
            for (int16_t& s : expected) s = static_cast<int16_t>((s >> 8) * 256);
        }
        std::unique_ptr<StreamDecoderI> decoder =
            open_bytes("t.wav", tone_wav(c.rate, c.channels, c.bits, frames));
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder->channels(), c.channels);
        EXPECT_EQ(decoder->rate(), c.rate);
        EXPECT_EQ(decoder->frames(), frames);
        EXPECT_EQ(decode_all(*decoder, 64), expected);
        // After the seek only the last 101 frames remain, and they are read in one chunk larger
        // than them.
        ASSERT_TRUE(decoder->seek(900));
        const std::vector<int16_t> tail = decode_all(*decoder, 1000);
        EXPECT_EQ(tail, std::vector<int16_t>(expected.begin() + 900 * c.channels, expected.end()));
    }
}

TEST(StreamDecoderI, OggDecodesTheToneAndSeeksToTheSample)
{
    const size_t frames = 44100;
    std::unique_ptr<StreamDecoderI> decoder = open_bytes("t.ogg", tone_ogg(44100, 2, frames));
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->channels(), 2);
    EXPECT_EQ(decoder->rate(), 44100u);
    EXPECT_EQ(decoder->frames(), frames);
    const std::vector<int16_t> decoded = decode_all(*decoder, 1000);
    ASSERT_EQ(decoded.size(), 2 * frames);
    // A sine of amplitude 16384 has an RMS of 16384 / sqrt(2) = 11585; lossy coding keeps it close.
    const double level = rms(decoded.data() + 2 * 4410, 2 * 35280);
    EXPECT_NEAR(level, 11585.0, 1200.0);

    // Frame 22050 is half a second in. The 100 frames read there must match the first pass within
    // 2 per sample, which shows the seek lands on the exact frame.
    ASSERT_TRUE(decoder->seek(22050));
    std::vector<int16_t> again(2 * 100);
    ASSERT_EQ(decoder->read(again.data(), 100), 100u);
    for (size_t i = 0; i < again.size(); ++i) EXPECT_LE(std::abs(again[i] - decoded[2 * 22050 + i]), 2) << i;
}

TEST(StreamDecoderI, FilesAreToldApartByTheirBytesNotTheirNames)
{
    // Each file carries the other format's suffix. Both must still open and report the 80 frames
    // written.
    std::unique_ptr<StreamDecoderI> wav = open_bytes("wave.ogg", tone_wav(8000, 1, 16, 80));
    std::unique_ptr<StreamDecoderI> ogg = open_bytes("vorbis.wav", tone_ogg(8000, 1, 80));
    ASSERT_TRUE(wav && ogg);
    EXPECT_EQ(wav->frames(), 80u);
    EXPECT_EQ(ogg->frames(), 80u);
}

}  // namespace
