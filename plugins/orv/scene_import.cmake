# Scene import: the scene text reader and parser, the scene importer, the module state and the class
# descriptors' importer side, as one platform-free library built in both configurations; its tests, the
# parser's fuzz target with its dictionary, the scene file generator and the parse benchmark.
add_library(velmorix_orv_import STATIC
    orv_class_ids.cpp
    scene_module_state.cpp
    scene_text_reader.cpp
    scene_parser.cpp
    scene_parser_mesh.cpp
    scene_parser_keys.cpp
    scene_parser_attributes.cpp
    scene_importer.cpp
    scene_tree_limits.cpp
    scene_reload_question_hook.cpp
    scene_reload_question_${VELMORIX_PLATFORM}.cpp
)
target_link_libraries(velmorix_orv_import PUBLIC velmorix_orv_controllers velmorix_kit)
if(WIN32)
    target_link_libraries(velmorix_orv_import PUBLIC velmorix_layout_dialog)
endif()

# The importer, the scene objects and the controllers call each other (materials looked up through the
# importer, morph blending into the mesh), so programs link the three as one group.
add_library(velmorix_orv_import_group INTERFACE)
target_link_libraries(velmorix_orv_import_group INTERFACE
    "$<LINK_GROUP:RESCAN,velmorix_orv_import,velmorix_orv_scene,velmorix_orv_controllers>"
    velmorix_kit)

# Writes scene text files in the exporter's layout, with large meshes and key tracks when asked, and the
# fuzz seeds: small scenes of every block kind in each line-end form, with and without blank lines.
add_library(velmorix_scene_text_writer STATIC
    tests/scene_text_writer.cpp
    tests/scene_text_blocks.cpp
    tests/scene_text_lines.cpp)
add_executable(make_scene_text tests/make_scene_text.cpp)
target_link_libraries(make_scene_text PRIVATE velmorix_scene_text_writer)

velmorix_test(NAME orv_import_tests
    SOURCES
        tests/scene_text_reader_test.cpp
        tests/scene_parser_test.cpp
        tests/scene_parser_mesh_test.cpp
        tests/scene_parser_keys_test.cpp
        tests/scene_parser_attributes_test.cpp
        tests/scene_importer_test.cpp
        tests/scene_export_test.cpp
        tests/scene_text_seeds_test.cpp
        tests/scene_import_fixture.cpp
    LIBS velmorix_orv_import_group velmorix_scene_text_writer velmorix_host velmorix_player_objects)

velmorix_fuzz(NAME fuzz_scene_text
    SOURCES fuzz/fuzz_scene_text.cpp
    LIBS velmorix_orv_import_group velmorix_player_objects
    SEEDS fuzz/seeds/fuzz_scene_text
    DICT fuzz/fuzz_scene_text.dict)
velmorix_fuzz_seeds(TARGET fuzz_scene_text TOOL make_scene_text ARGS --seeds)

# The parse throughput against a plain line read, and the parse's peak memory; native Release, outside CTest.
if(NOT WIN32)
    add_executable(bench_scene_parse bench/scene_parse_bench.cpp)
    target_link_libraries(bench_scene_parse PRIVATE velmorix_orv_import_group velmorix_player_objects)
endif()
