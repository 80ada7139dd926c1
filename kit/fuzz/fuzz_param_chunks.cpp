// Fuzz target: arbitrary bytes as the content of the chunk a group opens for one parameter (or as a group's
// or an effect's base data), loaded through the real reader; the first byte picks the class. Then every
// getter and a keyed set run on what was loaded, and whatever loaded well must save and reload to the
// same bytes (effects aside: their base load answers 0 even when their time span stopped early). The
// sanitizers catch overruns and undefined conversions.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/chunk_memory_writer.h"
#include "host/player_objects.h"
#include "kit/color_param.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/file_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/tests/param_test_support.h"
#include "kit/text_param.h"
#include "kit/vec2_param.h"
#include "kit/vec3_param.h"

namespace {

const std::string& scratch_path() { return fuzz_scratch_path("fuzz_param_chunks"); }

// The classes the first byte picks from.
EditObjectI* make_object(unsigned selector)
{
    switch (selector % 9) {
    case 0:
        return new IntParamC();
    case 1:
        return new FloatParamC();
    case 2:
        return new Vec2ParamC();
    case 3:
        return new Vec3ParamC();
    case 4:
        return new ColorParamC();
    case 5:
        return new TextParamC();
    case 6:
        return new FileParamC();
    case 7:
        return new param_test::ListGroupC();
    default:
        return new param_test::RecordingEffectC();
    }
}

// Loads `object` from `body`, the content of one top-level chunk; the patch count goes to `patches`.
int load_from(EditObjectI* object, const unsigned char* body, size_t size, int* patches)
{
    if (!write_fuzz_document(scratch_path(), 0x2005, body, size)) return -1;
    const std::unique_ptr<ChunkReaderC> reader = make_chunk_file_reader();
    if (reader->open(scratch_path().c_str(), kDocumentSignature, kDocumentSignatureLength) != kChunkOk)
        return -1;
    if (reader->open_chunk() != kChunkOk) return -1;
    const int result = object->load(reader.get());
    *patches = reader->get_patch_count();
    return result;
}

std::vector<unsigned char> save_of(EditObjectI* object)
{
    ChunkMemoryWriterC writer;
    object->save(&writer);
    return writer.bytes();
}

const int kTicks[] = {INT32_MIN, -1000, -1, 0, 1, 50, 100, 1000, 65536, INT32_MAX};

// Every getter of a parameter, then a keyed set at a few ticks.
void exercise_param(ParameterI* param)
{
    float channels[4];
    float min[4];
    float max[4];
    param->get_min_max(min, max);
    param->get_increment();
    for (int tick : kTicks) param->get_value_floats(tick, channels);
    if (IntParamC* labels = dynamic_cast<IntParamC*>(param)) {
        for (int i = 0; i < labels->get_label_count(); ++i) {
            const char* text = labels->get_label_text(i);
            FUZZ_CHECK(text && std::strlen(text) <= 255);
            FUZZ_CHECK(i == 0 || labels->get_label_value(i - 1) < labels->get_label_value(i));
        }
    }
    if (TextParamC* text = dynamic_cast<TextParamC*>(param)) {
        char small[7];
        text->get_text(0, small, sizeof small);
        FUZZ_CHECK(small[sizeof small - 1] == 0);
        FUZZ_CHECK(std::strlen(text->get_text(0, nullptr, 0)) <= 1024);
    }
    param->add_flags(kParamFlagKeyed);
    const float value[4] = {1, -2, 0.5f, 3};
    for (int tick : {0, 100, 50, 100}) param->set_value_floats(tick, value);
    for (int tick : kTicks) param->get_value_floats(tick, channels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const unsigned selector = data[0];
    EditObjectI* object = make_object(selector);
    int patches = 0;
    const int code = load_from(object, data + 1, size - 1, &patches);
    FUZZ_CHECK(code != -1);
    FUZZ_CHECK(patches <= int(size / 12) + 1);
    if (code == kChunkOk && !dynamic_cast<EffectI*>(object)) {
        const std::vector<unsigned char> saved = save_of(object);
        EditObjectI* again = make_object(selector);
        int again_patches = 0;
        FUZZ_CHECK(load_from(again, saved.data(), saved.size(), &again_patches) == kChunkOk);
        FUZZ_CHECK(save_of(again) == saved);
        again->release();
    }
    if (ParameterI* param = dynamic_cast<ParameterI*>(object)) exercise_param(param);
    object->release();
    return 0;
}
