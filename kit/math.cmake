# The kit's math value types and the affine decomposition, with their tests.
target_sources(velmorix_kit PRIVATE
    vec3.cpp
    box2.cpp
    affine2.cpp
    affine3.cpp
    quat.cpp
    affine_decomposition.cpp
)

velmorix_test(NAME kit_math_tests
    SOURCES tests/math_types_test.cpp tests/affine_decomposition_test.cpp
    LIBS velmorix_kit)
