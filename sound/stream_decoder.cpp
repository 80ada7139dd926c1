// Opening a music file: the first bytes choose the decoder, whatever the file's name says.
#include "sound/stream_decoder.h"

#include <cstring>

namespace {

// "ID3", a major version and revision below 0xFF, flags, and a size of four 7-bit bytes.
bool id3v2_header(const uint8_t* b, size_t size)
{
    return size >= 10 && std::memcmp(b, "ID3", 3) == 0 && b[3] != 0xFF && b[4] != 0xFF &&
           ((b[6] | b[7] | b[8] | b[9]) & 0x80) == 0;
}

// Eleven sync bits, then no reserved version, layer II or III, a bit rate index other than the bad
// one, and no reserved sample rate.
bool mpeg_audio_header(const uint8_t* b, size_t size)
{
    if (size < 4 || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return false;
    const int version = (b[1] >> 3) & 3, layer = (b[1] >> 1) & 3;
    return version != 1 && (layer == 1 || layer == 2) && (b[2] >> 4) != 15 && ((b[2] >> 2) & 3) != 3;
}

}  // namespace

bool starts_like_mp3(const uint8_t* bytes, size_t size)
{
    return id3v2_header(bytes, size) || mpeg_audio_header(bytes, size);
}

std::unique_ptr<StreamDecoderI> open_stream_decoder(const char* path, DecoderCode& code)
{
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) {
        code = DecoderCode::not_found;
        return nullptr;
    }
    uint8_t magic[10] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, file);
    std::rewind(file);
    if (got >= 4 && std::memcmp(magic, "OggS", 4) == 0) return open_ogg_decoder(file, code);
    if (starts_like_mp3(magic, got)) return open_mp3_decoder(file, code);
    // Anything else goes to the WAVE reader, which tells a foreign file from a damaged WAVE one.
    return open_wav_decoder(file, code);
}
