// The demo clock: milliseconds of the music stream or of the counter in, demo ticks out, at the scene's
// tempo. Platform-free: the player's Windows side reads the stream or the counter and hands the
// milliseconds over; what it does with them is here.
#pragma once

class DemoClockC {
public:
    // The default tempo, 2048 ticks per second.
    DemoClockC();
    // Ticks per second = 256 x bpm x beat factor / 60 (in double). A tempo that gives no positive, finite
    // rate would stop the demo for good, so it plays at 120 beats per minute, beat factor 4, and says so.
    DemoClockC(int bpm, int beat_factor);

    double ticks_per_second() const { return ticks_per_second_; }

    // Starts the silent clock (no music) at demo tick 0, the counter standing at `now_ms`.
    void start(int now_ms);
    // Counter milliseconds since the start; the counter wraps modulo 2^32, so the difference does too.
    int elapsed_ms(int now_ms) const;
    // Demo ticks after `ms` milliseconds: trunc(ms x ticks per second x 0.001), held within 32 bits.
    int ticks_at(int ms) const;

private:
    double ticks_per_second_;
    int start_ticks_ = 0;
    int start_ms_ = 0;
};
