# Build settings of both configurations and the helpers every folder uses to add targets.

if(WIN32)
    # Libraries built for MinGW by scripts/setup.sh.
    list(APPEND CMAKE_FIND_ROOT_PATH "${VELMORIX_DEPS}/mingw")
    list(APPEND CMAKE_PREFIX_PATH "${VELMORIX_DEPS}/mingw")
    # Static C and C++ runtimes: nothing extra has to stand next to the programs.
    add_link_options(-static -static-libgcc -static-libstdc++)
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
    # Tests run under Wine with the prefix the scripts create in this build folder.
    set(VELMORIX_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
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
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_custom_target(velmorix_fuzz_targets)
endif()

# velmorix_test(NAME <name> SOURCES <files...> LIBS <libs...> [PROPERTIES <test properties...>]): a
# GoogleTest program, run under Wine in the windows configuration; the properties go to every test.
function(velmorix_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    if(T_PROPERTIES)
        set(properties PROPERTIES ${T_PROPERTIES})
    endif()
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ${properties})
endfunction()

# velmorix_module(<name> <sources...>): a plugin module, a DLL named <name>.kvl.
function(velmorix_module NAME)
    add_library(${NAME} SHARED ${ARGN})
    set_target_properties(${NAME} PROPERTIES PREFIX "" SUFFIX ".kvl")
endfunction()

# velmorix_fuzz(NAME <name> SOURCES <files...> LIBS <libs...> [SEEDS <folder>] [DICT <file>]): a libFuzzer
# target in <build>/fuzz; the test script runs each for a fixed time on the corpus in
# <build>/fuzz/corpus/<name> and replays the inputs in <build>/fuzz/seeds/<name>, which a target's own seed
# step may fill. SEEDS names a source folder of kept inputs (earlier findings among them) copied there at
# configure time. DICT names a libFuzzer dictionary of the input format, copied to
# <build>/fuzz/dicts/<name>.dict, which the test and fuzz scripts pass to the target with -dict.
function(velmorix_fuzz)
    cmake_parse_arguments(F "" "NAME;SEEDS;DICT" "SOURCES;LIBS" ${ARGN})
    if(NOT VELMORIX_FUZZ OR WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        return()
    endif()
    add_executable(${F_NAME} ${F_SOURCES})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(velmorix_fuzz_targets ${F_NAME})
    if(F_SEEDS)
        # Globbed so that a newly kept input reconfigures the build and reaches the replay.
        file(GLOB kept CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${F_SEEDS}/*)
        if(kept)
            file(COPY ${kept} DESTINATION ${CMAKE_BINARY_DIR}/fuzz/seeds/${F_NAME})
        endif()
    endif()
    if(F_DICT)
        # A copy made at configure time, and again whenever the file changes.
        configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${F_DICT} ${CMAKE_BINARY_DIR}/fuzz/dicts/${F_NAME}.dict
                       COPYONLY)
    endif()
endfunction()

# velmorix_fuzz_seeds(TARGET <fuzz target> TOOL <tool target> [ARGS <args...>] [DEPENDS <files...>]): when the
# fuzz target exists, runs the tool (defined by the caller) before it is built, with <build>/fuzz/seeds/<target>
# as its first argument and then ARGS, again whenever the tool or the DEPENDS files change.
function(velmorix_fuzz_seeds)
    cmake_parse_arguments(S "" "TARGET;TOOL" "ARGS;DEPENDS" ${ARGN})
    if(NOT TARGET ${S_TARGET})
        return()
    endif()
    set(folder ${CMAKE_BINARY_DIR}/fuzz/seeds/${S_TARGET})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${S_TARGET}_seeds.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${S_TOOL} ${folder} ${S_ARGS}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${S_TOOL} ${S_DEPENDS}
        COMMENT "Writing seed inputs for ${S_TARGET}")
    add_custom_target(${S_TARGET}_seeds ALL DEPENDS ${stamp})
    add_dependencies(${S_TARGET} ${S_TARGET}_seeds)
endfunction()
