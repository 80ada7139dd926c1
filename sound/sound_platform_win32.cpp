// The system side on Windows: device presence through winmm, the process environment block.
#include <windows.h>
#include <mmsystem.h>

#include "sound/sound_platform.h"

bool wave_output_present(uint32_t rate)
{
    if (waveOutGetNumDevs() == 0) return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = rate * 4;
    return waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY) == MMSYSERR_NOERROR;
}

bool read_environment(const char* name, char* out, size_t size)
{
    // The process block, not the C runtime's copy, which this DLL's own runtime took at load time.
    const DWORD length = GetEnvironmentVariableA(name, out, static_cast<DWORD>(size));
    return length > 0 && length < size;
}
