# The render-state and border parameter groups, compiled into the plugin modules that draw with OpenGL.
if(WIN32)
    set(VELMORIX_GL_LIBS opengl32)
else()
    find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
    set(VELMORIX_GL_LIBS OpenGL::GL)
endif()

add_library(velmorix_render_groups STATIC
    gl_labels.cpp
    render_state_table.cpp
    render_state_gizmo.cpp
    border_gizmo.cpp
)
target_link_libraries(velmorix_render_groups PUBLIC velmorix_kit ${VELMORIX_GL_LIBS})
