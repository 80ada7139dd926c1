// Tick arithmetic in 32 bits: sums that wrap, as the stored times do, and a computed value truncated into
// the int range.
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

// A double truncated toward zero; NaN gives 0 and a value beyond the int range its nearest end, so no
// stored or computed value makes the conversion undefined. Every float converts exactly, and no float lies
// between 2147483647 and 2147483648, so a float argument saturates exactly where a float compare with 2^31
// would. A caller that rounds another way (floor) does so before the call.
inline int truncate_to_int(double value)
{
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int>(value);
}
