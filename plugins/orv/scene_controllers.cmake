# The scene's keyframe controllers (float, 3-component, rotation, morph): a platform-free library built
# in both configurations, its tests and its fuzz target.
add_library(velmorix_orv_controllers STATIC
    float_controller.cpp
    vector3_controller.cpp
    rotation_controller.cpp
    morph_controller.cpp
)
target_link_libraries(velmorix_orv_controllers PUBLIC velmorix_kit)
