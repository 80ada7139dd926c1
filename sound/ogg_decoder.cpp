// The Ogg Vorbis decoder: libvorbisfile over a C file, every chained link of one format.
#include <vorbis/vorbisfile.h>

#include "sound/decoder_open.h"
#include "sound/file_io.h"
#include "sound/stream_decoder.h"

namespace {

size_t file_read(void* out, size_t size, size_t count, void* file)
{
    return std::fread(out, size, count, static_cast<std::FILE*>(file));
}
int file_seek_cb(void* file, ogg_int64_t offset, int whence)
{
    return file_seek_from(static_cast<std::FILE*>(file), offset, whence) ? 0 : -1;
}
long file_tell_cb(void* file) { return static_cast<long>(file_tell(static_cast<std::FILE*>(file))); }

// The file is closed by the decoder, never by libvorbisfile (which leaves it open when opening fails).
const ov_callbacks kFileCallbacks = {file_read, file_seek_cb, nullptr, file_tell_cb};

// Holes in the data are skipped; this many in a row end the stream.
constexpr int kMaxHoles = 64;

class OggDecoderC : public StreamDecoderI {
public:
    explicit OggDecoderC(std::FILE* file) : file_(file) {}
    ~OggDecoderC() override
    {
        if (open_) ov_clear(&vf_);
        std::fclose(file_);
    }

    // Opens the Vorbis stream; one code for what went wrong.
    DecoderCode open()
    {
        const int result = ov_open_callbacks(file_, &vf_, nullptr, 0, kFileCallbacks);
        if (result == OV_ENOTVORBIS) return DecoderCode::unknown_format;
        if (result == OV_EVERSION) return DecoderCode::version;
        if (result != 0) return DecoderCode::bad;
        open_ = true;
        const ogg_int64_t total = ov_pcm_total(&vf_, -1);
        const vorbis_info* first = ov_info(&vf_, 0);
        if (!ov_seekable(&vf_) || total < 0 || !first) return DecoderCode::bad;
        // A chain whose links change format would need resampling or remixing mid-stream.
        for (long link = 0; link < ov_streams(&vf_); ++link) {
            const vorbis_info* info = ov_info(&vf_, static_cast<int>(link));
            if (!info || info->channels != first->channels || info->rate != first->rate)
                return DecoderCode::unknown_format;
        }
        if (first->channels < 1 || first->channels > 2 || first->rate <= 0)
            return DecoderCode::unknown_format;
        channels_ = first->channels;
        rate_ = static_cast<uint32_t>(first->rate);
        frames_ = static_cast<uint64_t>(total);
        return DecoderCode::ok;
    }

    int channels() const override { return channels_; }
    uint32_t rate() const override { return rate_; }
    uint64_t frames() const override { return frames_; }

    bool seek(uint64_t frame) override
    {
        if (frame > frames_) frame = frames_;
        return ov_pcm_seek(&vf_, static_cast<ogg_int64_t>(frame)) == 0;
    }

    size_t read(int16_t* out, size_t count) override
    {
        const size_t frame_bytes = 2 * static_cast<size_t>(channels_);
        char* bytes = reinterpret_cast<char*>(out);
        size_t done = 0;
        int holes = 0;
        while (done < count) {
            const size_t want = (count - done) * frame_bytes;
            const int ask = want > 0x10000 ? 0x10000 : static_cast<int>(want);
            int link = 0;
            const long got = ov_read(&vf_, bytes + done * frame_bytes, ask, 0, 2, 1, &link);
            if (got == OV_HOLE && ++holes < kMaxHoles) continue;
            if (got <= 0) break;
            holes = 0;
            done += static_cast<size_t>(got) / frame_bytes;
        }
        return done;
    }

private:
    std::FILE* file_;
    OggVorbis_File vf_{};
    bool open_ = false;
    int channels_ = 0;
    uint32_t rate_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace

std::unique_ptr<StreamDecoderI> open_ogg_decoder(std::FILE* file, DecoderCode& code)
{
    return open_owning_decoder<OggDecoderC>(file, code);
}
