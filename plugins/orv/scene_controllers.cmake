# The scene's keyframe controllers (float, 3-component, rotation, morph): a platform-free library built
# in both configurations, its tests and its fuzz target.
add_library(velmorix_orv_controllers STATIC
    float_controller.cpp
    vector3_controller.cpp
    rotation_controller.cpp
    morph_controller.cpp
)
target_link_libraries(velmorix_orv_controllers PUBLIC velmorix_kit)

velmorix_test(NAME orv_controller_tests
    SOURCES tests/float_controller_test.cpp
            tests/rotation_controller_test.cpp
            tests/morph_controller_test.cpp
            tests/controller_chunks_test.cpp
            tests/controller_test_mesh.cpp
    LIBS velmorix_orv_controllers velmorix_kit velmorix_host velmorix_player_objects)

# The controller loaders read documents: a fuzz target, seeded with what the controllers save.
velmorix_fuzz(NAME fuzz_controller_chunks
              SOURCES tests/fuzz_controller_chunks.cpp tests/controller_test_mesh.cpp
              LIBS velmorix_orv_controllers velmorix_kit velmorix_host velmorix_player_objects)
if(TARGET fuzz_controller_chunks)
    add_executable(make_controller_seeds tests/make_controller_seeds.cpp tests/controller_test_mesh.cpp)
    target_link_libraries(make_controller_seeds PRIVATE velmorix_orv_controllers velmorix_kit velmorix_host)
endif()
velmorix_fuzz_seeds(TARGET fuzz_controller_chunks TOOL make_controller_seeds)
