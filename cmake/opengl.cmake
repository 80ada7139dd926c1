# OpenGL, chosen here once for every configuration: velmorix_opengl for the code that draws, with the
# lookup of extension entry points (opengl32's wglGetProcAddress on Windows, EGL's eglGetProcAddress
# natively), and velmorix_opengl_context for the programs that make a context of their own (the driver's
# window, the tests' offscreen context: a WGL window on Windows, an EGL pbuffer natively).
add_library(velmorix_opengl INTERFACE)
add_library(velmorix_opengl_context INTERFACE)
if(WIN32)
    target_link_libraries(velmorix_opengl INTERFACE opengl32)
    target_link_libraries(velmorix_opengl_context INTERFACE velmorix_opengl gdi32 user32)
else()
    find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
    target_link_libraries(velmorix_opengl INTERFACE OpenGL::GL OpenGL::EGL)
    target_link_libraries(velmorix_opengl_context INTERFACE velmorix_opengl)
endif()
