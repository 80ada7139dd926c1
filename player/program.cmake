# The player's composition, document reading and frame drawing (both configurations) and, on Windows,
# the program itself.
add_library(velmorix_player_core STATIC
    scene.cpp
    layer.cpp
    file_handle.cpp
    file_handle_list.cpp
    file_path.cpp
    device_list.cpp
    playback_host.cpp
    player.cpp
    fmod_error_text.cpp
    message_box.cpp
    message_box_${VELMORIX_PLATFORM}.cpp
)
target_link_libraries(velmorix_player_core PUBLIC velmorix_class_registry velmorix_chunk_reader velmorix_kit)

if(WIN32)
    add_executable(player WIN32
        player_main_win32.cpp
        player_run_win32.cpp
        player_music_win32.cpp
        res/player.rc
    )
    target_link_libraries(player PRIVATE velmorix_player_core velmorix_fmod gdi32 user32)
endif()

add_library(velmorix_probe_classes STATIC tests/probe/probe_classes.cpp)
target_link_libraries(velmorix_probe_classes PUBLIC velmorix_player_core)

velmorix_test(NAME player_document_tests
    SOURCES tests/document_test.cpp
    LIBS velmorix_probe_classes velmorix_document_writer)
