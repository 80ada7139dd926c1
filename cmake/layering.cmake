# The layering rules, kept by the build: the kit and what the modules are built from (pluginlib/,
# plugins/) neither include nor link anything of the player; they meet it through kit/contracts/.
# The link rule is checked here, when the build is generated; the include rule is a test, so that it
# sees the tree as it stands at every run.

# Every target defined in `folder` and below.
function(velmorix_targets_below folder out)
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    foreach(subfolder ${subfolders})
        velmorix_targets_below("${subfolder}" more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Fails when `target` links, directly or through other targets, one defined under player/.
function(velmorix_check_links_no_player target chain)
    get_target_property(direct ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(linked ${direct} ${interface})
        if(NOT linked OR NOT TARGET ${linked})
            continue()
        endif()
        get_target_property(imported ${linked} IMPORTED)
        if(imported)
            continue()
        endif()
        get_target_property(folder ${linked} SOURCE_DIR)
        if(folder MATCHES "^${CMAKE_SOURCE_DIR}/player(/|$)")
            message(FATAL_ERROR "${chain} -> ${linked}: a library below the player links the player")
        endif()
        velmorix_check_links_no_player(${linked} "${chain} -> ${linked}")
    endforeach()
endfunction()

velmorix_targets_below("${CMAKE_SOURCE_DIR}" all_targets)
foreach(target ${all_targets})
    get_target_property(folder ${target} SOURCE_DIR)
    get_target_property(type ${target} TYPE)
    # Test programs and tools may link the player; libraries and modules may not.
    if(folder MATCHES "^${CMAKE_SOURCE_DIR}/(kit|pluginlib|plugins)(/|$)" AND
       type MATCHES "^(STATIC|SHARED|MODULE|OBJECT|INTERFACE)_LIBRARY$")
        velmorix_check_links_no_player(${target} ${target})
    endif()
endforeach()

add_test(NAME Layering.NoPlayerHeaderBelowThePlayer
         COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_player_includes.cmake)
