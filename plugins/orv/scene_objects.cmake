# The scene objects (nodes, meshes, billboards, streams, cameras, helpers, lights, materials): one library
# built in both configurations. Evaluation and chunks are platform-free; the *_draw.cpp files and the
# texture binding draw with OpenGL. Tests, the drawing tests, the loaders' fuzz target and the benchmark.
if(WIN32)
    set(VELMORIX_ORV_GL_LIBS opengl32)
    set(VELMORIX_ORV_GL_TEST_LIBS opengl32 gdi32 user32)
else()
    find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
    set(VELMORIX_ORV_GL_LIBS OpenGL::GL)
    set(VELMORIX_ORV_GL_TEST_LIBS OpenGL::EGL OpenGL::GL)
endif()

add_library(velmorix_orv_scene STATIC
    orv_message_box_${VELMORIX_PLATFORM}.cpp
    custom_attributes_gizmo.cpp
    scene_node.cpp
    node_attributes.cpp
    mesh_node.cpp
    facing_quad.cpp
    stream_random.cpp
    billboard_mesh.cpp
    stream_node.cpp
    camera_object.cpp
    helper_object.cpp
    light_node.cpp
    material.cpp
    texture_binding.cpp
    mesh_node_draw.cpp
    billboard_mesh_draw.cpp
    stream_node_draw.cpp
)
target_link_libraries(velmorix_orv_scene PUBLIC velmorix_orv_controllers velmorix_kit ${VELMORIX_ORV_GL_LIBS})

# The tests stand in for the scene importer's material lookup; the player's objects come from the host.
set(VELMORIX_ORV_SCENE_TEST_SUPPORT tests/scene_test_support.cpp)

velmorix_test(NAME orv_scene_tests
    SOURCES
        ${VELMORIX_ORV_SCENE_TEST_SUPPORT}
        tests/scene_node_test.cpp
        tests/custom_attributes_test.cpp
        tests/mesh_node_test.cpp
        tests/mesh_chunks_test.cpp
        tests/billboard_stream_test.cpp
        tests/scene_objects_chunks_test.cpp
    LIBS velmorix_orv_scene velmorix_host velmorix_player_objects)

velmorix_test(NAME orv_scene_gl_tests
    SOURCES
        ${VELMORIX_ORV_SCENE_TEST_SUPPORT}
        ${CMAKE_SOURCE_DIR}/pluginlib/tests/gl_test_context_${VELMORIX_PLATFORM}.cpp
        tests/scene_draw_gl_test.cpp
    LIBS velmorix_orv_scene velmorix_host velmorix_player_objects ${VELMORIX_ORV_GL_TEST_LIBS})

# The node loaders read documents: a fuzz target, seeded with scenes our own savers write.
velmorix_fuzz(NAME fuzz_scene_nodes
    SOURCES fuzz/fuzz_scene_nodes.cpp ${VELMORIX_ORV_SCENE_TEST_SUPPORT}
    LIBS velmorix_orv_scene velmorix_host velmorix_player_objects)
if(TARGET fuzz_scene_nodes)
    add_executable(make_scene_node_seeds fuzz/make_scene_node_seeds.cpp ${VELMORIX_ORV_SCENE_TEST_SUPPORT})
    target_link_libraries(make_scene_node_seeds PRIVATE velmorix_orv_scene velmorix_host velmorix_player_objects)
endif()
velmorix_fuzz_seeds(TARGET fuzz_scene_nodes TOOL make_scene_node_seeds)

# Load and per-frame cost of a large animated mesh; measured natively in Release, outside CTest.
if(NOT WIN32)
    add_executable(bench_scene_mesh bench/scene_mesh_bench.cpp ${VELMORIX_ORV_SCENE_TEST_SUPPORT})
    target_link_libraries(bench_scene_mesh PRIVATE velmorix_orv_scene velmorix_host velmorix_player_objects)
endif()
