# The player's benchmarks, programs run by hand, not tests. The frame walk (windows configuration, under
# Wine): the real player, the driver and a module of null effects, see bench/frame_walk_bench.cpp.
if(WIN32)
    velmorix_module(frame_walk bench/frame_walk_module.cpp)
    target_link_libraries(frame_walk PRIVATE velmorix_kit)
    set_target_properties(frame_walk PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/bench)

    add_executable(bench_frame_walk bench/frame_walk_bench.cpp)
    target_link_libraries(bench_frame_walk PRIVATE velmorix_ui_session velmorix_wav_format)
    add_dependencies(bench_frame_walk player fmod opengl_driver builder frame_walk)
    target_compile_definitions(bench_frame_walk PRIVATE
        VELMORIX_PLAYER_EXE="$<TARGET_FILE:player>"
        VELMORIX_FMOD_DLL="$<TARGET_FILE:fmod>"
        VELMORIX_DRIVER_KVL="$<TARGET_FILE:opengl_driver>"
        VELMORIX_BUILDER_EXE="$<TARGET_FILE:builder>"
        VELMORIX_FRAME_WALK_KVL="$<TARGET_FILE:frame_walk>")
endif()

# Speed is measured natively, outside CTest: the player's document read with 20 PNG images beside plain
# libpng on the same bytes.
if(NOT WIN32)
    find_package(benchmark QUIET)
    if(benchmark_FOUND)
        add_executable(bench_png_load bench/png_load_bench.cpp)
        target_link_libraries(bench_png_load PRIVATE velmorix_png_test_support velmorix_document_builder
                              benchmark::benchmark)
    endif()
endif()
