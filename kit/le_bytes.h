// The values of stored little-endian bytes, for every reader of the project's stored formats.
#pragma once

#include <cstdint>
#include <cstring>

// For bytes 0x34, 0x12 the result is 0x1234.
inline uint16_t le_u16(const unsigned char* b) { return uint16_t(b[0] | b[1] << 8); }
inline uint32_t le_u32(const unsigned char* b)
{
    // Each byte is widened to uint32_t before the shift, so the top byte shifts in unsigned
    // arithmetic.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
// The low four bytes are read first.
inline uint64_t le_u64(const unsigned char* b) { return uint64_t(le_u32(b)) | uint64_t(le_u32(b + 4)) << 32; }
inline float le_f32(const unsigned char* b)
{
    const uint32_t bits = le_u32(b);
    float value;
    // The bits are copied into the float, not converted from the integer's value.
    std::memcpy(&value, &bits, 4);
    return value;
}
inline double le_f64(const unsigned char* b)
{
    const uint64_t bits = le_u64(b);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}
