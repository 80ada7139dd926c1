// Fuzz target: arbitrary bytes as the content of the chunk a document opens for a PNG image, loaded
// through the real reader (the name, the settings record and the stored bytes with their count, then
// the decode). Whatever loaded well must load again from its own save and describe itself the same way.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/chunk_memory_writer.h"
#include "host/player_objects.h"
#include "kit/contracts/chunk_reader.h"
#include "plugins/png/png_import.h"
#include "plugins/png/png_loader_state.h"

namespace {

// Images past this many pixels would only measure how fast malloc refuses them.
constexpr uint64_t kMaxPixels = uint64_t(4) << 20;

// True when some IHDR in the input (libpng takes only a literal one) names a larger image.
bool names_huge_image(const unsigned char* data, size_t size)
{
    auto word = [&](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
               data[at + 3];
    };
    for (size_t at = 0; at + 12 <= size; ++at)
        if (std::memcmp(data + at, "IHDR", 4) == 0 && uint64_t(word(at + 4)) * word(at + 8) > kMaxPixels)
            return true;
    return false;
}

const std::string& scratch_path() { return fuzz_scratch_path("fuzz_png_chunks"); }

int load_from(PNGImportC* image, const unsigned char* body, size_t size)
{
    if (!write_fuzz_document(scratch_path(), 0x3000, body, size)) return -1;
    const std::unique_ptr<ChunkReaderC> reader = make_chunk_file_reader();
    if (reader->open(scratch_path().c_str(), kDocumentSignature, kDocumentSignatureLength) != kChunkOk)
        return -1;
    if (reader->open_chunk() != kChunkOk) return -1;
    return image->load(reader.get());
}

std::vector<unsigned char> saved_body(PNGImportC* image)
{
    ChunkMemoryWriterC writer;
    writer.open(nullptr, kDocumentSignature, kDocumentSignatureLength);
    image->save(&writer);
    writer.close();
    const size_t head = kDocumentSignatureLength;
    return std::vector<unsigned char>(writer.bytes().begin() + long(head), writer.bytes().end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    // Stored counts and image sizes are the input's: keep the decode's blocks small.
    if (size > (1 << 20) || names_huge_image(data, size)) return 0;
    png_loader_state().max_texture_size = 256;
    PNGImportC image;
    const int result = load_from(&image, data, size);
    const std::string info = image.get_info();
    if (result == 0 || result == 1) {
        FUZZ_CHECK(image.is_loaded());
        const std::vector<unsigned char> saved = saved_body(&image);
        PNGImportC again;
        const int reload = load_from(&again, saved.data(), saved.size());
        FUZZ_CHECK(reload == 0 || reload == 1);
        FUZZ_CHECK(info == again.get_info());
    } else {
        FUZZ_CHECK(!image.is_loaded());
    }
    return 0;
}
