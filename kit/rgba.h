// RgbaC: the kit's RGBA colour of four floats; a plain aggregate without vtable, shared between modules.
#pragma once

#include <cstddef>
#include <type_traits>

class RgbaC {
public:
    RgbaC(float r_value, float g_value, float b_value, float a_value)
        : r(r_value), g(g_value), b(b_value), a(a_value)
    {}
    RgbaC(const RgbaC& other) = default;
    RgbaC& operator=(const RgbaC& other) = default;

    // Each channel from the low eight bits of its argument, scaled by the float nearest to 1/255.
    void set_from_bytes(int r_byte, int g_byte, int b_byte, int a_byte)
    {
        r = static_cast<float>(r_byte & 255) * kByteScale;
        g = static_cast<float>(g_byte & 255) * kByteScale;
        b = static_cast<float>(b_byte & 255) * kByteScale;
        a = static_cast<float>(a_byte & 255) * kByteScale;
    }

    static constexpr float kByteScale = 0.003921569f;

    float r;
    float g;
    float b;
    float a;
};

static_assert(!std::is_polymorphic<RgbaC>::value, "RgbaC has no vtable");
static_assert(std::is_standard_layout<RgbaC>::value && std::is_trivially_copyable<RgbaC>::value,
              "RgbaC is four plain floats");
static_assert(sizeof(RgbaC) == 16 && offsetof(RgbaC, a) == 12, "RgbaC is r, g, b, a with no padding");
