// The time base: tempo fields and the tick/frame conversions.
#include "kit/time_base.h"

namespace {

// 256 / 60: ticks per second for one beat per minute at beat factor 1.
constexpr double kTicksPerBeatSecond = 4.266666666666667;

}  // namespace

double tempo_ticks_per_second(int bpm, int beat_factor)
{
    return static_cast<double>(bpm) * beat_factor * kTicksPerBeatSecond;
}

TimeBaseC::TimeBaseC(int bpm, int beat_factor, int tick_divisor)
    : bpm_(bpm), beat_factor_(beat_factor), tick_divisor_(tick_divisor)
{
    if (tick_divisor != 0) {
        // Kept in this form: with divisors that are not powers of two the rounding differs in the
        // last bit from the cancelled formula, and documents are timed against this one.
        double q = 256.0 / tick_divisor;
        ticks_per_second_ = tick_divisor * (q * bpm * beat_factor) * 0.016666666666666666;
    } else {
        // The divisor cancels, so a zero divisor gets the value every other divisor gives.
        ticks_per_second_ = tempo_ticks_per_second(bpm, beat_factor);
    }
    seconds_per_tick_ = ticks_per_second_ != 0.0 ? 1.0 / ticks_per_second_ : 0.0;
}

double TimeBaseC::frames_to_ticks(double frames, double frames_per_second)
{
    // Callers truncate the result to integer ticks, so it must stay a finite number.
    if (frames_per_second == 0.0) return 0.0;
    return frames / frames_per_second * ticks_per_second_;
}

double TimeBaseC::ticks_to_frames(double ticks, double frames_per_second)
{
    if (ticks_per_second_ == 0.0) return 0.0;
    return ticks / ticks_per_second_ * frames_per_second;
}

int TimeBaseC::get_bpm() { return bpm_; }

int TimeBaseC::get_beat_factor() { return beat_factor_; }

int TimeBaseC::get_tick_divisor() { return tick_divisor_; }
