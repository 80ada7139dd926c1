# The scene player effect: its parameter groups and platform-free math (velmorix_orv_player_groups, no
# OpenGL and no scene objects), and the effect with its draw (velmorix_orv_player); their tests.
add_library(velmorix_orv_player_groups STATIC
    scene_player_param_table.cpp
    transform_gizmo.cpp
    fog_gizmo.cpp
    scene_player_math.cpp
    # The module's class ids, until the scene module's own library carries them.
    orv_class_ids.cpp
)
target_link_libraries(velmorix_orv_player_groups PUBLIC velmorix_kit)

velmorix_test(NAME scene_player_group_tests
    SOURCES
        tests/scene_player_groups_test.cpp
        tests/scene_player_math_test.cpp
        ${CMAKE_SOURCE_DIR}/kit/tests/param_test_support.cpp
        ${CMAKE_SOURCE_DIR}/kit/tests/file_handle_stand_in.cpp
    LIBS velmorix_orv_player_groups velmorix_host velmorix_chunk_reader)

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/scene_importer.h)
    include(${CMAKE_CURRENT_SOURCE_DIR}/scene_player_effect.cmake)
endif()
