// The time base: a document's tempo, and conversion between ticks and frames; the tempo's ticks per second.
#pragma once

// Demo ticks per second of a tempo: 256 x bpm x beat factor / 60, the product taken in double so that
// no tempo overflows. The one form of the formula: the demo clock runs on it, and the time base's
// value equals it whenever the tick divisor is a power of two.
double tempo_ticks_per_second(int bpm, int beat_factor);

// Not an editable object. The one handed to an initialisation lives only for that call, so a receiver
// that keeps it copies it (the class is copyable field by field).
class TimeBaseC {
public:
    // Document defaults: 120 beats per minute, beat factor 4, tick divisor 2 (2048 ticks per second).
    static constexpr int kDefaultBpm = 120;
    static constexpr int kDefaultBeatFactor = 4;
    static constexpr int kDefaultTickDivisor = 2;

    // Ticks per second = 256 x bpm x beat factor / 60; the divisor cancels.
    TimeBaseC(int bpm, int beat_factor, int tick_divisor);
    TimeBaseC(const TimeBaseC& other) = default;
    TimeBaseC& operator=(const TimeBaseC& other) = default;

    // The order of these operations is the contract between modules; do not reorder.
    virtual ~TimeBaseC() {}
    // frames / frames per second x ticks per second; 0 when frames per second is 0.
    virtual double frames_to_ticks(double frames, double frames_per_second);
    // ticks / ticks per second x frames per second; 0 when ticks per second is 0.
    virtual double ticks_to_frames(double ticks, double frames_per_second);
    virtual int get_bpm();
    virtual int get_beat_factor();
    virtual int get_tick_divisor();

    // Module-local accessors of the derived fields.
    double ticks_per_second() const { return ticks_per_second_; }
    double seconds_per_tick() const { return seconds_per_tick_; }

private:
    int bpm_;
    int beat_factor_;
    int tick_divisor_;
    double ticks_per_second_;
    double seconds_per_tick_;
};
