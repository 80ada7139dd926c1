// Fuzz target: arbitrary bytes as the content of the chunk a layer opens for a pixel copy effect, loaded
// through the real reader. What loaded is then evaluated at a few times, hit-tested and saved; whatever
// loaded well must load again from what it saved. The sanitizers catch overruns and undefined conversions.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/player_objects.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/tests/param_test_support.h"
#include "plugins/blitfx/pixel_copy_effect.h"

namespace {

const std::string& scratch_path() { return fuzz_scratch_path("fuzz_blitfx_chunks"); }

// Loads the effect from `body`, the content of one top-level chunk.
int load_from(PixelCopyEffectC* effect, const unsigned char* body, size_t size)
{
    if (!write_fuzz_document(scratch_path(), 0x2000, body, size)) return -1;
    const std::unique_ptr<ChunkReaderC> reader = make_chunk_file_reader();
    if (reader->open(scratch_path().c_str(), kDocumentSignature, kDocumentSignatureLength) != kChunkOk)
        return -1;
    if (reader->open_chunk() != kChunkOk) return -1;
    return effect->load(reader.get());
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
    PixelCopyEffectC effect;
    const int result = load_from(&effect, data, size);
    exercise(&effect);
    if (result == 0 || result == 1) {
        const std::vector<unsigned char> saved = param_test::save_body(&effect);
        PixelCopyEffectC again;
        const int reload = load_from(&again, saved.data(), saved.size());
        // What loaded well must load again from its own save.
        FUZZ_CHECK(reload == 0 || reload == 1);
        exercise(&again);
    }
    return 0;
}
