// What the cross-module probe module answers and writes, known to the module and to its test.
#pragma once

#include <cstdint>

// The probe's class id.
constexpr uint32_t kAbiProbeWordA = 0x7E57AB10;
constexpr uint32_t kAbiProbeWordB = 1;

// The chunk the probe object saves and loads: a 32-bit value, then a string.
constexpr uint32_t kAbiProbeChunk = 0x1000;
constexpr uint32_t kAbiProbeVersion = 1;
