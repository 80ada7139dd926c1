// Starts the sound layer as the player does; exits with 0 when FSOUND_GetError's code is the
// expected one given as the argument (0: it started), else with 1.
#include <cstdio>
#include <cstdlib>

#include "sound/fsound.h"

int main(int argc, char** argv)
{
    const int expected = argc > 1 ? std::atoi(argv[1]) : 0;
    FSOUND_SetOutput(FSOUND_OUTPUT_SYSTEM);
    const int code = FSOUND_Init(44100, 32, 0) ? FSOUND_ERR_NONE : FSOUND_GetError();
    FSOUND_Close();
    std::printf("FSOUND_Init: code %d, expected %d\n", code, expected);
    return code == expected ? 0 : 1;
}
