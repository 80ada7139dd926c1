# The render-state and border parameter groups (one library, compiled into the plugin modules that draw with
# OpenGL), their tests and their fuzz target.
add_library(velmorix_render_groups STATIC
    gl_labels.cpp
    render_state_table.cpp
    render_state_gizmo.cpp
    border_gizmo.cpp
    border_frame_gl.cpp
)
target_link_libraries(velmorix_render_groups PUBLIC velmorix_kit velmorix_opengl)

# The render-state group's expected rows and labels, for both kinds of its tests.
add_library(velmorix_render_state_expected STATIC tests/render_state_expected.cpp)
target_link_libraries(velmorix_render_state_expected PUBLIC velmorix_render_groups)

velmorix_test(NAME pluginlib_render_group_tests
    SOURCES
        tests/render_state_gizmo_test.cpp
        tests/border_gizmo_test.cpp
    LIBS velmorix_render_state_expected velmorix_render_groups velmorix_host velmorix_player_objects)

# Drawn and read back on a real OpenGL context.
velmorix_test(NAME pluginlib_render_gl_tests
    SOURCES
        tests/render_state_gl_test.cpp
        tests/border_gl_test.cpp
    LIBS velmorix_gl_test_context velmorix_render_state_expected velmorix_render_groups velmorix_host
         velmorix_player_objects)

# Fuzzing the groups' loaders with stored chunks, seeded with groups saved by the host's writer.
velmorix_fuzz(NAME fuzz_render_groups
    SOURCES fuzz/fuzz_render_groups.cpp
    LIBS velmorix_render_groups velmorix_player_objects
    SEED_TOOL make_render_group_seeds
    SEED_TOOL_SOURCES fuzz/make_render_group_seeds.cpp
    SEED_TOOL_LIBS velmorix_render_groups velmorix_host velmorix_player_objects)
