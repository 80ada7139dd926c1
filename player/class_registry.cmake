# The class registry: plugin module loading and lookup of classes by id, with its tests. The Windows
# tests load probe modules built here into registry_modules/ of this build folder.
add_library(velmorix_class_registry STATIC
    class_registry.cpp
    plugin_platform_${VELMORIX_PLATFORM}.cpp
)
target_link_libraries(velmorix_class_registry PUBLIC velmorix_kit)
if(NOT WIN32)
    target_link_libraries(velmorix_class_registry PUBLIC ${CMAKE_DL_LIBS})
endif()

# Trace capture and the scratch folder, for the registry's tests in both configurations.
add_library(velmorix_registry_test_support STATIC tests/registry_test_support.cpp)
target_link_libraries(velmorix_registry_test_support PUBLIC velmorix_kit GTest::gtest)

velmorix_test(NAME class_registry_tests
    SOURCES tests/class_registry_test.cpp
    LIBS velmorix_registry_test_support velmorix_class_registry)

if(WIN32)
    set(VELMORIX_PROBE_MODULE_DIR ${CMAKE_CURRENT_BINARY_DIR}/registry_modules)

    # velmorix_probe_module(<name> <source> <definitions...>): a test module in registry_modules/.
    function(velmorix_probe_module NAME SOURCE)
        velmorix_module(NAME ${NAME} SOURCES tests/modules/${SOURCE} LIBS velmorix_kit DEFINITIONS ${ARGN}
                        FOLDER ${VELMORIX_PROBE_MODULE_DIR})
        set_property(GLOBAL APPEND PROPERTY VELMORIX_PROBE_MODULES ${NAME})
    endfunction()

    velmorix_probe_module(probe_pair probe_pair_module.cpp)
    velmorix_probe_module(probe_v1_6 probe_variant_module.cpp PROBE_API_VERSION=0x10006)
    velmorix_probe_module(probe_empty probe_variant_module.cpp PROBE_CLASS_COUNT=0)
    velmorix_probe_module(probe_gap probe_variant_module.cpp PROBE_CLASS_COUNT=3 PROBE_NULL_INDEX=1
                          PROBE_TAG="Gap")
    velmorix_probe_module(probe_negative probe_variant_module.cpp PROBE_CLASS_COUNT=-1)
    velmorix_probe_module(probe_no_count probe_variant_module.cpp PROBE_OMIT_COUNT)
    velmorix_probe_module(probe_no_version probe_variant_module.cpp PROBE_OMIT_VERSION)
    velmorix_probe_module(probe_no_name probe_variant_module.cpp PROBE_OMIT_NAME)
    velmorix_probe_module(probe_no_classdesc probe_variant_module.cpp PROBE_OMIT_CLASSDESC)
    # Several entry points missing: the first one resolved is the one traced.
    velmorix_probe_module(probe_no_exports probe_variant_module.cpp
                          PROBE_OMIT_COUNT PROBE_OMIT_VERSION PROBE_OMIT_NAME PROBE_OMIT_CLASSDESC)
    velmorix_probe_module(probe_only_count probe_variant_module.cpp
                          PROBE_OMIT_VERSION PROBE_OMIT_NAME PROBE_OMIT_CLASSDESC)
    velmorix_probe_module(probe_no_name_classdesc probe_variant_module.cpp PROBE_OMIT_NAME PROBE_OMIT_CLASSDESC)
    # The plain version export says 1.6, the decorated one 6.
    velmorix_probe_module(probe_decorated probe_variant_module.cpp PROBE_API_VERSION=0x10006
                          PROBE_DECORATED_VERSION=6 PROBE_TAG="Decorated")
    target_sources(probe_decorated PRIVATE tests/modules/probe_decorated.def)
    get_property(probe_modules GLOBAL PROPERTY VELMORIX_PROBE_MODULES)

    velmorix_test(NAME plugin_loading_tests
        SOURCES tests/plugin_loading_test.cpp
        LIBS velmorix_registry_test_support velmorix_class_registry
        DEPENDS ${probe_modules})

    # The traces through the real debugger output, read from Wine's debug channel.
    add_executable(registry_trace_probe tests/registry_trace_probe.cpp)
    target_link_libraries(registry_trace_probe PRIVATE velmorix_class_registry)
    add_dependencies(registry_trace_probe ${probe_modules})
    add_test(NAME RegistryTraces.ReachTheDebuggerOutput
             COMMAND registry_trace_probe registry_modules
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(RegistryTraces.ReachTheDebuggerOutput PROPERTIES
        ENVIRONMENT "WINEDEBUG=-all,+debugstr"
        PASS_REGULAR_EXPRESSION
        "OutputDebugStringA \"Loading plugin probe_pair\\.kvl\\.\\.\\.\\\\n\"\n[^\n]*OutputDebugStringA \"API version: 0\\.6\\\\n\"\n[^\n]*OutputDebugStringA \"2 classes\\\\n\"\n[^\n]*OutputDebugStringA \" \\* Probe Alpha\\\\n\"")
endif()
