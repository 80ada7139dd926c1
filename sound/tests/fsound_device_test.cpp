// The sound layer on the wave output device: the position is the device's, in real time, once.
// Needs an output device (scripts/test.sh starts PulseAudio with a null sink for Wine).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "sound/fsound.h"
#include "sound/tests/sound_files.h"

namespace {

// Generous bounds: the device starts late and runs on a busy machine; a wrong clock is far off.
constexpr DWORD kPlayTimeoutMs = 15000;

class DeviceClock : public testing::Test {
protected:
    void SetUp() override
    {
        set_clock_step(nullptr);
        ASSERT_TRUE(FSOUND_SetOutput(FSOUND_OUTPUT_SYSTEM));
        ASSERT_TRUE(FSOUND_Init(44100, 32, 0))
            << "error " << FSOUND_GetError()
            << ": these tests need a wave output device (scripts/test.sh starts one)";
    }
    void TearDown() override { FSOUND_Close(); }

    FSOUND_STREAM* play(const char* suffix, const std::vector<uint8_t>& bytes)
    {
        FSOUND_STREAM* stream =
            FSOUND_Stream_OpenFile(write_test_file(suffix, bytes).c_str(), FSOUND_STREAM_MODE_MUSIC, 0);
        EXPECT_NE(stream, nullptr) << FSOUND_GetError();
        if (!stream) return nullptr;
        EXPECT_TRUE(FSOUND_Stream_SetTime(stream, 0));
        const int channel = FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, stream);
        EXPECT_GE(channel, 0) << FSOUND_GetError();
        EXPECT_TRUE(FSOUND_SetPan(channel, FSOUND_PAN_AS_RECORDED));
        return stream;
    }

    // Polls until the position reaches target; every position read is checked against the bound.
    static int wait_for(FSOUND_STREAM* stream, int target, int bound)
    {
        const DWORD start = GetTickCount();
        int last = 0;
        while (GetTickCount() - start < kPlayTimeoutMs) {
            const int now = FSOUND_Stream_GetTime(stream);
            EXPECT_GE(now, last) << "the position never goes back";
            EXPECT_LE(now, bound);
            last = now;
            if (now >= target) break;
            Sleep(20);
        }
        return last;
    }
};

TEST_F(DeviceClock, PositionFollowsRealTime)
{
    FSOUND_STREAM* stream = play("t.wav", tone_wav(44100, 2, 16, 3 * 44100));
    ASSERT_NE(stream, nullptr);
    // Wine's sound server link may run slow for its first second or two while its latency settles.
    Sleep(1000);
    const int t = FSOUND_Stream_GetTime(stream);
    EXPECT_GE(t, 500);
    EXPECT_LE(t, 2000);
}

struct PlayOnceCase {
    const char* name;
    uint32_t rate;
    int channels;
    int bits;
    size_t frames;
    int length_ms;
};

const PlayOnceCase kPlayOnce[] = {
    {"mono8_8000", 8000, 1, 8, 3200, 400},
    {"stereo8_11025", 11025, 2, 8, 4410, 400},
    {"mono16_22050", 22050, 1, 16, 8820, 400},
    {"stereo16_48000", 48000, 2, 16, 19200, 400},
};

TEST_F(DeviceClock, EveryPcmLayoutPlaysOnceToItsEnd)
{
    for (const PlayOnceCase& c : kPlayOnce) {
        SCOPED_TRACE(c.name);
        FSOUND_STREAM* stream = play(c.name, tone_wav(c.rate, c.channels, c.bits, c.frames));
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(wait_for(stream, c.length_ms, c.length_ms), c.length_ms);
        Sleep(300);
        EXPECT_EQ(FSOUND_Stream_GetTime(stream), c.length_ms) << "a stream does not loop";
        EXPECT_TRUE(FSOUND_Stream_Close(stream));
    }
}

TEST_F(DeviceClock, OggPlaysToItsEnd)
{
    FSOUND_STREAM* stream = play("t.ogg", tone_ogg(44100, 2, 44100));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(wait_for(stream, 1000, 1000), 1000);
}

TEST_F(DeviceClock, StopHoldsThePositionAndPlayGoesOnFromIt)
{
    FSOUND_STREAM* stream = play("t.wav", tone_wav(22050, 2, 16, 5 * 22050));
    ASSERT_NE(stream, nullptr);
    wait_for(stream, 200, 5000);
    ASSERT_TRUE(FSOUND_Stream_Stop(stream));
    const int stopped = FSOUND_Stream_GetTime(stream);
    EXPECT_GE(stopped, 200);
    Sleep(300);
    EXPECT_EQ(FSOUND_Stream_GetTime(stream), stopped);
    ASSERT_GE(FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, stream), 0);
    EXPECT_GE(wait_for(stream, stopped + 200, 5000), stopped + 200);
}

TEST_F(DeviceClock, SetTimeWhilePlayingMovesTheClock)
{
    FSOUND_STREAM* stream = play("t.wav", tone_wav(44100, 1, 16, 4 * 44100));
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(FSOUND_Stream_SetTime(stream, 2500));
    const int t = FSOUND_Stream_GetTime(stream);
    EXPECT_GE(t, 2500);
    EXPECT_LE(t, 3500);
    EXPECT_EQ(wait_for(stream, 4000, 4000), 4000);
}

}  // namespace
