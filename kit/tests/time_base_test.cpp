// Time base: the tick/frame conversions and the copy a receiver keeps (ticks per second from the tempo
// are in demo_clock_test.cpp, with the demo clock's), and a computed time truncated into 32 bits.
#include <gtest/gtest.h>

#include <limits>

#include "kit/tick_math.h"
#include "kit/time_base.h"

namespace {

struct ConversionCase {
    double frames, fps, ticks;
};

// With bpm 120, beat factor 4 and divisor 2, one second is 2048 ticks, so ticks = frames * 2048 /
// fps, and the reverse gives frames back. For example, 50 frames at 25 fps is 4096 ticks, and 1
// frame at 30 fps is 2048 / 30. Negative frames map to negative ticks.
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
    // A frame rate of zero gives 0.0 ticks instead of an infinity.
    EXPECT_EQ(base.frames_to_ticks(25, 0), 0.0);
    // With bpm 0 there are no ticks per second, and both directions give 0.0.
    TimeBaseC still(0, 4, 2);
    EXPECT_EQ(still.ticks_to_frames(2048, 25), 0.0);
    EXPECT_EQ(still.frames_to_ticks(25, 25), 0.0);
}

// Assignment copies bpm, beat factor and tick divisor, so the derived per-second and per-tick
// rates match the source exactly.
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

struct TruncationCase {
    const char* what;
    double value;
    int expected;
};

// Toward zero inside [-2^31, 2^31 - 1]; everything above 2^31 - 1 is 2^31 - 1, everything below -2^31 is
// -2^31, NaN is 0.
TEST(TickMath, TruncationTowardZeroHoldsTheEndsAndTakesNaNAsZero)
{
    const double kInf = std::numeric_limits<double>::infinity();
    // The rows cover both ends, the values just inside and outside each end, and the largest float
    // below 2^31, which must come through unchanged as 2147483520.
    const TruncationCase cases[] = {
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
        {"+inf", kInf, 2147483647},
        {"-inf", -kInf, -2147483647 - 1},
        {"zero", 0.0, 0},
        {"negative zero", -0.0, 0},
        {"a positive fraction drops", 2.9, 2},
        {"a negative fraction rises", -2.9, -2},
        {"under one", 0.999, 0},
        {"over minus one", -0.5, 0},
        {"the largest int", 2147483647.0, 2147483647},
        {"just under the largest int", 2147483646.5, 2147483646},
        {"just over the largest int", 2147483647.5, 2147483647},
        {"2^31", 2147483648.0, 2147483647},
        {"the largest float under 2^31", double(2147483520.0f), 2147483520},
        {"the smallest int", -2147483648.0, -2147483647 - 1},
        {"just over the smallest int", -2147483647.5, -2147483647},
        {"just under the smallest int", -2147483648.5, -2147483647 - 1},
        {"far above", 1e300, 2147483647},
        {"far below", -1e300, -2147483647 - 1},
    };
    // The expected -2^31 is written as -2147483647 - 1 because 2147483648 alone does not fit in an
    // int.
    for (const TruncationCase& c : cases) EXPECT_EQ(truncate_to_int(c.value), c.expected) << c.what;
}

}  // namespace
