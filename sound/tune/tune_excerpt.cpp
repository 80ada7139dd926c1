// The start of the tune as the MP3 fixtures were encoded from it, and as their tests compare them.
#include "sound/tune/tune_excerpt.h"

#include "sound/tune/tune_synth.h"

std::vector<int16_t> tune_excerpt(uint32_t rate, int channels, size_t frames)
{
    const std::vector<int16_t> stereo = synthesise_tune(rate);
    if (frames > stereo.size() / 2) frames = stereo.size() / 2;
    if (channels == 2)
        return std::vector<int16_t>(stereo.begin(), stereo.begin() + static_cast<long>(2 * frames));
    std::vector<int16_t> mono(frames);
    for (size_t i = 0; i < frames; ++i)
        mono[i] = static_cast<int16_t>((stereo[2 * i] + stereo[2 * i + 1]) / 2);
    return mono;
}
