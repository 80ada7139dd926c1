# The time base, the demo clock, keys, time spans and keyframe tracks: sources, tests and the track benchmark.
target_sources(velmorix_kit PRIVATE
    time_base.cpp
    demo_clock.cpp
    track_key.cpp
    time_span.cpp
    key_interpolation.cpp
    anim_track.cpp
)

velmorix_test(NAME kit_time_tests
    SOURCES tests/time_base_test.cpp
            tests/demo_clock_test.cpp
            tests/track_key_test.cpp
            tests/time_span_test.cpp
            tests/anim_track_test.cpp
            tests/anim_track_chunks_test.cpp
            tests/anim_track_alloc_test.cpp
    LIBS velmorix_kit velmorix_host velmorix_player_objects)

# Speed is measured natively, outside CTest.
velmorix_bench(NAME bench_anim_track GOOGLE_BENCHMARK
    SOURCES bench/anim_track_bench.cpp
    LIBS velmorix_kit velmorix_host velmorix_player_objects)

# The span and track loaders read documents: a fuzz target, seeded with what our own savers write.
velmorix_fuzz(NAME fuzz_time_chunks
    SOURCES fuzz/fuzz_time_chunks.cpp
    LIBS velmorix_kit velmorix_host velmorix_player_objects
    SEED_TOOL make_time_seeds
    SEED_TOOL_SOURCES fuzz/make_time_seeds.cpp
    SEED_TOOL_LIBS velmorix_kit velmorix_host velmorix_player_objects)
