// write_tune_excerpt RATE CHANNELS FRAMES OUT.wav: the WAVE file that make_mp3_fixtures.sh hands the encoder.
#include <cstdio>
#include <cstdlib>

#include "sound/tune/tune_excerpt.h"
#include "sound/wav_writer.h"

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: write_tune_excerpt RATE CHANNELS FRAMES OUT.wav\n");
        return 2;
    }
    const uint32_t rate = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const int channels = std::atoi(argv[2]);
    const size_t frames = std::strtoul(argv[3], nullptr, 10);
    // A rate strtoul cannot parse comes back as 0 and is refused here with exit 2, without a
    // message.
    if (rate == 0 || (channels != 1 && channels != 2)) return 2;
    const std::vector<int16_t> samples = tune_excerpt(rate, channels, frames);
    const std::vector<uint8_t> bytes =
        make_wav(rate, channels, 16, samples.data(), samples.size() / static_cast<size_t>(channels));
    std::FILE* file = std::fopen(argv[4], "wb");
    const bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // A failed open, a short write or a failed close each exit with 1.
    if (file && std::fclose(file) != 0) return 1;
    return ok ? 0 : 1;
}
