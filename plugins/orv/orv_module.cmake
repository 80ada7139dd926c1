# The scene module orv.kvl (windows configuration): the two class descriptors and the four exports. The
# effect descriptor creates the scene player effect through create_scene_player_effect, taken from the
# effect's library when this build has it, else from a stand-in that creates nothing.
if(TARGET velmorix_orv_player)
    set(orv_effect_creation scene_player_create.cpp)
else()
    set(orv_effect_creation scene_player_absent.cpp)
endif()

add_library(velmorix_orv_descriptors STATIC
    scene_importer_desc.cpp
    scene_player_desc.cpp
    ${orv_effect_creation}
)
target_link_libraries(velmorix_orv_descriptors PUBLIC velmorix_orv_import_group)
if(TARGET velmorix_orv_player)
    target_link_libraries(velmorix_orv_descriptors PUBLIC velmorix_orv_player)
endif()

# The effect's draw names the player's device list, which a module receives from the player.
velmorix_test(NAME orv_descriptor_tests
    SOURCES tests/orv_descriptors_test.cpp ${CMAKE_SOURCE_DIR}/kit/tests/file_handle_stand_in.cpp
            ${CMAKE_SOURCE_DIR}/player/device_list.cpp
    LIBS velmorix_orv_descriptors velmorix_chunk_reader)

if(WIN32)
    enable_language(RC)
    velmorix_module(orv orv_module.cpp orv.def res/orv.rc)
    target_link_libraries(orv PRIVATE velmorix_orv_descriptors)
    # Next to the driver, in the data folder the player loads its modules from.
    set_target_properties(orv PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/data
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/data)
endif()

# The builder's import host with the scene importer (native: it makes folders of its own).
if(NOT WIN32)
    velmorix_test(NAME orv_builder_import_tests
        SOURCES tests/builder_import_host_test.cpp tests/scene_import_fixture.cpp
        LIBS velmorix_orv_descriptors velmorix_document_builder velmorix_chunk_reader)
endif()

# Under Wine: the module's exports and resources, the reload question as the real dialog, and the builder
# and the player with the module. The dialogs take the focus: one test at a time on the display.
if(WIN32)
    velmorix_test(NAME orv_module_tests
        SOURCES
            tests/orv_module_test_win32.cpp
            tests/scene_import_fixture.cpp
            ${CMAKE_SOURCE_DIR}/plugins/png/tests/dialog_answerer_win32.cpp
            ${CMAKE_SOURCE_DIR}/kit/tests/file_handle_stand_in.cpp
        LIBS velmorix_orv_import_group velmorix_scene_text_writer velmorix_ui_session velmorix_chunk_reader
        PROPERTIES RESOURCE_LOCK display_input)
    add_dependencies(orv_module_tests orv opengl_driver builder player fmod)
    target_compile_definitions(orv_module_tests PRIVATE
        VELMORIX_ORV_KVL="$<TARGET_FILE:orv>"
        VELMORIX_DRIVER_KVL="$<TARGET_FILE:opengl_driver>"
        VELMORIX_PLAYER_EXE="$<TARGET_FILE:player>"
        VELMORIX_FMOD_DLL="$<TARGET_FILE:fmod>"
        VELMORIX_BUILDER_EXE="$<TARGET_FILE:builder>")
endif()
