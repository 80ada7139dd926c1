// Opening a music file: the first bytes choose the decoder, whatever the file's name says.
#include "sound/stream_decoder.h"

#include <cstring>

std::unique_ptr<StreamDecoderI> open_stream_decoder(const char* path, DecoderCode& code)
{
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) {
        code = DecoderCode::not_found;
        return nullptr;
    }
    char magic[4] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, file);
    std::rewind(file);
    if (got == sizeof magic && std::memcmp(magic, "OggS", 4) == 0) return open_ogg_decoder(file, code);
    // Anything else goes to the WAVE reader, which tells a foreign file from a damaged WAVE one.
    return open_wav_decoder(file, code);
}
