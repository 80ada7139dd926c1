// The MP3 decoder against the tune excerpts its fixtures were encoded from: length, content, seeking,
// tags, and damaged or foreign input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "sound/stream_decoder.h"
#include "sound/tests/id3_tags.h"
#include "sound/tests/mp3_fixtures.h"
#include "sound/tests/sound_files.h"

namespace {

std::unique_ptr<StreamDecoderI> open_path(const std::string& path, DecoderCode& code)
{
    code = DecoderCode::bad;
    return open_stream_decoder(path.c_str(), code);
}

std::unique_ptr<StreamDecoderI> open_fixture(const Mp3FixtureC& fixture)
{
    DecoderCode code;
    std::unique_ptr<StreamDecoderI> decoder = open_path(mp3_fixture_path(fixture), code);
    EXPECT_EQ(code, DecoderCode::ok) << fixture.name;
    return decoder;
}

std::unique_ptr<StreamDecoderI> open_bytes(const char* suffix, const std::vector<uint8_t>& bytes,
                                           DecoderCode& code)
{
    return open_path(write_test_file(suffix, bytes), code);
}

// Signal to noise in dB of decoded samples against source samples, count samples from the given places
// (fewer where either ends).
double snr_db(const std::vector<int16_t>& source, size_t source_at, const std::vector<int16_t>& decoded,
              size_t decoded_at, size_t count)
{
    if (source_at >= source.size() || decoded_at >= decoded.size()) return -100;
    count = std::min({count, source.size() - source_at, decoded.size() - decoded_at});
    double signal = 0, noise = 0;
    for (size_t i = 0; i < count; ++i) {
        const double s = source[source_at + i], d = decoded[decoded_at + i];
        signal += s * s;
        noise += (s - d) * (s - d);
    }
    return noise > 0 ? 10 * std::log10(signal / noise) : 100;
}

// Signal to noise in dB of the whole decoded stream against its source, the decoded samples taken up to
// max_lag frames late: the lag that fits best on a stretch after the first quarter second counts.
double snr_db(const std::vector<int16_t>& source, const std::vector<int16_t>& decoded, int channels,
              size_t max_lag = 0)
{
    const size_t ch = static_cast<size_t>(channels);
    const size_t from = std::min(source.size() / 2, 4000 * ch), stretch = 2048 * ch;
    size_t best_lag = 0;
    double best = -1000;
    for (size_t lag = 0; lag <= max_lag; ++lag) {
        const double snr = snr_db(source, from, decoded, from + lag * ch, stretch);
        if (snr > best) best = snr, best_lag = lag;
    }
    return snr_db(source, 0, decoded, best_lag * ch, source.size());
}

int peak(const std::vector<int16_t>& samples)
{
    int most = 0;
    for (int16_t s : samples) most = std::max(most, std::abs(static_cast<int>(s)));
    return most;
}

// Gapless fixtures line up with their source sample for sample; the layer II one has no header of its
// delay, so its lag is searched within one frame.
TEST(Mp3Decoder, FixturesDecodeToTheirSourceAtTheirOwnRateAndLength)
{
    for (const Mp3FixtureC& fixture : mp3_fixtures()) {
        SCOPED_TRACE(fixture.name);
        std::unique_ptr<StreamDecoderI> decoder = open_fixture(fixture);
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder->rate(), fixture.rate);
        EXPECT_EQ(decoder->channels(), fixture.channels);
        const uint64_t frames = decoder->frames();
        EXPECT_LE(frames, fixture.frames + fixture.frame_length);
        EXPECT_GE(frames + fixture.frame_length, fixture.frames);
        if (fixture.gapless) EXPECT_EQ(frames, fixture.frames) << "the LAME header gives the exact length";
        const std::vector<int16_t> decoded = decode_all(*decoder, 1000);
        EXPECT_EQ(decoded.size(), frames * static_cast<uint64_t>(fixture.channels))
            << "reads end at frames()";
        const std::vector<int16_t> source = mp3_fixture_source(fixture);
        EXPECT_GE(snr_db(source, decoded, fixture.channels, fixture.gapless ? 0 : fixture.frame_length),
                  fixture.min_snr_db);
        // Lossy coding may overshoot a little, never far.
        EXPECT_LE(peak(decoded), std::min(32767, peak(source) * 5 / 4));
    }
}

// A seek lands on the frame asked for: what follows is what a straight decode gives there.
TEST(Mp3Decoder, SeekingLandsOnTheFrameAskedFor)
{
    for (const char* name : {"cbr_44100_stereo.mp3", "vbr_44100_stereo.mp3", "cbr_22050_mono.mp3"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<StreamDecoderI> decoder = open_fixture(mp3_fixture(name));
        ASSERT_NE(decoder, nullptr);
        const std::vector<int16_t> straight = decode_all(*decoder, 4096);
        const size_t channels = static_cast<size_t>(decoder->channels());
        const uint64_t frames = decoder->frames();
        // The start, inside the first MPEG frame, on a frame boundary and beside it, the middle, the end.
        for (uint64_t at : {uint64_t{0}, uint64_t{100}, uint64_t{1151}, uint64_t{1152}, uint64_t{1153},
                            frames / 2 + 7, frames - 5, frames}) {
            SCOPED_TRACE(at);
            ASSERT_TRUE(decoder->seek(at));
            std::vector<int16_t> got(300 * channels);
            const size_t count = decoder->read(got.data(), 300);
            ASSERT_EQ(count, std::min<uint64_t>(300, frames - at));
            got.resize(count * channels);
            // The generic decoder (MinGW) may differ in the last bit right after a seek.
            int most = 0;
            for (size_t i = 0; i < got.size(); ++i)
                most = std::max(most, std::abs(got[i] - straight[static_cast<size_t>(at * channels) + i]));
            EXPECT_LE(most, 2);
        }
        EXPECT_TRUE(decoder->seek(frames + 1000)) << "past the end is the end";
        int16_t none[2];
        EXPECT_EQ(decoder->read(none, 1), 0u);
    }
}

// Tags carry no music: the same file with and without them decodes to the same samples.
TEST(Mp3Decoder, Id3TagsAtEitherEndArePassedOver)
{
    for (const char* name : {"cbr_44100_stereo.mp3", "cbr_8000_mono.mp3", "layer2_44100_stereo.mp2"}) {
        SCOPED_TRACE(name);
        const Mp3FixtureC& fixture = mp3_fixture(name);
        std::unique_ptr<StreamDecoderI> bare = open_fixture(fixture);
        DecoderCode code;
        std::unique_ptr<StreamDecoderI> tagged =
            open_bytes("tagged.mp3", with_id3_tags(mp3_fixture_bytes(fixture)), code);
        ASSERT_TRUE(bare && tagged);
        EXPECT_EQ(tagged->frames(), bare->frames());
        EXPECT_EQ(decode_all(*tagged, 777), decode_all(*bare, 1000));
    }
}

// Each fixture kind, damaged: what decodes plays, a read ends, and nothing wild comes out.
TEST(Mp3Decoder, DamagedFilesPlayWhatDecodesAndEnd)
{
    for (const Mp3FixtureC& fixture : mp3_fixtures()) {
        SCOPED_TRACE(fixture.name);
        const std::vector<uint8_t> good = mp3_fixture_bytes(fixture);
        ASSERT_GT(good.size(), 1000u);
        const std::vector<int16_t> source = mp3_fixture_source(fixture);

        // Cut in the middle: the first half plays, as far as a frame before the cut, and in its place:
        // the length the LAME header gives no longer holds, but the delay at the start is still left
        // out.
        DecoderCode code;
        std::unique_ptr<StreamDecoderI> cut = open_bytes(
            "cut.mp3", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
            code);
        ASSERT_NE(cut, nullptr) << static_cast<int>(code);
        const std::vector<int16_t> half = decode_all(*cut, 1000);
        EXPECT_GE(half.size() / static_cast<size_t>(fixture.channels),
                  fixture.frames / 2 - 3 * fixture.frame_length);
        EXPECT_LE(half.size(), cut->frames() * static_cast<uint64_t>(fixture.channels));
        EXPECT_GE(
            snr_db(std::vector<int16_t>(source.begin(), source.begin() + static_cast<long>(half.size())),
                   half, fixture.channels, fixture.gapless ? 0 : fixture.frame_length),
            fixture.min_snr_db);

        // Bits flipped all through the audio: it opens or is refused, and a read ends near the length. (A
        // flip that leaves a frame well formed, in a scale factor or a gain, decodes as the data says.)
        std::vector<uint8_t> flipped = good;
        std::mt19937 random(7);
        for (size_t at = 600; at < flipped.size(); at += 300 + random() % 300)
            flipped[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        std::unique_ptr<StreamDecoderI> damaged = open_bytes("flipped.mp3", flipped, code);
        if (damaged) {
            EXPECT_LE(decode_all(*damaged, 1000).size(),
                      (fixture.frames + 3 * fixture.frame_length) * fixture.channels);
        }
    }
}

// MPEG-1 layer III frames of the 128 kbit/s 44.1 kHz fixture: 417 bytes, 418 with the padding bit.
std::vector<size_t> cbr_frame_starts(const std::vector<uint8_t>& bytes)
{
    std::vector<size_t> starts;
    for (size_t at = 0; at + 4 <= bytes.size() && bytes[at] == 0xFF; at += 417 + ((bytes[at + 2] >> 1) & 1))
        starts.push_back(at);
    return starts;
}

// Frames that libmpg123 finds broken (side information that asks for more bits than there are) come
// out as silence: no burst of noise, and the rest of the music stays in its place.
TEST(Mp3Decoder, BrokenFramesPlayAsSilence)
{
    const Mp3FixtureC& fixture = mp3_fixture("cbr_44100_stereo.mp3");
    std::vector<uint8_t> bytes = mp3_fixture_bytes(fixture);
    const std::vector<size_t> starts = cbr_frame_starts(bytes);
    ASSERT_GT(starts.size(), 100u);
    for (size_t frame = 40; frame < 100; frame += 20)
        std::fill_n(bytes.begin() + static_cast<long>(starts[frame] + 4), 32, 0xFF);
    DecoderCode code;
    std::unique_ptr<StreamDecoderI> decoder = open_bytes("broken.mp3", bytes, code);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->frames(), fixture.frames);
    const std::vector<int16_t> decoded = decode_all(*decoder, 1000);
    ASSERT_EQ(decoded.size(), 2 * fixture.frames);
    const std::vector<int16_t> source = mp3_fixture_source(fixture);
    EXPECT_LE(peak(decoded), peak(source) * 5 / 4);
    // Up to frame 38 (the Info frame first, then 1152 frames each, less the 1105 of delay) nothing changed.
    EXPECT_GE(snr_db(source, 0, decoded, 0, 2 * (38 * 1152 - 1105)), fixture.min_snr_db);
    // Past the last broken frame and the reservoir it fed, the music is back in place.
    EXPECT_GE(snr_db(source, 2 * 85 * 1152, decoded, 2 * 85 * 1152, source.size()), fixture.min_snr_db);
}

// Files that only start like MP3: they are refused, or at most play a little, never hang or crash.
TEST(Mp3Decoder, ForeignBytesBehindAnMp3StartAreRefused)
{
    std::mt19937 random(11);
    std::vector<uint8_t> noise(60000);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    const std::vector<uint8_t> tagged_noise = with_id3_tags(noise);
    std::vector<uint8_t> text = with_id3_tags({});
    const char* words = "This is a text file, not music. ";
    for (int i = 0; i < 200; ++i) text.insert(text.end() - 128, words, words + std::strlen(words));
    std::vector<uint8_t> header_then_noise = {0xFF, 0xFB, 0x90, 0x64};
    header_then_noise.insert(header_then_noise.end(), noise.begin(), noise.end());
    struct Case {
        const char* name;
        const std::vector<uint8_t>& bytes;
    };
    for (const Case& c :
         {Case{"random bytes after an ID3v2 tag", tagged_noise}, Case{"text after an ID3v2 tag", text},
          Case{"an MPEG header then random bytes", header_then_noise}}) {
        SCOPED_TRACE(c.name);
        DecoderCode code;
        std::unique_ptr<StreamDecoderI> decoder = open_bytes("foreign.mp3", c.bytes, code);
        EXPECT_EQ(decoder, nullptr);
        EXPECT_NE(code, DecoderCode::ok);
    }
}

// Two files of different formats glued together: the stream keeps the first one's format and ends
// where it ends.
TEST(Mp3Decoder, AFormatChangeEndsTheStream)
{
    const Mp3FixtureC& first = mp3_fixture("cbr_44100_stereo.mp3");
    std::vector<uint8_t> bytes = mp3_fixture_bytes(first);
    const std::vector<uint8_t> second = mp3_fixture_bytes(mp3_fixture("cbr_22050_mono.mp3"));
    bytes.insert(bytes.end(), second.begin(), second.end());
    DecoderCode code;
    std::unique_ptr<StreamDecoderI> decoder = open_bytes("glued.mp3", bytes, code);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->rate(), 44100u);
    EXPECT_EQ(decoder->channels(), 2);
    const std::vector<int16_t> decoded = decode_all(*decoder, 1000);
    EXPECT_LE(decoded.size(), 2 * (first.frames + first.frame_length));
    EXPECT_GE(decoded.size(), 2 * (first.frames - first.frame_length));
    EXPECT_GE(snr_db(mp3_fixture_source(first), decoded, 2), first.min_snr_db);
}

// The first bytes choose the MP3 decoder: a tag, or a frame header of layer II or III.
TEST(Mp3Decoder, TheFirstBytesChooseIt)
{
    struct Case {
        std::vector<uint8_t> bytes;
        bool mp3;
    };
    const Case cases[] = {
        {{'I', 'D', '3', 4, 0, 0, 0, 0, 2, 1}, true},      // ID3v2.4, 257 bytes
        {{'I', 'D', '3', 4, 0, 0, 0, 0, 2, 0x81}, false},  // a size byte over 7 bits
        {{'I', 'D', '3', 0xFF, 0, 0, 0, 0, 0, 0}, false},  // version 255
        {{0xFF, 0xFB, 0x90, 0x64}, true},                  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz
        {{0xFF, 0xF3, 0x64, 0xC4}, true},                  // MPEG-2 layer III
        {{0xFF, 0xE3, 0x18, 0xC4}, true},                  // MPEG-2.5 layer III
        {{0xFF, 0xFD, 0xA0, 0x04}, true},                  // MPEG-1 layer II
        {{0xFF, 0xFF, 0x90, 0x64}, false},                 // layer I
        {{0xFF, 0xEB, 0x90, 0x64}, false},                 // reserved version
        {{0xFF, 0xFB, 0xF0, 0x64}, false},                 // bit rate index 15
        {{0xFF, 0xFB, 0x9C, 0x64}, false},                 // reserved sample rate
        {{'R', 'I', 'F', 'F'}, false},
        {{0xFF, 0xFB, 0x90}, false},  // too short for a header
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(starts_like_mp3(c.bytes.data(), c.bytes.size()), c.mp3);
    }
}

}  // namespace
