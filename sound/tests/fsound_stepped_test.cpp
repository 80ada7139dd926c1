// The sound layer on the stepped clock (VELMORIX_CLOCK_STEP): lengths, exact steps, seeking, stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sound/fsound.h"
#include "sound/tests/mp3_fixtures.h"
#include "sound/tests/sound_files.h"

namespace {

// Must match the "250" that SetUp passes to set_clock_step, since the expected positions are built
// from it.
constexpr int kStep = 250;

class SteppedClock : public testing::Test {
protected:
    void SetUp() override
    {
        set_clock_step("250");
        ASSERT_TRUE(FSOUND_SetOutput(FSOUND_OUTPUT_SYSTEM));
        ASSERT_TRUE(FSOUND_Init(44100, 32, 0)) << FSOUND_GetError();
    }
    void TearDown() override
    {
        FSOUND_Close();
        set_clock_step(nullptr);
    }

    // Writes the bytes to a test file with the given suffix and opens it as music; a failure is
    // reported but null is still returned.
    FSOUND_STREAM* open(const std::vector<uint8_t>& bytes, const char* suffix)
    {
        FSOUND_STREAM* stream =
            FSOUND_Stream_OpenFile(write_test_file(suffix, bytes).c_str(), FSOUND_STREAM_MODE_MUSIC, 0);
        EXPECT_NE(stream, nullptr) << FSOUND_GetError();
        return stream;
    }

    // The positions that count GetTime calls report in turn.
    static std::vector<int> times(FSOUND_STREAM* stream, int count)
    {
        // Each read may advance a playing stream, so the order and number of calls are part of
        // what is tested.
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(FSOUND_Stream_GetTime(stream));
        return out;
    }
};

// One second of 16-bit mono at 8000 Hz.
std::vector<uint8_t> one_second() { return tone_wav(8000, 1, 16, 8000); }

TEST_F(SteppedClock, PlayingAdvancesByTheStepAtEveryReadAndStopsAtTheEnd)
{
    FSOUND_STREAM* stream = open(one_second(), "a.wav");
    ASSERT_NE(stream, nullptr);
    // Reading a stream that is not playing leaves its position unchanged.
    EXPECT_EQ(times(stream, 2), (std::vector<int>{0, 0})) << "a stream that is not playing does not move";
    ASSERT_TRUE(FSOUND_Stream_SetTime(stream, 0));
    const int channel = FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, stream);
    EXPECT_EQ(channel, 0);
    EXPECT_TRUE(FSOUND_SetPan(channel, FSOUND_PAN_AS_RECORDED));
    // Each read reports the position and then moves it one step forward, so the reads give 0, 250
    // and onwards, stopping at the 1000 ms length.
    EXPECT_EQ(times(stream, 7), (std::vector<int>{0, 250, 500, 750, 1000, 1000, 1000}));
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_NONE);
}

TEST_F(SteppedClock, SetTimeMovesTheStreamAndStopKeepsItsPlace)
{
    FSOUND_STREAM* stream = open(one_second(), "a.wav");
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(FSOUND_Stream_SetTime(stream, 400));
    ASSERT_GE(FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, stream), 0);
    // The second read shows 650 and leaves the position at 900, which is where the stop holds it.
    EXPECT_EQ(times(stream, 2), (std::vector<int>{400, 650}));
    ASSERT_TRUE(FSOUND_Stream_Stop(stream));
    EXPECT_EQ(times(stream, 2), (std::vector<int>{900, 900}));
    ASSERT_EQ(FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, stream), 0);
    // Playing again resumes from 900, and the next step is capped at the 1000 ms end.
    EXPECT_EQ(times(stream, 2), (std::vector<int>{900, 1000}));
    // Moving while playing keeps playing from the new place; past the end is the end.
    ASSERT_TRUE(FSOUND_Stream_SetTime(stream, 100));
    EXPECT_EQ(times(stream, 2), (std::vector<int>{100, 350}));
    ASSERT_TRUE(FSOUND_Stream_SetTime(stream, 5000));
    EXPECT_EQ(times(stream, 1), (std::vector<int>{1000}));
}

struct LengthCase {
    const char* name;
    uint32_t rate;
    int channels;
    int bits;
    size_t frames;
    int length_ms;  // frames * 1000 / rate, rounded down
};

// For example, 4004 frames at 8000 Hz make 500.5 ms, reported as 500; 16537 at 11025 make 1499.95,
// reported as 1499; 24 at 48000 make 0.5, reported as 0.
const LengthCase kPcmLengths[] = {
    {"mono8_8000", 8000, 1, 8, 8000, 1000},        {"stereo8_8000", 8000, 2, 8, 4004, 500},
    {"mono16_11025", 11025, 1, 16, 16537, 1499},   {"stereo16_22050", 22050, 2, 16, 22050, 1000},
    {"stereo16_44100", 44100, 2, 16, 66150, 1500}, {"mono16_48000_tiny", 48000, 1, 16, 24, 0},
    {"stereo8_96000", 96000, 2, 8, 24000, 250},
};

TEST_F(SteppedClock, PcmLengthsFollowTheirHeaders)
{
    for (const LengthCase& c : kPcmLengths) {
        SCOPED_TRACE(c.name);
        FSOUND_STREAM* stream = open(tone_wav(c.rate, c.channels, c.bits, c.frames), "len.wav");
        ASSERT_NE(stream, nullptr);
        // Seeking past the end and then playing makes both reads report the length itself, without
        // any further movement.
        ASSERT_TRUE(FSOUND_Stream_SetTime(stream, 1 << 30));
        ASSERT_GE(FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, stream), 0);
        EXPECT_EQ(times(stream, 2), (std::vector<int>{c.length_ms, c.length_ms}));
        EXPECT_TRUE(FSOUND_Stream_Close(stream));
    }
}

TEST_F(SteppedClock, OggLengthsAreTheEncodedSampleCounts)
{
    struct OggCase {
        uint32_t rate;
        int channels;
        size_t frames;
        int length_ms;
    };
    const OggCase cases[] = {{44100, 2, 22050, 500}, {22050, 1, 11025, 500}, {48000, 2, 36000, 750}};
    for (const OggCase& c : cases) {
        SCOPED_TRACE(c.rate);
        FSOUND_STREAM* stream = open(tone_ogg(c.rate, c.channels, c.frames), "len.ogg");
        ASSERT_NE(stream, nullptr);
        ASSERT_GE(FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, stream), 0);
        // The reads go up by one step each and stop at the length; for 500 ms that gives 0, 250,
        // 500, 500, 500.
        EXPECT_EQ(times(stream, 5), (std::vector<int>{0, kStep, 2 * kStep, std::min(3 * kStep, c.length_ms),
                                                      std::min(4 * kStep, c.length_ms)}));
        EXPECT_TRUE(FSOUND_Stream_Close(stream));
    }
}

// MP3 positions are the music's own: the encoder's delay and padding are not counted, so the length is
// the source's frames in milliseconds.
TEST_F(SteppedClock, Mp3PositionsAreTheMusicsOwnMilliseconds)
{
    for (const char* name : {"cbr_44100_stereo.mp3", "vbr_44100_stereo.mp3", "cbr_22050_mono.mp3",
                             "cbr_8000_mono.mp3", "tagged_44100_stereo.mp3"}) {
        SCOPED_TRACE(name);
        const Mp3FixtureC& fixture = mp3_fixture(name);
        const int length_ms = static_cast<int>(fixture.frames * 1000 / fixture.rate);
        FSOUND_STREAM* stream =
            FSOUND_Stream_OpenFile(mp3_fixture_path(fixture).c_str(), FSOUND_STREAM_MODE_MUSIC, 0);
        ASSERT_NE(stream, nullptr) << FSOUND_GetError();
        ASSERT_TRUE(FSOUND_Stream_SetTime(stream, 0));
        ASSERT_GE(FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, stream), 0);
        std::vector<int> expected;
        // Reads run one step past the length, so at least the last expected value is the capped
        // length, showing the position stops at the end.
        for (int ms = 0; ms <= length_ms + kStep; ms += kStep) expected.push_back(std::min(ms, length_ms));
        EXPECT_EQ(times(stream, static_cast<int>(expected.size())), expected);
        ASSERT_TRUE(FSOUND_Stream_SetTime(stream, 1234));
        // A seek while playing starts from 1234 and keeps advancing by the step from there.
        EXPECT_EQ(times(stream, 2), (std::vector<int>{1234, 1234 + kStep}));
        EXPECT_TRUE(FSOUND_Stream_Close(stream));
    }
}

TEST_F(SteppedClock, StreamsPlayOnTheirOwnChannelsWithTheirOwnClocks)
{
    FSOUND_STREAM* first = open(one_second(), "1.wav");
    FSOUND_STREAM* second = open(one_second(), "2.wav");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, first), 0);
    EXPECT_EQ(FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, second), 1);
    EXPECT_EQ(FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, first), 0) << "playing again keeps the channel";
    // Only a stream's own reads move its clock: second played from the start and has not been read
    // yet, so it still reports 0.
    EXPECT_EQ(times(first, 3), (std::vector<int>{0, 250, 500}));
    EXPECT_EQ(times(second, 1), (std::vector<int>{0}));
    ASSERT_TRUE(FSOUND_Stream_Stop(first));
    // The stop released channel 0, so first can take channel 5 by number.
    EXPECT_EQ(FSOUND_Stream_Play(5, first), 5) << "a free channel asked for by number";
    EXPECT_TRUE(FSOUND_SetPan(5, FSOUND_PAN_AS_RECORDED));
    EXPECT_FALSE(FSOUND_SetPan(0, FSOUND_PAN_AS_RECORDED)) << "channel 0 was freed by the stop";
}

}  // namespace
