// The OpenGL enum values the platform-free mesh code stores for its vertex arrays, named without GL headers.
#pragma once

#include <cstdint>

enum : uint32_t {
    kGlTriangles = 0x0004,
    kGlQuads = 0x0007,
    kGlN3fV3f = 0x2A25,
    kGlC4fN3fV3f = 0x2A26,
    kGlT2fN3fV3f = 0x2A2B,
    kGlT2fC4fN3fV3f = 0x2A2C,
};

// Floats per array vertex of an interleaved format; 0 for any other value.
constexpr int floats_per_array_vertex(uint32_t format)
{
    return format == kGlT2fC4fN3fV3f ? 12
           : format == kGlC4fN3fV3f  ? 10
           : format == kGlT2fN3fV3f  ? 8
           : format == kGlN3fV3f     ? 6
                                     : 0;
}
