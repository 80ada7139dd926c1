// Plays six seconds of music and prints "wall_ms position_ms" every 50 ms for five seconds; creates
// the file named by its argument once the position has passed 300 ms (the stall test waits for it).
#include <windows.h>

#include <cstdio>
#include <vector>

#include "sound/fsound.h"
#include "sound/wav_writer.h"

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const uint32_t rate = 44100;
    std::vector<int16_t> samples(2 * 6 * rate);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 200) * 100 - 10000);
    const std::vector<uint8_t> wav = make_wav(rate, 2, 16, samples.data(), samples.size() / 2);
    std::FILE* file = std::fopen("stall.wav", "wb");
    if (!file || std::fwrite(wav.data(), 1, wav.size(), file) != wav.size() || std::fclose(file) != 0)
        return 3;

    if (!FSOUND_Init(44100, 32, 0)) return 10 + FSOUND_GetError();
    FSOUND_STREAM* stream = FSOUND_Stream_OpenFile("stall.wav", FSOUND_STREAM_MODE_MUSIC, 0);
    if (!stream || FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, stream) < 0) return 40 + FSOUND_GetError();
    const DWORD start = GetTickCount();
    bool marked = false;
    while (GetTickCount() - start < 5000) {
        const int position = FSOUND_Stream_GetTime(stream);
        std::printf("%lu %d\n", static_cast<unsigned long>(GetTickCount() - start), position);
        std::fflush(stdout);
        if (!marked && position > 300) {
            std::FILE* marker = std::fopen(argv[1], "wb");
            if (marker) std::fclose(marker);
            marked = true;
        }
        Sleep(50);
    }
    FSOUND_Close();
    return 0;
}
