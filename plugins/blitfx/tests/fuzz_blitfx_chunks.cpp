// Fuzz target: arbitrary bytes as the content of the chunk a layer opens for a pixel copy effect, loaded
// through the real reader. What loaded is then evaluated at a few times, hit-tested and saved; whatever
// loaded well must load again from what it saved. The sanitizers catch overruns and undefined conversions.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/tests/param_test_support.h"
#include "player/chunk_reader.h"
#include "plugins/blitfx/pixel_copy_effect.h"

namespace {

const std::string& scratch_path()
{
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder && *folder ? folder : "/tmp") + "/fuzz_blitfx_chunks_" +
               std::to_string(long(getpid())) + ".dat";
    }();
    return path;
}

void remove_scratch() { std::remove(scratch_path().c_str()); }

// Loads the effect from `body`, the content of one top-level chunk.
int load_from(PixelCopyEffectC* effect, const unsigned char* body, size_t size)
{
    param_test::Bytes file;
    file.data.assign(param_test::kSignature, param_test::kSignature + param_test::kSignatureLength);
    file.u32(0x2000).u32(1).u32(uint32_t(12 + size));
    file.data.insert(file.data.end(), body, body + size);
    std::FILE* out = std::fopen(scratch_path().c_str(), "wb");
    if (!out) return -1;
    const bool written = std::fwrite(file.data.data(), 1, file.data.size(), out) == file.data.size();
    std::fclose(out);
    if (!written) return -1;
    ChunkReaderC reader(nullptr);
    if (reader.open(scratch_path().c_str(), param_test::kSignature, param_test::kSignatureLength) != kChunkOk)
        return -1;
    if (reader.open_chunk() != kChunkOk) return -1;
    return effect->load(&reader);
}

void exercise(PixelCopyEffectC* effect)
{
    for (int time : {0, 1, 100, -5000, 1 << 30}) {
        effect->eval_state(time, nullptr);
        const Box2C box = effect->get_bbox();
        effect->hit_test(&box.corner[0]);
        (void)effect->get_copy_type();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    static const bool registered = (std::atexit(remove_scratch), true);
    (void)registered;
    PixelCopyEffectC effect;
    const int result = load_from(&effect, data, size);
    exercise(&effect);
    if (result == 0 || result == 1) {
        const std::vector<unsigned char> saved = param_test::save_body(&effect);
        PixelCopyEffectC again;
        const int reload = load_from(&again, saved.data(), saved.size());
        if (reload != 0 && reload != 1) {
            std::fprintf(stderr, "what loaded well did not load again from its own save: %d\n", reload);
            std::abort();
        }
        exercise(&again);
    }
    return 0;
}
