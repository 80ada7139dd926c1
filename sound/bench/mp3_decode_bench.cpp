// bench_mp3_decode: each MP3 fixture kind decoded from its file to the end, as a multiple of real time,
// and the heap bytes an open decoder holds (glibc's count of bytes in use, before and after opening).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include "sound/stream_decoder.h"
#include "sound/tests/mp3_fixtures.h"

namespace {

std::unique_ptr<StreamDecoderI> open_fixture(const Mp3FixtureC& fixture)
{
    DecoderCode code = DecoderCode::ok;
    return open_stream_decoder(mp3_fixture_path(fixture).c_str(), code);
}

void decode_fixture(benchmark::State& state, const Mp3FixtureC* fixture)
{
    std::vector<int16_t> buffer(4096 * 2);
    uint64_t frames = 0;
    for (auto _ : state) {
        std::unique_ptr<StreamDecoderI> decoder = open_fixture(*fixture);
        if (!decoder) {
            state.SkipWithError("the fixture does not open");
            return;
        }
        while (size_t got = decoder->read(buffer.data(), 4096)) frames += got;
        benchmark::DoNotOptimize(buffer.data());
    }
    // Seconds of music per second of decoding: the multiple of real time.
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(frames) / fixture->rate, benchmark::Counter::kIsRate);
}

void open_decoder_heap(benchmark::State& state, const Mp3FixtureC* fixture)
{
    size_t held = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        std::unique_ptr<StreamDecoderI> decoder = open_fixture(*fixture);
        int16_t frame[2 * 1152];
        if (decoder) decoder->read(frame, 1152);
        held = mallinfo2().uordblks - before;
    }
    state.counters["heap_bytes"] = static_cast<double>(held);
}

const int kRegistered = [] {
    for (const Mp3FixtureC& fixture : mp3_fixtures()) {
        benchmark::RegisterBenchmark((std::string("decode/") + fixture.name).c_str(), decode_fixture,
                                     &fixture)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("open_heap/") + fixture.name).c_str(), open_decoder_heap,
                                     &fixture)
            ->Iterations(3);
    }
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
