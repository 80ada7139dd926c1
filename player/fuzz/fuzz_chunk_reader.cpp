// Fuzz target: arbitrary bytes as a document file, walked by the chunk reader as loaders walk it. Checks
// that the reader stays inside the file, keeps chunks inside their parents, honours its sticky codes,
// never overruns a string buffer and always gets to the end.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "player/chunk_reader.h"

namespace {

constexpr int64_t kHeaderBytes = 12;

struct Walk {
    Walk(FileChunkReaderC& r, int64_t size) : reader(r), file_size(size) {}

    FileChunkReaderC& reader;
    int64_t file_size;
    std::vector<int64_t> ends;  // ends of the chunks the walk has open, innermost last
    int64_t opened = 0;
    // Exactly sized heap buffers, so any overrun is caught by the address sanitizer.
    std::unique_ptr<char[]> text{new char[ChunkReaderC::kMaxString + 1]};
    std::unique_ptr<char[]> long_text{new char[1025]};
    std::unique_ptr<unsigned char[]> block{new unsigned char[1 << 16]};

    void check_inside() const
    {
        FUZZ_CHECK(reader.get_position() >= 0);
        FUZZ_CHECK(reader.get_position() <= file_size);
        FUZZ_CHECK(reader.get_file_size() == file_size);
    }

    // Runs one reader call; with a sticky state the call must give that state back.
    template <typename Call>
    int checked(Call call)
    {
        const int sticky = reader.get_state();
        const int code = call();
        if (sticky != kChunkOk) FUZZ_CHECK(code == sticky);
        FUZZ_CHECK(code == kChunkOk || code == kChunkEnd || code == kChunkEndOfFile ||
                   code == kChunkNothingOpen || code == kChunkReadError);
        check_inside();
        return code;
    }

    // What a loader does with one open chunk; the stored id and version steer it.
    int visit(uint32_t id, uint32_t version)
    {
        const uint32_t steer = id ^ (version * 0x9E3779B1u);
        static const int kWidths[] = {1, 2, 4, 8};
        for (uint32_t i = 0; i < (steer & 7u); ++i) {
            const int code =
                checked([&] { return reader.read(block.get(), kWidths[(steer >> (3 + i)) & 3u]); });
            if (code != kChunkOk) return code;
        }
        if (steer & 0x100u) {
            const int code = checked([&] { return reader.read_string(text.get()); });
            if (code != kChunkOk) return code;
            FUZZ_CHECK(std::strlen(text.get()) <= size_t(ChunkReaderC::kMaxString));
        }
        if (steer & 0x200u) {
            const int code = checked([&] { return reader.read_string_bounded(long_text.get(), 1025); });
            if (code != kChunkOk) return code;
            FUZZ_CHECK(std::strlen(long_text.get()) <= 1024);
        }
        if (steer & 0x400u) {
            // Reading on past the chunk's end is allowed; closing must still come back to it.
            const int bytes = int((reader.get_chunk_size() + 8) & 0xFFFFu);
            const int code = checked([&] { return reader.read(block.get(), bytes); });
            if (code != kChunkOk) return code;
        }
        return (steer & 0x800u) ? kChunkOk : level();
    }

    // The loading loop over one level, with every promise of the reader checked on the way.
    int level()
    {
        for (;;) {
            const int depth = reader.get_depth();
            const int64_t start = reader.get_position();
            const int code = checked([&] { return reader.open_chunk(); });
            if (code != kChunkOk) {
                FUZZ_CHECK(reader.get_depth() == depth);
                return code == kChunkEnd ? kChunkOk : code;
            }
            // A chunk takes at least its header, so the walk moves on and ends.
            FUZZ_CHECK(reader.get_position() == start + kHeaderBytes);
            FUZZ_CHECK(++opened <= file_size / kHeaderBytes);
            FUZZ_CHECK(reader.get_depth() == depth + 1);
            const int64_t end = reader.get_position() + int64_t(reader.get_chunk_size());
            FUZZ_CHECK(end <= file_size);
            FUZZ_CHECK(ends.empty() || end <= ends.back());
            ends.push_back(end);

            const uint32_t id = reader.get_chunk_id();
            const uint32_t version = reader.get_chunk_version();
            const int result = visit(id, version);
            const bool pop = ((id + version) & 0x1000u) != 0;
            const int closed = checked([&] { return pop ? reader.pop_chunk() : reader.close_chunk(); });
            if (closed == kChunkOk) {
                FUZZ_CHECK(reader.get_position() == end);
                FUZZ_CHECK(reader.get_depth() == depth);
                ends.pop_back();
            } else {
                // Only a sticky state refuses to close; what is open then stays open.
                FUZZ_CHECK(closed == reader.get_state());
                FUZZ_CHECK(reader.get_depth() >= depth + 1);
            }
            if (!chunk_ok(result)) return result;
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = fuzz_scratch_path("fuzz_chunk_reader");
    if (!write_fuzz_file(path, data, size)) return 0;

    FileChunkReaderC reader(nullptr);
    const int opened = reader.open(path.c_str(), kDocumentSignature, kDocumentSignatureLength);
    const bool signed_file = size >= size_t(kDocumentSignatureLength) &&
                             std::memcmp(data, kDocumentSignature, kDocumentSignatureLength) == 0;
    FUZZ_CHECK(opened == (signed_file ? kChunkOk : kChunkBadSignature));
    if (opened != kChunkOk) return 0;
    FUZZ_CHECK(reader.get_position() == kDocumentSignatureLength);

    Walk walk(reader, int64_t(size));
    walk.check_inside();
    const int code = walk.level();
    // At the top level only the end of the data ends the walk well.
    if (code == kChunkOk) FUZZ_CHECK(reader.get_state() == kChunkEnd);
    // After the end, the reader stays at the end.
    if (reader.get_state() != kChunkOk) FUZZ_CHECK(reader.open_chunk() == reader.get_state());
    return 0;
}
