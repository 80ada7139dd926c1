// The scene module's one random generator: every stream node takes its seed from it when made, and
// re-seeds it with that seed before each draw, so its flare pattern is the same in every frame.
#pragma once

#include <cstdint>

// state = state × 214013 + 2531011 (mod 2^32); gives (state >> 16) AND 0x7FFF, 0 to 32767. The state is 1
// when the module is loaded.
int stream_random_next();
// Sets the state.
void stream_random_seed(uint32_t state);
