# The layering rules, kept by the build: the kit and what the modules are built from (pluginlib/,
# plugins/) neither include nor link anything of the player; they meet it through kit/contracts/. The
# scene module's libraries stand in one order, and none links one above it. The link rules are checked
# here, when the build is generated; the player include rule is a test, so that it sees the tree as it
# stands at every run.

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

# The targets a link item names: the item itself, or those inside $<LINK_ONLY:...>, $<LINK_GROUP:...>
# and $<LINK_LIBRARY:...>; aliases resolved, imported targets left out.
function(velmorix_linked_targets item out)
    set(names ${item})
    if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
        set(names ${CMAKE_MATCH_1})
    elseif(item MATCHES "^\\$<LINK_(GROUP|LIBRARY):[^,>]*,(.*)>$")
        string(REPLACE "," ";" names "${CMAKE_MATCH_2}")
    endif()
    set(targets)
    foreach(name ${names})
        if(NOT TARGET ${name})
            continue()
        endif()
        get_target_property(aliased ${name} ALIASED_TARGET)
        if(aliased)
            set(name ${aliased})
        endif()
        get_target_property(imported ${name} IMPORTED)
        if(NOT imported)
            list(APPEND targets ${name})
        endif()
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Every target `target` links, directly or through the link interfaces of the targets it reaches, in
# `out_targets`; in `out_chains`, for each, the links that lead to it ("a -> b -> c"). Each target is
# visited once, so a cycle of links ends.
function(velmorix_linked_closure target out_targets out_chains)
    set(targets)
    set(chains)
    set(seen ${target})
    set(pending ${target})
    set(chain_${target} ${target})
    while(pending)
        list(POP_FRONT pending current)
        get_target_property(direct ${current} LINK_LIBRARIES)
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(item ${direct} ${interface})
            if(NOT item)
                continue()
            endif()
            velmorix_linked_targets("${item}" linked_targets)
            foreach(linked ${linked_targets})
                if(linked IN_LIST seen)
                    continue()
                endif()
                list(APPEND seen ${linked})
                list(APPEND pending ${linked})
                set(chain_${linked} "${chain_${current}} -> ${linked}")
                list(APPEND targets ${linked})
                list(APPEND chains "${chain_${linked}}")
            endforeach()
        endforeach()
    endwhile()
    set(${out_targets} ${targets} PARENT_SCOPE)
    set(${out_chains} ${chains} PARENT_SCOPE)
endfunction()

# Fails when `target` links, directly or through other targets, one defined under player/.
function(velmorix_check_links_no_player target)
    velmorix_linked_closure(${target} linked_targets chains)
    foreach(linked chain IN ZIP_LISTS linked_targets chains)
        get_target_property(folder ${linked} SOURCE_DIR)
        if(folder MATCHES "^${CMAKE_SOURCE_DIR}/player(/|$)")
            message(FATAL_ERROR "${chain}: a library below the player links the player")
        endif()
    endforeach()
endfunction()

# The scene module's libraries, lowest first: each may link those before it, none one after it.
set(VELMORIX_ORV_LAYERS velmorix_orv_base velmorix_orv_controllers velmorix_orv_scene velmorix_orv_import
    velmorix_orv_player velmorix_orv_descriptors)

# Fails when the scene library `target` links, directly or through other targets, one after it in
# VELMORIX_ORV_LAYERS.
function(velmorix_check_orv_layer target)
    list(FIND VELMORIX_ORV_LAYERS ${target} rank)
    velmorix_linked_closure(${target} linked_targets chains)
    foreach(linked chain IN ZIP_LISTS linked_targets chains)
        list(FIND VELMORIX_ORV_LAYERS ${linked} linked_rank)
        if(linked_rank GREATER rank)
            list(JOIN VELMORIX_ORV_LAYERS " < " order)
            message(FATAL_ERROR "${chain}: a scene library links one above it (${order})")
        endif()
    endforeach()
endfunction()

foreach(target ${VELMORIX_ORV_LAYERS})
    if(TARGET ${target})
        velmorix_check_orv_layer(${target})
    endif()
endforeach()

velmorix_targets_below("${CMAKE_SOURCE_DIR}" all_targets)
foreach(target ${all_targets})
    get_target_property(folder ${target} SOURCE_DIR)
    get_target_property(type ${target} TYPE)
    # Test programs and tools may link the player; libraries and modules may not.
    if(folder MATCHES "^${CMAKE_SOURCE_DIR}/(kit|pluginlib|plugins)(/|$)" AND
       type MATCHES "^(STATIC|SHARED|MODULE|OBJECT|INTERFACE)_LIBRARY$")
        velmorix_check_links_no_player(${target})
    endif()
endforeach()

add_test(NAME Layering.NoPlayerHeaderBelowThePlayer
         COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_player_includes.cmake)
