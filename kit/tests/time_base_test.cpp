// Time base: the tick/frame conversions and the copy a receiver keeps (ticks per second from the tempo
// are in demo_clock_test.cpp, with the demo clock's).
#include <gtest/gtest.h>

#include "kit/time_base.h"

namespace {

struct ConversionCase {
    double frames, fps, ticks;
};

TEST(TimeBase, FramesAndTicksAtTheDefaults)
{
    TimeBaseC base(120, 4, 2);
    const ConversionCase cases[] = {
        {25, 25, 2048}, {0, 25, 0}, {1, 30, 2048.0 / 30}, {50, 25, 4096}, {-25, 25, -2048},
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
