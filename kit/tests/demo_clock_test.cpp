// The demo clock and the time base's ticks per second from the tempo, and the clock's ticks from the
// milliseconds of the music or the counter.
#include <gtest/gtest.h>

#include <string>

#include "kit/debug_output.h"
#include "kit/demo_clock.h"
#include "kit/time_base.h"

namespace {

struct TempoCase {
    int bpm, beat_factor, divisor;
    double ticks_per_second;
};

// 256 x bpm x beat factor / 60; the time base's divisor cancels (a zero divisor included).
const TempoCase kTempoCases[] = {
    {120, 4, 2, 2048.0}, {120, 4, 1, 2048.0}, {120, 4, 4, 2048.0},
    {60, 1, 2, 256.0},   {150, 2, 2, 1280.0}, {140, 4, 2, 256.0 * 140 * 4 / 60},
    {120, 4, 0, 2048.0},
};

TEST(DemoClock, TimeBaseAndClockTakeOneTicksPerSecondFromTheTempo)
{
    for (const TempoCase& c : kTempoCases) {
        TimeBaseC base(c.bpm, c.beat_factor, c.divisor);
        EXPECT_NEAR(base.ticks_per_second(), c.ticks_per_second, 1e-9)
            << c.bpm << " " << c.beat_factor << " " << c.divisor;
        EXPECT_NEAR(base.seconds_per_tick(), 1.0 / c.ticks_per_second, 1e-15);
        EXPECT_EQ(base.get_bpm(), c.bpm);
        EXPECT_EQ(base.get_beat_factor(), c.beat_factor);
        EXPECT_EQ(base.get_tick_divisor(), c.divisor);
        EXPECT_NEAR(DemoClockC(c.bpm, c.beat_factor).ticks_per_second(), c.ticks_per_second, 1e-9) << c.bpm;
    }
}

struct TickCase {
    int bpm, beat_factor;
    int ms;
    int ticks;
};

TEST(DemoClock, TicksAreTheMillisecondsAtTheTempoTruncatedTowardZero)
{
    const TickCase cases[] = {
        {120, 4, 0, 0},
        {120, 4, 125, 256},    // one step of the stepped clock the end-to-end tests use
        {120, 4, 500, 1024},   // music at half a second
        {120, 4, 1000, 2048},  // a second of counter time
        {120, 4, 999, 2045},   // 2045.952
        {120, 4, -1, -2},      // -2.048
        {150, 2, 1, 1},        // 1.28
        {150, 2, 1000, 1280},
        {140, 4, 1000, 2389},              // 2389.33
        {125, 4, 1000, 2133},              // 2133.33
        {120, 4, 2147483647, 2147483647},  // past 32 bits: held at the largest time
        {120, 4, -2147483647 - 1, -2147483647 - 1},
        // bpm x beat factor overflows 32 bits but not a double: 2^32 x 256 / 60 ticks a second.
        {65536, 65536, 1, 18325193},
    };
    for (const TickCase& c : cases)
        EXPECT_EQ(DemoClockC(c.bpm, c.beat_factor).ticks_at(c.ms), c.ticks)
            << c.bpm << " " << c.beat_factor << " " << c.ms;
}

std::string g_traces;
void capture(const char* text) { g_traces += text; }

TEST(DemoClock, ATempoThatIsNotPositivePlaysAt120BeatsPerMinuteAndSaysSo)
{
    struct {
        int bpm, beat_factor;
        bool guarded;
    } const cases[] = {
        {0, 4, true}, {-120, 4, true},   {120, 0, true},  {120, -4, true},
        {0, 0, true}, {-120, -4, false}, {120, 4, false},
    };
    set_debug_sink(capture);
    for (const auto& c : cases) {
        g_traces.clear();
        const DemoClockC clock(c.bpm, c.beat_factor);
        if (c.guarded) {
            EXPECT_EQ(clock.ticks_per_second(), 2048.0) << c.bpm << " " << c.beat_factor;
            EXPECT_EQ(clock.ticks_at(1000), 2048);
            EXPECT_EQ(g_traces, "Tempo is not positive; playing at 120 beats per minute.\n");
        } else {
            EXPECT_EQ(clock.ticks_per_second(), 2048.0);
            EXPECT_EQ(g_traces, "");
        }
    }
    set_debug_sink(nullptr);
    EXPECT_EQ(DemoClockC().ticks_per_second(), 2048.0);
}

TEST(DemoClock, TheSilentClockCountsFromItsStartAcrossTheCounterWrap)
{
    DemoClockC clock(120, 4);
    clock.start(1000);
    EXPECT_EQ(clock.elapsed_ms(1000), 0);
    EXPECT_EQ(clock.elapsed_ms(1500), 500);
    EXPECT_EQ(clock.ticks_at(clock.elapsed_ms(1500)), 1024);
    // 47 ms before the counter wraps to its lowest value, and 53 ms after.
    clock.start(2147483647 - 47);
    EXPECT_EQ(clock.elapsed_ms(-2147483647 - 1 + 52), 100);
    EXPECT_EQ(clock.ticks_at(clock.elapsed_ms(-2147483647 - 1 + 52)), 204);
}

}  // namespace
