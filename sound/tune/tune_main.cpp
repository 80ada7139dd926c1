// velmorix_tune: writes the sample demo's music as a WAVE file and, when a second name is given, as Ogg.
#include <cstdio>
#include <vector>

#include "sound/ogg_encoder.h"
#include "sound/tune/tune_synth.h"
#include "sound/wav_writer.h"

namespace {

constexpr uint32_t kRate = 44100;
constexpr float kOggQuality = 0.5f;

bool write_file(const char* name, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(name, "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write, and a failed close also counts as failure.
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    // The exit codes are 2 for bad usage, 1 for a file that cannot be written, and 0 otherwise.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: velmorix_tune OUT.wav [OUT.ogg]\n");
        return 2;
    }
    const std::vector<int16_t> samples = synthesise_tune(kRate);
    const size_t frames = samples.size() / 2;
    if (!write_file(argv[1], make_wav(kRate, 2, 16, samples.data(), frames))) {
        std::fprintf(stderr, "velmorix_tune: cannot write %s\n", argv[1]);
        return 1;
    }
    // The WAVE is already written when the Ogg is tried, so a failed Ogg still leaves it on disk.
    if (argc == 3) {
        std::vector<uint8_t> ogg;
        if (!encode_ogg(samples.data(), frames, 2, kRate, kOggQuality, ogg) || !write_file(argv[2], ogg)) {
            std::fprintf(stderr, "velmorix_tune: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
