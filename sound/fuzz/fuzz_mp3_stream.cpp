// libFuzzer target: any bytes as a music file through the decoder choice and, when they open as MP3, the
// MP3 decoder over libmpg123 to the end; the same bytes behind an ID3v2 tag must decode the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "sound/stream_decoder.h"
#include "sound/tests/id3_tags.h"

namespace {

// More than any input of the fuzzer's size decodes to (a frame of a few bytes gives 1152 frames).
constexpr uint64_t kMaxFrames = uint64_t{1} << 24;

bool write_file(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

// Opens the bytes as a music file; on success the decoded samples, read to the end in odd-sized chunks.
bool decode(const uint8_t* data, size_t size, std::vector<int16_t>& samples, bool& mp3)
{
    const std::string& path = fuzz_scratch_path("fuzz_mp3_stream");
    FUZZ_CHECK(write_file(path, data, size));
    mp3 = starts_like_mp3(data, size);
    DecoderCode code = DecoderCode::ok;
    std::unique_ptr<StreamDecoderI> decoder = open_stream_decoder(path.c_str(), code);
    if (!decoder) {
        FUZZ_CHECK(code != DecoderCode::ok);
        return false;
    }
    FUZZ_CHECK(decoder->channels() == 1 || decoder->channels() == 2);
    FUZZ_CHECK(decoder->rate() > 0);
    FUZZ_CHECK(decoder->frames() <= kMaxFrames);
    const size_t channels = static_cast<size_t>(decoder->channels());
    std::vector<int16_t> buffer(1153 * channels);
    uint64_t total = 0;
    while (size_t got = decoder->read(buffer.data(), 1153)) {
        FUZZ_CHECK(got <= 1153);
        total += got;
        FUZZ_CHECK(total <= decoder->frames());
        samples.insert(samples.end(), buffer.begin(), buffer.begin() + static_cast<long>(got * channels));
    }
    // Seeking anywhere, past the end too, neither fails nor reads beyond the length.
    for (uint64_t at : {decoder->frames() / 2, decoder->frames(), decoder->frames() + 99}) {
        FUZZ_CHECK(decoder->seek(at));
        const size_t got = decoder->read(buffer.data(), 1153);
        FUZZ_CHECK(got <= decoder->frames() - (at < decoder->frames() ? at : decoder->frames()));
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<int16_t> bare;
    bool mp3 = false;
    if (!decode(data, size, bare, mp3) || !mp3) return 0;
    // A tag of the input's own would stand beside the new one: the property is for input without one. No
    // ID3v1 tag is added: its bytes would complete a last frame that the input leaves short.
    if (size >= 3 && std::memcmp(data, "ID3", 3) == 0) return 0;
    const std::vector<uint8_t> tagged = with_id3_tags(std::vector<uint8_t>(data, data + size), 64, false);
    std::vector<int16_t> again;
    bool tagged_mp3 = false;
    FUZZ_CHECK(decode(tagged.data(), tagged.size(), again, tagged_mp3));
    FUZZ_CHECK(again == bare);
    return 0;
}
