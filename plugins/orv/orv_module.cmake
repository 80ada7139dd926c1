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

velmorix_test(NAME orv_descriptor_tests
    SOURCES tests/orv_descriptors_test.cpp
    LIBS velmorix_orv_descriptors velmorix_player_objects)

if(WIN32)
    enable_language(RC)
    velmorix_module(orv orv_module.cpp orv.def res/orv.rc)
    target_link_libraries(orv PRIVATE velmorix_orv_descriptors)
    # Next to the driver, in the data folder the player loads its modules from.
    set_target_properties(orv PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/data
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/data)
endif()
