# The chunk reader (both configurations) and its tests.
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
