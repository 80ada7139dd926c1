// The demo clock: the tempo's ticks per second with its guard, the silent clock's start and tick times.
#include "kit/demo_clock.h"

#include <cmath>

#include "kit/debug_output.h"
#include "kit/tick_math.h"
#include "kit/time_base.h"

DemoClockC::DemoClockC() : DemoClockC(TimeBaseC::kDefaultBpm, TimeBaseC::kDefaultBeatFactor) {}

DemoClockC::DemoClockC(int bpm, int beat_factor) : ticks_per_second_(tempo_ticks_per_second(bpm, beat_factor))
{
    if (ticks_per_second_ > 0 && std::isfinite(ticks_per_second_)) return;
    debug_output("Tempo is not positive; playing at 120 beats per minute.\n");
    ticks_per_second_ = tempo_ticks_per_second(TimeBaseC::kDefaultBpm, TimeBaseC::kDefaultBeatFactor);
}

void DemoClockC::start(int now_ms)
{
    start_ticks_ = 0;
    start_ms_ = wrap_sub(now_ms, static_cast<int>(start_ticks_ * 1000.0 / ticks_per_second_));
}

int DemoClockC::elapsed_ms(int now_ms) const { return wrap_sub(now_ms, start_ms_); }

int DemoClockC::ticks_at(int ms) const
{
    // Finite (the tempo is), so the truncation's NaN rule never applies here.
    return truncate_to_int(ms * ticks_per_second_ * 0.001);
}
