# Build settings of every configuration and the one function for each kind of target the folders declare:
# velmorix_module, velmorix_test, velmorix_fuzz and velmorix_bench.

if(WIN32)
    # Libraries built for MinGW by scripts/setup.sh.
    list(APPEND CMAKE_FIND_ROOT_PATH "${VELMORIX_DEPS}/mingw")
    list(APPEND CMAKE_PREFIX_PATH "${VELMORIX_DEPS}/mingw")
    # Static C and C++ runtimes: nothing extra has to stand next to the programs.
    add_link_options(-static -static-libgcc -static-libstdc++)
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
    # Tests run under Wine with the prefixes the scripts create in this build folder: one shared by most
    # tests, one for the tests that need the desktop to themselves (velmorix_test's DESKTOP).
    set(VELMORIX_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
    set(VELMORIX_DESKTOP_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix-desktop")
    configure_file(${CMAKE_SOURCE_DIR}/scripts/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
    set(VELMORIX_PLATFORM win32)
else()
    set(VELMORIX_PLATFORM posix)
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra -Wno-unused-parameter)
endif()

if(VELMORIX_SANITIZE AND NOT WIN32)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# A fuzzing build carries the fuzzer's coverage instrumentation in all native code, so a target sees
# the coverage of the libraries it links, not only of its own sources. The test script builds it apart
# from the test build, which would only run slower with it.
if(VELMORIX_FUZZ AND NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(VELMORIX_FUZZING ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_custom_target(velmorix_fuzz_targets)
else()
    set(VELMORIX_FUZZING OFF)
endif()

# Gives `target` each built file of TARGET_FILES <MACRO=target>... as the string macro MACRO, and builds
# those targets before it.
function(velmorix_target_files target)
    foreach(pair ${ARGN})
        if(NOT pair MATCHES "^([A-Za-z0-9_]+)=(.+)$")
            message(FATAL_ERROR "${target}: TARGET_FILES takes MACRO=target, not '${pair}'")
        endif()
        target_compile_definitions(${target} PRIVATE ${CMAKE_MATCH_1}="$<TARGET_FILE:${CMAKE_MATCH_2}>")
        add_dependencies(${target} ${CMAKE_MATCH_2})
    endforeach()
endfunction()

# velmorix_module(NAME <name> SOURCES <files...> LIBS <libs...> [DEFINITIONS <definitions...>]
#                 [FOLDER <folder>]): a plugin module, a DLL named <name>.kvl, in the windows configuration.
# It is written to the build's data folder, where the player loads its modules from; a test module that
# the player must not load there names its own FOLDER.
function(velmorix_module)
    cmake_parse_arguments(M "" "NAME;FOLDER" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
    if(NOT WIN32)
        return()
    endif()
    if(NOT M_FOLDER)
        set(M_FOLDER ${CMAKE_BINARY_DIR}/data)
    endif()
    add_library(${M_NAME} SHARED ${M_SOURCES})
    target_link_libraries(${M_NAME} PRIVATE ${M_LIBS})
    target_compile_definitions(${M_NAME} PRIVATE ${M_DEFINITIONS})
    set_target_properties(${M_NAME} PROPERTIES PREFIX "" SUFFIX ".kvl"
                          RUNTIME_OUTPUT_DIRECTORY ${M_FOLDER} LIBRARY_OUTPUT_DIRECTORY ${M_FOLDER})
endfunction()

# velmorix_test(NAME <name> [NATIVE | WINDOWS] [DESKTOP] SOURCES <files...> LIBS <libs...>
#               [DEFINITIONS <definitions...>] [TARGET_FILES <MACRO=target>...] [DEPENDS <targets...>]
#               [PROPERTIES <test properties...>]):
# a GoogleTest program, in both configurations or, with NATIVE or WINDOWS, in that one alone; the windows
# configuration runs it under Wine. TARGET_FILES hands it the files of the programs and modules it runs
# (see velmorix_target_files); DEPENDS builds other targets it needs first; PROPERTIES go to every test.
# DESKTOP, for a program whose tests need the foreground window, the keyboard focus, the pointer or the
# order of windows: under Wine its tests run one at a time on a desktop of their own, where no window of
# another test can take any of these (`wine-run --desktop`).
function(velmorix_test)
    cmake_parse_arguments(T "NATIVE;WINDOWS;DESKTOP" "NAME"
                          "SOURCES;LIBS;DEFINITIONS;TARGET_FILES;DEPENDS;PROPERTIES" ${ARGN})
    if((T_NATIVE AND WIN32) OR (T_WINDOWS AND NOT WIN32))
        return()
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${T_NAME} PRIVATE ${T_DEFINITIONS})
    velmorix_target_files(${T_NAME} ${T_TARGET_FILES})
    if(T_DEPENDS)
        add_dependencies(${T_NAME} ${T_DEPENDS})
    endif()
    if(T_DESKTOP AND WIN32)
        set_target_properties(${T_NAME} PROPERTIES
                              CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run;--desktop")
        list(APPEND T_PROPERTIES RESOURCE_LOCK desktop)
    endif()
    if(T_PROPERTIES)
        set(properties PROPERTIES ${T_PROPERTIES})
    endif()
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ${properties})
endfunction()

# velmorix_fuzz(NAME <name> SOURCES <files...> LIBS <libs...> [SEEDS <folder>] [DICT <file>]
#               [SEED_TOOL <tool> [SEED_TOOL_SOURCES <files...>] [SEED_TOOL_LIBS <libs...>]
#                [SEED_TOOL_ARGS <args...>] [SEED_TOOL_DEPENDS <files...>]]):
# a libFuzzer target in <build>/fuzz, in the fuzzing build alone. The fuzz scripts run it on its corpus in
# <build>/fuzz/corpus/<name> and replay the inputs in <build>/fuzz/seeds/<name>:
# - SEEDS, a source folder of kept inputs (earlier findings among them), is copied there at configure time;
# - SEED_TOOL, a program built from SEED_TOOL_SOURCES and SEED_TOOL_LIBS (or, without sources, a target
#   defined elsewhere), writes seeds there before the target is built: it is run with that folder as its
#   first argument and then SEED_TOOL_ARGS, again whenever the tool or a SEED_TOOL_DEPENDS file changes;
# - DICT, a libFuzzer dictionary, is copied to <build>/fuzz/dicts/<name>.dict, which the scripts pass on.
function(velmorix_fuzz)
    cmake_parse_arguments(F "" "NAME;SEEDS;DICT;SEED_TOOL"
                          "SOURCES;LIBS;SEED_TOOL_SOURCES;SEED_TOOL_LIBS;SEED_TOOL_ARGS;SEED_TOOL_DEPENDS"
                          ${ARGN})
    if(NOT VELMORIX_FUZZING)
        return()
    endif()
    add_executable(${F_NAME} ${F_SOURCES})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(velmorix_fuzz_targets ${F_NAME})

    set(seeds ${CMAKE_BINARY_DIR}/fuzz/seeds/${F_NAME})
    if(F_SEEDS)
        if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${F_SEEDS})
            message(FATAL_ERROR "${F_NAME}: no seed folder ${CMAKE_CURRENT_SOURCE_DIR}/${F_SEEDS}")
        endif()
        # Globbed so that a newly kept input reconfigures the build and reaches the replay.
        file(GLOB kept CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${F_SEEDS}/*)
        if(kept)
            file(COPY ${kept} DESTINATION ${seeds})
        endif()
    endif()
    if(F_DICT)
        configure_file(${F_DICT} ${CMAKE_BINARY_DIR}/fuzz/dicts/${F_NAME}.dict COPYONLY)
    endif()
    if(F_SEED_TOOL)
        if(F_SEED_TOOL_SOURCES)
            add_executable(${F_SEED_TOOL} ${F_SEED_TOOL_SOURCES})
            target_link_libraries(${F_SEED_TOOL} PRIVATE ${F_SEED_TOOL_LIBS})
        elseif(NOT TARGET ${F_SEED_TOOL})
            message(FATAL_ERROR "${F_NAME}: the seed tool ${F_SEED_TOOL} has no sources and is no target")
        endif()
        set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}_seeds.stamp)
        add_custom_command(
            OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
            COMMAND ${F_SEED_TOOL} ${seeds} ${F_SEED_TOOL_ARGS}
            COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
            DEPENDS ${F_SEED_TOOL} ${F_SEED_TOOL_DEPENDS}
            COMMENT "Writing seed inputs for ${F_NAME}")
        add_custom_target(${F_NAME}_seeds ALL DEPENDS ${stamp})
        add_dependencies(${F_NAME} ${F_NAME}_seeds)
    endif()
endfunction()

# velmorix_bench(NAME <name> SOURCES <files...> LIBS <libs...> [WINDOWS] [GOOGLE_BENCHMARK]
#                [TARGET_FILES <MACRO=target>...]): a benchmark, a program run by hand and not a test. It is
# built natively (and measured in a Release build) or, with WINDOWS, in the windows configuration, run under
# Wine. GOOGLE_BENCHMARK links Google Benchmark: generating the build fails when it is not installed.
function(velmorix_bench)
    cmake_parse_arguments(B "WINDOWS;GOOGLE_BENCHMARK" "NAME" "SOURCES;LIBS;TARGET_FILES" ${ARGN})
    if((B_WINDOWS AND NOT WIN32) OR (WIN32 AND NOT B_WINDOWS))
        return()
    endif()
    add_executable(${B_NAME} ${B_SOURCES})
    target_link_libraries(${B_NAME} PRIVATE ${B_LIBS})
    if(B_GOOGLE_BENCHMARK)
        if(NOT TARGET benchmark::benchmark)
            find_package(benchmark QUIET)
        endif()
        if(NOT TARGET benchmark::benchmark)
            message(FATAL_ERROR
                    "${B_NAME} needs Google Benchmark (Debian's libbenchmark-dev): run scripts/setup.sh")
        endif()
        target_link_libraries(${B_NAME} PRIVATE benchmark::benchmark)
    endif()
    velmorix_target_files(${B_NAME} ${B_TARGET_FILES})
endfunction()
