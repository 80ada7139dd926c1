// Music stream decoders: a file opened as WAVE PCM, Ogg Vorbis or MP3, read as signed 16-bit frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

// One open music file; not shared between threads.
class StreamDecoderI {
public:
    virtual ~StreamDecoderI() = default;
    // Samples per frame: 1 or 2.
    virtual int channels() const = 0;
    // Frames per second, > 0.
    virtual uint32_t rate() const = 0;
    // Frames in the whole stream.
    virtual uint64_t frames() const = 0;
    // Moves to a frame (at most frames()); false when the file cannot be read there.
    virtual bool seek(uint64_t frame) = 0;
    // Decodes up to count frames of interleaved samples; fewer only at the end or on a read error.
    virtual size_t read(int16_t* out, size_t count) = 0;
};

// Why a file did not open.
enum class DecoderCode { ok, not_found, unknown_format, bad, version, memory };

// Opens a music file by its contents (RIFF WAVE, Ogg or MP3); null with the reason on failure.
std::unique_ptr<StreamDecoderI> open_stream_decoder(const char* path, DecoderCode& code);

// Whether a file's first bytes begin an MP3 stream: an ID3v2 tag header, or an MPEG audio frame header of
// layer II or III.
bool starts_like_mp3(const uint8_t* bytes, size_t size);

// The Ogg Vorbis decoder over an open file it then owns (closed on failure too).
std::unique_ptr<StreamDecoderI> open_ogg_decoder(std::FILE* file, DecoderCode& code);

// The MP3 decoder over an open file it then owns (closed on failure too).
std::unique_ptr<StreamDecoderI> open_mp3_decoder(std::FILE* file, DecoderCode& code);

// The WAVE decoder over an open file it then owns (closed on failure too).
std::unique_ptr<StreamDecoderI> open_wav_decoder(std::FILE* file, DecoderCode& code);
