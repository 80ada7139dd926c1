// The sample demo's music: a short synthesised tune in A minor at 120 beats per minute.
#pragma once

#include <cstdint>
#include <vector>

// Beats per minute of the tune (the document's default tempo), and its length.
constexpr int kTuneBpm = 120;
constexpr int kTuneBeats = 32;          // eight bars of four beats: 16 s
constexpr double kTuneTailSeconds = 1;  // the last chord dying away after the bars

// Renders the whole tune as interleaved 16-bit stereo at the rate; the same rate gives the same samples.
std::vector<int16_t> synthesise_tune(uint32_t rate);
