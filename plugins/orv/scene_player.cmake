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

# The groups, the math and the effect's logic, without drawing.
velmorix_test(NAME scene_player_tests
    SOURCES
        tests/scene_player_groups_test.cpp
        tests/scene_player_math_test.cpp
        tests/scene_player_effect_test.cpp
        tests/scene_player_test_support.cpp
        tests/scene_import_fixture.cpp
        ${CMAKE_SOURCE_DIR}/kit/tests/param_test_support.cpp
    LIBS velmorix_orv_player velmorix_host velmorix_player_objects ${VELMORIX_ORV_GL_LIBS})

# The draw on the tests' OpenGL context (natively an offscreen Mesa EGL pbuffer, under Wine a WGL window)
# with a device of our own; natively also with the log of the draw's state calls.
set(VELMORIX_ORV_GL_CALL_LOG)
if(NOT WIN32)
    set(VELMORIX_ORV_GL_CALL_LOG tests/gl_call_log_posix.cpp)
endif()
velmorix_test(NAME scene_player_draw_tests
    SOURCES
        tests/scene_player_draw_test.cpp
        ${VELMORIX_ORV_GL_CALL_LOG}
        tests/scene_player_test_support.cpp
        tests/scene_import_fixture.cpp
        ${CMAKE_SOURCE_DIR}/kit/tests/param_test_support.cpp
        ${CMAKE_SOURCE_DIR}/pluginlib/tests/gl_test_context_${VELMORIX_PLATFORM}.cpp
    LIBS velmorix_orv_player velmorix_host velmorix_player_objects ${VELMORIX_ORV_GL_TEST_LIBS})
if(NOT WIN32)
    target_link_libraries(scene_player_draw_tests PRIVATE ${CMAKE_DL_LIBS})
endif()

# The effect's loaders read documents: a fuzz target, seeded with what its own save writes.
velmorix_fuzz(NAME fuzz_scene_player_chunks
    SOURCES fuzz/fuzz_scene_player_chunks.cpp ${CMAKE_SOURCE_DIR}/kit/tests/param_test_support.cpp
           
    LIBS velmorix_orv_player velmorix_host velmorix_player_objects)
if(TARGET fuzz_scene_player_chunks)
    add_executable(make_scene_player_seeds fuzz/make_scene_player_seeds.cpp
                   ${CMAKE_SOURCE_DIR}/kit/tests/param_test_support.cpp
                  )
    target_link_libraries(make_scene_player_seeds PRIVATE velmorix_orv_player velmorix_host velmorix_player_objects)
endif()
velmorix_fuzz_seeds(TARGET fuzz_scene_player_chunks TOOL make_scene_player_seeds)

# Mode 8 against a minimal glDrawArrays program on the same context; measured natively in Release,
# outside CTest.
if(NOT WIN32)
    add_executable(bench_scene_player bench/scene_player_bench.cpp tests/scene_player_test_support.cpp
                   tests/scene_import_fixture.cpp ${CMAKE_SOURCE_DIR}/pluginlib/tests/gl_test_context_posix.cpp
                  )
    target_link_libraries(bench_scene_player PRIVATE velmorix_orv_player velmorix_host velmorix_player_objects
                          GTest::gtest ${VELMORIX_ORV_GL_TEST_LIBS})
endif()
