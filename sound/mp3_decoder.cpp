// The MP3 decoder: libmpg123 over a C file, MPEG 1, 2 and 2.5 audio, gapless, as signed 16-bit frames.

// Set-up builds libmpg123 for MinGW with 64-bit file offsets: its reader callbacks take such offsets,
// under the names that mpg123.h gives with this setting (the 32-bit ones would truncate them).
#if defined(_WIN32) && !defined(_FILE_OFFSET_BITS)
#define _FILE_OFFSET_BITS 64
#endif

#include <mpg123.h>

#include "sound/decoder_open.h"
#include "sound/file_io.h"
#include "sound/stream_decoder.h"

namespace {

mpg123_ssize_t file_read(void* file, void* out, size_t bytes)
{
    std::FILE* f = static_cast<std::FILE*>(file);
    const size_t got = std::fread(out, 1, bytes, f);
    return got == 0 && std::ferror(f) ? -1 : static_cast<mpg123_ssize_t>(got);
}

off_t file_lseek(void* file, off_t offset, int whence)
{
    std::FILE* f = static_cast<std::FILE*>(file);
    if (!file_seek_from(f, offset, whence)) return -1;
    const int64_t at = file_tell(f);
    return static_cast<off_t>(at);
}

// Decoding errors in a row that end the stream; libmpg123 resyncs after each.
constexpr int kMaxErrors = 16;
// Reads that gave nothing without an end or an error, in a row, that end the stream.
constexpr int kMaxEmptyReads = 16;

class Mp3DecoderC : public StreamDecoderI {
public:
    explicit Mp3DecoderC(std::FILE* file) : file_(file) {}
    ~Mp3DecoderC() override
    {
        if (handle_) {
            mpg123_close(handle_);
            mpg123_delete(handle_);
        }
        std::fclose(file_);
    }

    // Opens the stream and measures it; one code for what went wrong.
    DecoderCode open()
    {
        int error = MPG123_OK;
        handle_ = mpg123_new(nullptr, &error);
        if (!handle_) return error == MPG123_OUT_OF_MEM ? DecoderCode::memory : DecoderCode::bad;
        // No Frankenstein streams: a header that changes the format, or a frame after the count the Info
        // frame announced, ends the stream rather than switching format or playing what was glued on.
        // ID3v2 tags are skipped by their size, unread: nothing here shows their text.
        const long add = MPG123_QUIET | MPG123_GAPLESS | MPG123_NO_FRANKENSTEIN | MPG123_SKIP_ID3V2;
        if (mpg123_param(handle_, MPG123_ADD_FLAGS, add, 0) != MPG123_OK ||
            mpg123_param(handle_, MPG123_REMOVE_FLAGS, MPG123_AUTO_RESAMPLE | MPG123_FUZZY, 0) != MPG123_OK)
            return DecoderCode::bad;
        // 16-bit samples at the file's own rate and channel count: every rate is allowed, so nothing is
        // resampled or mixed.
        mpg123_format_none(handle_);
        const long* rates = nullptr;
        size_t rate_count = 0;
        mpg123_rates(&rates, &rate_count);
        for (size_t i = 0; i < rate_count; ++i)
            mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        if (mpg123_replace_reader_handle(handle_, file_read, file_lseek, nullptr) != MPG123_OK ||
            mpg123_open_handle(handle_, file_) != MPG123_OK)
            return DecoderCode::bad;
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK)
            return DecoderCode::unknown_format;
        if (rate <= 0 || (channels != 1 && channels != 2) || encoding != MPG123_ENC_SIGNED_16)
            return DecoderCode::unknown_format;
        // A scan of every frame header gives the exact length and the seek index.
        const off_t announced = mpg123_length(handle_);
        if (mpg123_scan(handle_) != MPG123_OK) return DecoderCode::bad;
        const off_t length = mpg123_length(handle_);
        lead_ = dropped_delay(announced, length);
        if (length <= lead_) return DecoderCode::bad;
        channels_ = channels;
        rate_ = static_cast<uint32_t>(rate);
        frames_ = static_cast<uint64_t>(length - lead_);
        return seek(0) ? DecoderCode::ok : DecoderCode::bad;
    }

    int channels() const override { return channels_; }
    uint32_t rate() const override { return rate_; }
    uint64_t frames() const override { return frames_; }

    bool seek(uint64_t frame) override
    {
        if (frame > frames_) frame = frames_;
        ended_ = false;
        return mpg123_seek(handle_, static_cast<off_t>(frame) + lead_, SEEK_SET) >= 0;
    }

    size_t read(int16_t* out, size_t count) override
    {
        const size_t frame_bytes = 2 * static_cast<size_t>(channels_);
        size_t done = 0;
        int errors = 0, empty = 0;
        while (done < count && !ended_) {
            size_t got = 0;
            const int result =
                mpg123_read(handle_, reinterpret_cast<unsigned char*>(out) + done * frame_bytes,
                            (count - done) * frame_bytes, &got);
            done += got / frame_bytes;
            if (result == MPG123_OK || result == MPG123_NEW_FORMAT) {
                if (result == MPG123_NEW_FORMAT && !same_format()) ended_ = true;
                empty = got ? 0 : empty + 1;
                if (empty >= kMaxEmptyReads) ended_ = true;
                errors = 0;
            } else if (result == MPG123_DONE || ++errors >= kMaxErrors) {
                ended_ = true;
            }
        }
        return done;
    }

private:
    // A file cut short no longer ends where its LAME header says, and libmpg123 then drops the header's
    // whole trim (the scan gives the untrimmed length): the delay at the start, the encoder's and the
    // decoder's, is then skipped here, so the music still starts at 0 and positions stay its own.
    off_t dropped_delay(off_t announced, off_t length)
    {
        long encoder = -1, decoder = -1;
        double unused = 0;
        if (mpg123_getstate(handle_, MPG123_ENC_DELAY, &encoder, &unused) != MPG123_OK || encoder < 0 ||
            mpg123_getstate(handle_, MPG123_DEC_DELAY, &decoder, &unused) != MPG123_OK || decoder < 0)
            return 0;
        const off_t untrimmed = mpg123_framelength(handle_) * mpg123_spf(handle_);
        return length != announced && length == untrimmed ? off_t(encoder + decoder) : 0;
    }

    // Whether the format libmpg123 now announces is the one the stream opened with.
    bool same_format()
    {
        long rate = 0;
        int channels = 0, encoding = 0;
        return mpg123_getformat(handle_, &rate, &channels, &encoding) == MPG123_OK &&
               rate == static_cast<long>(rate_) && channels == channels_ && encoding == MPG123_ENC_SIGNED_16;
    }

    std::FILE* file_;
    mpg123_handle* handle_ = nullptr;
    int channels_ = 0;
    uint32_t rate_ = 0;
    uint64_t frames_ = 0;
    off_t lead_ = 0;      // frames of delay skipped at the start where libmpg123 does not
    bool ended_ = false;  // at the end, a format change or too many errors, until the next seek
};

}  // namespace

std::unique_ptr<StreamDecoderI> open_mp3_decoder(std::FILE* file, DecoderCode& code)
{
    return open_owning_decoder<Mp3DecoderC>(file, code);
}
