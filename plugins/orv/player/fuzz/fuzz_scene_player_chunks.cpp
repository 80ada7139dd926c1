// Fuzz target: arbitrary bytes as the content of the chunk a layer opens for a scene player effect, loaded
// through the real reader. What loaded is evaluated at a few times (the first one re-sends the scene, which
// no patch has set) and hit-tested; whatever loaded well must load again from what it saved.
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "kit/tests/param_test_support.h"
#include "kit/time_base.h"
#include "host/player_objects.h"
#include "kit/contracts/chunk_reader.h"
#include "plugins/orv/player/scene_player_effect.h"

namespace {

const std::string& scratch_path() { return fuzz_scratch_path("fuzz_scene_player_chunks"); }

int load_from(ScenePlayerEffectC* effect, const unsigned char* body, size_t size)
{
    if (!write_fuzz_document(scratch_path(), 0x2000, body, size)) return -1;
    const std::unique_ptr<ChunkReaderC> reader = make_chunk_file_reader();
    if (reader->open(scratch_path().c_str(), kDocumentSignature, kDocumentSignatureLength) != kChunkOk)
        return -1;
    if (reader->open_chunk() != kChunkOk) return -1;
    return effect->load(reader.get());
}

void exercise(ScenePlayerEffectC* effect)
{
    TimeBaseC base(120, 4, 2);
    for (int time : {0, 1, 100, -5000, 1 << 30}) {
        effect->eval_state(time, &base);
        const Box2C box = effect->get_bbox();
        effect->hit_test(&box.corner[0]);
        (void)effect->get_scene_tick();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    ScenePlayerEffectC effect;
    const int result = load_from(&effect, data, size);
    exercise(&effect);
    if (result == 0 || result == 1) {
        const std::vector<unsigned char> saved = param_test::save_body(&effect);
        ScenePlayerEffectC again;
        const int reload = load_from(&again, saved.data(), saved.size());
        FUZZ_CHECK(reload == 0 || reload == 1);
        exercise(&again);
    }
    return 0;
}
