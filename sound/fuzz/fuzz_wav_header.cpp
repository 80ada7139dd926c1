// libFuzzer target: any bytes through the WAVE header reader and, when it accepts them, the conversion.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/wav_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WavMemoryInputC input(data, size);
    WavInfoC info;
    if (read_wav_header(input, info) != WavCode::ok) return 0;
    // What the reader accepted must lie inside the input.
    const uint64_t bytes = info.frames * info.block_align;
    if (info.data_offset > size || bytes > size - info.data_offset) __builtin_trap();
    const size_t frames = info.frames < 4096 ? static_cast<size_t>(info.frames) : 4096;
    std::vector<int16_t> out(frames * static_cast<size_t>(info.channels));
    wav_to_pcm16(info, data + info.data_offset, frames, out.data());
    return 0;
}
