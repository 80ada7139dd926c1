// Benchmark: evaluating float tracks of 10, 1000 and 100000 smooth keys at random ticks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "host/chunk_memory_writer.h"
#include "host/player_objects.h"
#include "host/scratch_file.h"
#include "kit/anim_track.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/track_key.h"

namespace {

// Keys sit 64 ticks apart, so n keys span ticks 0 to (n-1)·64. The query ticks below reach n·64,
// so some fall past the last key, where mode 1 holds the last value.
constexpr int kKeySpacing = 64;

// Built through the chunk format: adding keys one by one re-sorts and re-prepares every time.
AnimTrackC* make_track(int keys)
{
    // Fixed seeds make every run build the same track and query the same ticks.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> value(-100.0f, 100.0f);
    ChunkMemoryWriterC writer;
    writer.open(nullptr, "T", 1);
    writer.begin_chunk(0x7000, 1);
    writer.begin_chunk(AnimTrackC::kChunkSettings, AnimTrackC::kVersion);
    // Channel count 1, float type, before and after modes 1. Load rejects a count wider than the
    // type's, and 1 is the float width.
    const uint8_t settings[4] = {1, AnimTrackC::kTypeFloat, 1, 1};
    writer.write(settings, 4);
    writer.end_chunk();
    for (int i = 0; i < keys; ++i) {
        TrackKeyC key(1);
        const float v = value(random);
        key.set_values(&v);
        key.set_time(i * kKeySpacing);
        key.set_flags(TrackKeyC::kFlagSmooth);
        writer.begin_chunk(AnimTrackC::kChunkKey, AnimTrackC::kVersion);
        key.save(&writer);
        writer.end_chunk();
    }
    writer.end_chunk();
    writer.close();

    ScratchFileC file("bench_track");
    file.write_bytes(writer.bytes());
    const std::unique_ptr<ChunkReaderC> reader = make_chunk_file_reader();
    AnimTrackC* track = AnimTrackC::create_new(AnimTrackC::kTypeFloat);
    // Any failed step, or a key count other than the one asked for, releases the track and returns
    // null, which the benchmark reports as an error.
    if (reader->open(file.path(), "T", 1) != kChunkOk || reader->open_chunk() != kChunkOk ||
        track->load(reader.get()) != kChunkOk || track->get_key_count() != keys) {
        track->release();
        return nullptr;
    }
    return track;
}

void evaluate_float_track(benchmark::State& state)
{
    const int keys = int(state.range(0));
    AnimTrackC* track = make_track(keys);
    if (!track) {
        state.SkipWithError("track could not be built");
        return;
    }
    std::mt19937 random(99);
    std::uniform_int_distribution<int> tick(0, keys * kKeySpacing);
    std::vector<int> ticks(4096);
    for (int& t : ticks) t = tick(random);
    size_t next = 0;
    for (auto _ : state) {
        float out;
        track->get_float(&out, ticks[next]);
        benchmark::DoNotOptimize(out);
        // ticks.size() is 4096, a power of two, so masking with 4095 wraps next back to 0 after
        // the last tick.
        next = (next + 1) & (ticks.size() - 1);
    }
    state.SetItemsProcessed(state.iterations());
    track->release();
}

}  // namespace

BENCHMARK(evaluate_float_track)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK_MAIN();
