// The stepped clock's variable set for the sound layer's tests, in the process environment it reads.
#include <windows.h>

#include "sound/tests/sound_files.h"

void set_clock_step(const char* value) { SetEnvironmentVariableA("VELMORIX_CLOCK_STEP", value); }
