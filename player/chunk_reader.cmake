# The chunk reader (both configurations), its tests and its fuzz target.
add_library(velmorix_chunk_reader STATIC chunk_reader.cpp)
target_link_libraries(velmorix_chunk_reader PUBLIC velmorix_kit)

velmorix_test(NAME player_chunk_tests
    SOURCES
        tests/chunk_reader_test.cpp
        tests/chunk_bad_input_test.cpp
        tests/chunk_writer_test.cpp
        tests/chunk_round_trip_test.cpp
        tests/chunk_loop_test.cpp
    LIBS velmorix_chunk_reader velmorix_host)

# Seeded with valid documents written by our own chunk writer, refreshed whenever the tool changes.
velmorix_fuzz(NAME fuzz_chunk_reader
    SOURCES fuzz/fuzz_chunk_reader.cpp
    LIBS velmorix_chunk_reader
    SEED_TOOL make_chunk_seeds
    SEED_TOOL_SOURCES fuzz/make_chunk_seeds.cpp
    SEED_TOOL_LIBS velmorix_host)
