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

# Classes that record what the player does with them; only the kit is linked, so a module can carry them.
add_library(velmorix_probe_classes STATIC tests/probe/probe_classes.cpp)
target_link_libraries(velmorix_probe_classes PUBLIC velmorix_kit)

velmorix_test(NAME player_document_tests
    SOURCES tests/document_test.cpp
    LIBS velmorix_probe_classes velmorix_document_builder velmorix_blitfx velmorix_orv_descriptors velmorix_png
    DEFINITIONS VELMORIX_SAMPLE_DEMO="${CMAKE_SOURCE_DIR}/demo/sample/demo.txt")
if(WIN32)
    # Building the sample imports its images, whose settings dialogs are answered unattended.
    target_link_libraries(player_document_tests PRIVATE velmorix_dialog_autoaccept)
endif()

if(WIN32)
    velmorix_module(NAME probe SOURCES tests/modules/probe_module.cpp LIBS velmorix_probe_classes
                    FOLDER ${CMAKE_CURRENT_BINARY_DIR})

    add_library(velmorix_ui_session STATIC tests/tools/ui_session_win32.cpp tests/tools/child_program_win32.cpp)
    add_executable(ui_driver tests/tools/ui_driver.cpp)
    target_link_libraries(ui_driver PRIVATE velmorix_ui_session)
    # Holds the Wine desktop open while the tests run; scripts/services.sh finds it at the build's top.
    add_executable(desktop_hold tests/tools/desktop_hold_win32.cpp)
    set_target_properties(desktop_hold PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

    velmorix_test(NAME player_e2e_tests
        SOURCES tests/player_e2e_test.cpp
        LIBS velmorix_ui_session velmorix_png_read
        TARGET_FILES
            VELMORIX_PLAYER_EXE=player
            VELMORIX_FMOD_DLL=fmod
            VELMORIX_PROBE_KVL=probe
            VELMORIX_DRIVER_KVL=opengl_driver
            VELMORIX_BUILDER_EXE=builder
            VELMORIX_BLITFX_KVL=blitfx
            VELMORIX_TUNE_EXE=velmorix_tune
            VELMORIX_ORV_KVL=orv
            VELMORIX_PNG_KVL=png
        DEFINITIONS VELMORIX_SAMPLE_FOLDER="${CMAKE_SOURCE_DIR}/demo/sample"
                    VELMORIX_MP3_MUSIC="${CMAKE_SOURCE_DIR}/sound/tests/mp3/tagged_44100_stereo.mp3")
    # The same program once more with no sound server, for the case that needs one missing.
    add_test(NAME PlayerEndToEnd.NoSoundDevice
        COMMAND player_e2e_tests --gtest_filter=PlayerEndToEnd.NoSoundDeviceShowsTheFmodErrorAndPlaysSilently)
    set_tests_properties(PlayerEndToEnd.NoSoundDevice PROPERTIES
        ENVIRONMENT "PULSE_SERVER=unix:/nonexistent/velmorix/pulse;VELMORIX_E2E_NO_SOUND=1")
endif()
