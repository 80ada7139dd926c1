# Layout dialogs. The builder (grammar, template bytes, value rules) is platform-free and builds in both
# configurations; the runtime that shows the dialogs is Windows code on top of it.
add_library(velmorix_layout_builder STATIC
    layout_grammar.cpp
    layout_template.cpp
    layout_values.cpp
)
set_target_properties(velmorix_layout_builder PROPERTIES POSITION_INDEPENDENT_CODE ON)

velmorix_test(NAME layout_builder_tests
    SOURCES tests/layout_builder_test.cpp tests/layout_values_test.cpp tests/dialog_template_decoder.cpp
    LIBS velmorix_layout_builder)

# Seeds: the reload question and a layout that uses every letter, group and cell form.
velmorix_fuzz(NAME fuzz_layout_grammar
    SOURCES fuzz/fuzz_layout_grammar.cpp
    LIBS velmorix_layout_builder
    SEEDS fuzz/seeds/fuzz_layout_grammar)

if(WIN32)
    add_library(velmorix_layout_dialog STATIC layout_dialog_win32.cpp)
    target_link_libraries(velmorix_layout_dialog PUBLIC velmorix_layout_builder comctl32 comdlg32 gdi32 user32)

    # The tests move the keyboard focus, post keys to it and rest the pointer on a control for its tooltip,
    # which shows only while the dialog is the active window under the pointer.
    velmorix_test(NAME layout_dialog_tests DESKTOP
        SOURCES tests/layout_dialog_test.cpp tests/dialog_driver_win32.cpp
        LIBS velmorix_layout_dialog)
endif()
