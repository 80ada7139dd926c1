// The module's random generator state and its step.
#include "plugins/orv/scene/stream_random.h"

namespace {
uint32_t g_state = 1;
}

int stream_random_next()
{
    g_state = g_state * 214013u + 2531011u;
    return int((g_state >> 16) & 0x7FFF);
}

void stream_random_seed(uint32_t state) { g_state = state; }
