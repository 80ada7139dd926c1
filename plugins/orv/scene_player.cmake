# The scene player effect "ORV Player": its parameter groups, platform-free math, the effect and its draw,
# as one library built in both configurations (velmorix_orv_player); its tests.
add_library(velmorix_orv_player STATIC
    scene_player_param_table.cpp
    transform_gizmo.cpp
    attributes_gizmo.cpp
    fog_gizmo.cpp
    scene_player_math.cpp
    scene_player_effect.cpp
    scene_player_render.cpp
    scene_player_draw_node.cpp
)
target_link_libraries(velmorix_orv_player PUBLIC velmorix_orv_import_group velmorix_render_groups velmorix_kit
                      ${VELMORIX_ORV_GL_LIBS})

velmorix_test(NAME scene_player_group_tests
    SOURCES
        tests/scene_player_groups_test.cpp
        tests/scene_player_math_test.cpp
        ${CMAKE_SOURCE_DIR}/kit/tests/param_test_support.cpp
        ${CMAKE_SOURCE_DIR}/kit/tests/file_handle_stand_in.cpp
    LIBS velmorix_orv_player velmorix_host velmorix_chunk_reader)

# The draw on an offscreen Mesa context (EGL pbuffer) with a device of our own.
if(NOT WIN32)
    add_library(velmorix_orv_player_device_list STATIC ${CMAKE_SOURCE_DIR}/player/device_list.cpp)
    target_link_libraries(velmorix_orv_player_device_list PUBLIC velmorix_kit)
    velmorix_test(NAME scene_player_draw_tests
        SOURCES
            tests/scene_player_draw_test.cpp
            tests/scene_player_test_support.cpp
            tests/scene_import_fixture.cpp
            ${CMAKE_SOURCE_DIR}/kit/tests/param_test_support.cpp
            ${CMAKE_SOURCE_DIR}/pluginlib/tests/gl_test_context_posix.cpp
            ${CMAKE_SOURCE_DIR}/kit/tests/file_handle_stand_in.cpp
        LIBS velmorix_orv_player velmorix_orv_player_device_list velmorix_host velmorix_chunk_reader
             ${VELMORIX_ORV_GL_TEST_LIBS})
endif()
