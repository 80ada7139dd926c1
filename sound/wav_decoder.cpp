// The WAVE PCM decoder: header through the WAVE reader, frames read straight from the data chunk.
#include <new>
#include <vector>

#include "sound/file_io.h"
#include "sound/stream_decoder.h"
#include "sound/wav_format.h"

namespace {

// The WAVE reader's view of a C file.
class FileInputC : public WavInputI {
public:
    // Adapts the open C file to the WAVE header reader; the size is fixed when the decoder opens
    // the file, so bytes appended later are out of range.
    FileInputC(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
    uint64_t size() const override { return size_; }
    bool read_at(uint64_t offset, void* out, size_t size) override
    {
        // Written as size > size_ - offset so that offset + size cannot overflow; offset is known
        // to be at most size_ here.
        if (offset > size_ || size > size_ - offset) return false;
        return file_seek(file_, offset) && std::fread(out, 1, size, file_) == size;
    }

private:
    std::FILE* file_;
    uint64_t size_;
};

// Owns the file and closes it on destruction; frame_ is the index of the next frame read()
// returns.
class WavDecoderC : public StreamDecoderI {
public:
    WavDecoderC(std::FILE* file, const WavInfoC& info) : file_(file), info_(info) {}
    ~WavDecoderC() override { std::fclose(file_); }

    int channels() const override { return info_.channels; }
    uint32_t rate() const override { return info_.rate; }
    uint64_t frames() const override { return info_.frames; }

    bool seek(uint64_t frame) override
    {
        // A seek past the end clamps to the end, so the next read returns 0 frames.
        if (frame > info_.frames) frame = info_.frames;
        if (!file_seek(file_, info_.data_offset + frame * info_.block_align)) return false;
        // frame_ changes only after the file moved, so a failed seek leaves the position as it
        // was.
        frame_ = frame;
        return true;
    }

    size_t read(int16_t* out, size_t count) override
    {
        // Never reads into the next chunk: with 100 frames left and count 256, only 100 are read.
        const uint64_t left = info_.frames - frame_;
        if (count > left) count = static_cast<size_t>(left);
        bytes_.resize(count * info_.block_align);
        // A file cut after opening gives its whole frames and then ends.
        const size_t got = std::fread(bytes_.data(), info_.block_align, count, file_);
        wav_to_pcm16(info_, bytes_.data(), got, out);
        frame_ += got;
        return got;
    }

private:
    std::FILE* file_;
    WavInfoC info_;
    uint64_t frame_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace

// Takes the file in every path: the returned decoder owns it, or it is closed before returning
// null.
std::unique_ptr<StreamDecoderI> open_wav_decoder(std::FILE* file, DecoderCode& code)
{
    // A negative size leaves wav at bad, which maps to DecoderCode::bad.
    const int64_t size = file_size(file);
    WavInfoC info;
    WavCode wav = WavCode::bad;
    if (size >= 0) {
        FileInputC input(file, static_cast<uint64_t>(size));
        wav = read_wav_header(input, info);
    }
    std::unique_ptr<WavDecoderC> decoder;
    if (wav == WavCode::ok) {
        decoder.reset(new (std::nothrow) WavDecoderC(file, info));
        // seek(0) moves the file to the first frame, since reading the header left it elsewhere.
        if (decoder && decoder->seek(0)) {
            code = DecoderCode::ok;
            return decoder;
        }
        code = decoder ? DecoderCode::bad : DecoderCode::memory;
        if (decoder) return nullptr;  // its destructor closed the file
    } else {
        code = wav == WavCode::not_wav || wav == WavCode::unsupported ? DecoderCode::unknown_format
                                                                      : DecoderCode::bad;
    }
    std::fclose(file);
    return nullptr;
}
