// Time base: ticks per second from the tempo words and the tick/frame conversions.
#include <gtest/gtest.h>

#include "kit/time_base.h"

namespace {

struct TempoCase {
    int bpm, beat_factor, divisor;
    double ticks_per_second;
};

TEST(TimeBase, TicksPerSecondFromTheTempo)
{
    // 256 x bpm x beat factor / 60; the divisor cancels (a zero divisor included).
    const TempoCase cases[] = {
        {120, 4, 2, 2048.0},
        {120, 4, 1, 2048.0},
        {120, 4, 4, 2048.0},
        {60, 1, 2, 256.0},
        {150, 2, 2, 1280.0},
        {140, 4, 2, 256.0 * 140 * 4 / 60},
        {120, 4, 0, 2048.0},
    };
    for (const TempoCase& c : cases) {
        TimeBaseC base(c.bpm, c.beat_factor, c.divisor);
        EXPECT_NEAR(base.ticks_per_second(), c.ticks_per_second, 1e-9) << c.bpm << " " << c.beat_factor << " " << c.divisor;
        EXPECT_NEAR(base.seconds_per_tick(), 1.0 / c.ticks_per_second, 1e-15);
        EXPECT_EQ(base.get_bpm(), c.bpm);
        EXPECT_EQ(base.get_beat_factor(), c.beat_factor);
        EXPECT_EQ(base.get_tick_divisor(), c.divisor);
    }
}

struct ConversionCase {
    double frames, fps, ticks;
};

TEST(TimeBase, FramesAndTicksAtTheDefaults)
{
    TimeBaseC base(120, 4, 2);
    const ConversionCase cases[] = {
        {25, 25, 2048},
        {0, 25, 0},
        {1, 30, 2048.0 / 30},
        {50, 25, 4096},
        {-25, 25, -2048},
    };
    for (const ConversionCase& c : cases) {
        EXPECT_NEAR(base.frames_to_ticks(c.frames, c.fps), c.ticks, 1e-9) << c.frames << "/" << c.fps;
        EXPECT_NEAR(base.ticks_to_frames(c.ticks, c.fps), c.frames, 1e-9) << c.ticks << "/" << c.fps;
    }
}

TEST(TimeBase, ZeroRatesGiveZeroNotInfinity)
{
    // Callers truncate these to integer ticks or frames.
    TimeBaseC base(120, 4, 2);
    EXPECT_EQ(base.frames_to_ticks(25, 0), 0.0);
    TimeBaseC still(0, 4, 2);
    EXPECT_EQ(still.ticks_to_frames(2048, 25), 0.0);
    EXPECT_EQ(still.frames_to_ticks(25, 25), 0.0);
}

TEST(TimeBase, AReceiverCopiesEveryField)
{
    TimeBaseC handed(150, 2, 3);
    TimeBaseC kept(120, 4, 2);
    kept = handed;
    EXPECT_EQ(kept.get_bpm(), 150);
    EXPECT_EQ(kept.get_beat_factor(), 2);
    EXPECT_EQ(kept.get_tick_divisor(), 3);
    EXPECT_EQ(kept.ticks_per_second(), handed.ticks_per_second());
    EXPECT_EQ(kept.seconds_per_tick(), handed.seconds_per_tick());
}

}  // namespace
