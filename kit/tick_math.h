// Tick arithmetic that wraps in 32 bits, as the stored times do, instead of overflowing.
#pragma once

#include <cstdint>

inline int wrap_add(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int wrap_sub(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
