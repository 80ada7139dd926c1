# Run as a test: fails, naming file and line, when a file under kit/, pluginlib/ or plugins/ includes a
# header of the player. The kit and the modules meet the player only through kit/contracts/.
#   cmake -DROOT=<source folder> -P check_player_includes.cmake
if(NOT ROOT)
    message(FATAL_ERROR "ROOT (the source folder) is not set")
endif()

set(offenders "")
foreach(area kit pluginlib plugins)
    file(GLOB_RECURSE files LIST_DIRECTORIES false "${ROOT}/${area}/*")
    foreach(file ${files})
        if(NOT file MATCHES "\\.(h|hpp|c|cc|cpp|inl|rc|def)$")
            continue()
        endif()
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            if(line MATCHES "#[ \t]*include[ \t]*[<\"](\\.\\./)*player/")
                file(RELATIVE_PATH shown "${ROOT}" "${file}")
                list(APPEND offenders "${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "Player headers included below the player (use kit/contracts/):\n  ${text}")
endif()
message(STATUS "No file under kit/, pluginlib/ or plugins/ includes a player header.")
