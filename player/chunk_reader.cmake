# The chunk reader (both configurations) and its tests.
add_library(velmorix_chunk_reader STATIC chunk_reader.cpp)
target_link_libraries(velmorix_chunk_reader PUBLIC velmorix_kit)
