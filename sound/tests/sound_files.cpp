// Music files for the sound layer's tests: the tone, its WAVE and Ogg images, per-test file names in a
// scratch folder, a decoder read to its end.
#include "sound/tests/sound_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "host/scratch_file.h"
#include "sound/ogg_encoder.h"
#include "sound/wav_writer.h"

// A sine of amplitude 16384 in each channel; channel 0 runs at 440 Hz and every other channel at
// 1.5 times that. At 44100 Hz the phase advances 2π·440/44100 ≈ 0.0627 radians a frame.
std::vector<int16_t> tone(size_t frames, int channels, uint32_t rate)
{
    std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
    const double step = 2.0 * 3.14159265358979 * 440.0 / rate;
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<int16_t>(16384.0 * std::sin(step * static_cast<double>(i) * (c ? 1.5 : 1.0)));
        }
    }
    return samples;
}

std::string test_file(const char* suffix)
{
    // One scratch folder for the test program, removed when it exits.
    static const ScratchFolderC folder("sound_tests");
    // This names the running test, so the function must be called while a test body runs.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + suffix;
    // Slashes become underscores so the name stays a single file name inside the folder.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    // EXPECT only records the failure, and the path is still returned.
    EXPECT_FALSE(folder.path().empty()) << "no scratch folder could be made";
    return folder.file(name);
}

std::string write_test_file(const char* suffix, const std::vector<uint8_t>& bytes)
{
    const std::string name = test_file(suffix);
    // "wb" creates or truncates the file, so empty bytes leave an empty file. If opening fails,
    // the test fails but the path is returned anyway.
    std::FILE* file = std::fopen(name.c_str(), "wb");
    EXPECT_NE(file, nullptr) << name;
    if (file) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return name;
}

std::vector<int16_t> decode_all(StreamDecoderI& decoder, size_t chunk)
{
    std::vector<int16_t> out;
    // The buffer holds chunk frames of interleaved samples. read counts frames, so got frames
    // means got × channels samples are copied. The loop ends at the first read that yields none.
    std::vector<int16_t> buffer(chunk * static_cast<size_t>(decoder.channels()));
    while (size_t got = decoder.read(buffer.data(), chunk)) {
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<long>(got) * decoder.channels());
    }
    return out;
}

std::vector<uint8_t> tone_wav(uint32_t rate, int channels, int bits, size_t frames)
{
    const std::vector<int16_t> samples = tone(frames, channels, rate);
    return make_wav(rate, channels, bits, samples.data(), frames);
}

std::vector<uint8_t> tone_ogg(uint32_t rate, int channels, size_t frames)
{
    const std::vector<int16_t> samples = tone(frames, channels, rate);
    std::vector<uint8_t> bytes;
    // A failed encode fails the test and still returns whatever bytes there are.
    EXPECT_TRUE(encode_ogg(samples.data(), frames, channels, rate, 0.4f, bytes));
    return bytes;
}
