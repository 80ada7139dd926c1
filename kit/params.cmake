# Parameters, parameter groups and the effect and importable bases, with their tests.
target_sources(velmorix_kit PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/parameter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/param_chunk_io.cpp
    ${CMAKE_CURRENT_LIST_DIR}/int_param.cpp
    ${CMAKE_CURRENT_LIST_DIR}/float_param.cpp
    ${CMAKE_CURRENT_LIST_DIR}/vec2_param.cpp
    ${CMAKE_CURRENT_LIST_DIR}/vec3_param.cpp
    ${CMAKE_CURRENT_LIST_DIR}/color_param.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plain_param.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_param.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_param.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gizmo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/effect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/effect_groups.cpp
    ${CMAKE_CURRENT_LIST_DIR}/importable.cpp
)

# The parameter tests' fixtures (a recording group, save and load through the chunk byte helpers), for
# the kit's and the modules' tests, fuzz targets and seed tools. They load through the player's reader:
# the programs that link them link the player's objects too, as nothing below the player links those.
add_library(velmorix_param_test_support STATIC tests/param_test_support.cpp)
target_link_libraries(velmorix_param_test_support PUBLIC velmorix_kit velmorix_host)

# The tests load through the player's reader and hand the parameters the player's file handles.
velmorix_test(NAME kit_param_tests
    SOURCES
        tests/numeric_param_test.cpp
        tests/param_track_test.cpp
        tests/param_notify_test.cpp
        tests/param_chunk_test.cpp
        tests/text_file_param_test.cpp
        tests/param_undo_test.cpp
        tests/gizmo_effect_test.cpp
    LIBS velmorix_param_test_support velmorix_kit velmorix_host velmorix_player_objects)

# The parameter, group and effect loaders read documents: a fuzz target, seeded with what our own savers write.
velmorix_fuzz(NAME fuzz_param_chunks
    SOURCES fuzz/fuzz_param_chunks.cpp
    LIBS velmorix_param_test_support velmorix_kit velmorix_host velmorix_player_objects
    SEEDS fuzz/seeds/fuzz_param_chunks
    SEED_TOOL make_param_seeds
    SEED_TOOL_SOURCES fuzz/make_param_seeds.cpp
    SEED_TOOL_LIBS velmorix_param_test_support velmorix_kit velmorix_host velmorix_player_objects)
