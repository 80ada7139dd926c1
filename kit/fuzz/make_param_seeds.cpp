// Writes seed inputs for fuzz_param_chunks: a class-selector byte, then what our savers store for a few
// parameters of every type, a group and an effect.
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "host/player_objects.h"
#include "kit/color_param.h"
#include "kit/contracts/file_handle.h"
#include "kit/file_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/tests/chunk_bytes.h"
#include "kit/tests/param_test_support.h"
#include "kit/text_param.h"
#include "kit/time_span.h"
#include "kit/vec2_param.h"
#include "kit/vec3_param.h"

namespace {

// One seed of what the object saves behind the byte that selects its class; the object is released.
bool write_seed(const std::string& folder, const std::string& name, unsigned char selector,
                EditObjectI* object)
{
    // The write's result is kept before release, so the object is released whether or not its seed
    // was written.
    const bool written = write_seed_file(folder, name, selector, chunk_test::saved_body(*object));
    object->release();
    return written;
}

// A keyed parameter with three keys.
template <typename Param>
Param* keyed(Param* param)
{
    // Each row holds four floats, whatever the number of components the parameter has; the rows go
    // in as values at times 0, 100 and 200.
    param->add_flags(kParamFlagKeyed);
    const float values[3][4] = {{0, 1, 0.5f, 1}, {4, -2, 0.25f, 0}, {2, 2, 1, 0.5f}};
    for (int i = 0; i < 3; ++i) param->set_value_floats(i * 100, values[i]);
    return param;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder, is accepted; any other count exits with 2, while a
    // failed write exits with 1 at the end.
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    bool ok = true;

    // Value 1 and id 1 with a range of 0 to 3; labels go in for 0, 1 and 3, and 2 stays
    // unlabelled.
    IntParamC* mode = IntParamC::create_new(nullptr, "Mode", 1, 1, kParamStyleLabels, true, 0, 3, 1);
    mode->set_label(0, "Off");
    mode->set_label(1, "On");
    mode->set_label(3, "Blink");
    // write_seed is evaluated before ok, so every later seed is still written after a failure, and
    // ok stays false once any write has failed; the selector bytes run from 0 to 8.
    ok = write_seed(folder, "int_labels", 0, keyed(mode)) && ok;
    ok = write_seed(folder, "float", 1,
                    keyed(FloatParamC::create_new(nullptr, "f", 1, 1, 1, true, -5, 5, 0.1f))) &&
         ok;
    ok = write_seed(
             folder, "vec2", 2,
             keyed(Vec2ParamC::create_new(nullptr, "v", Vec2C(1, 2), 1, 1, true, Vec2C(), Vec2C(), 0.1f))) &&
         ok;
    ok = write_seed(folder, "vec3", 3,
                    keyed(Vec3ParamC::create_new(nullptr, "v", Vec3C(1, 2, 3), 1, kParamStylePosition, true,
                                                 Vec3C(-9, -9, -9), Vec3C(9, 9, 9), 0.1f))) &&
         ok;
    ok = write_seed(folder, "colour", 4,
                    keyed(ColorParamC::create_new(nullptr, "c", RgbaC(1, 0, 0, 1), 1, 16, true))) &&
         ok;
    // The text parameter is stored unkeyed.
    ok = write_seed(folder, "text", 5, TextParamC::create_new(nullptr, "t", "a text value", 1, 1)) && ok;

    // The stub importable and the handle live until main returns, past the scene's save and its
    // release inside write_seed.
    param_test::StubImportableC image(ClassUidC(5, 6), ClassFamilyC(kFamilyImageImportable));
    const std::unique_ptr<FileHandleC> handle = make_file_handle();
    handle->set_importable(&image);
    // The handle refers to the stub with file index 2, and the scene parameter saves that handle.
    handle->set_file_index(2);
    FileParamC* scene =
        FileParamC::create_new(nullptr, "Scene", ClassFamilyC(kFamilyImageImportable), ClassUidC(), 1, 8);
    scene->set_file(handle.get());
    scene->set_time_scale(0.5f);
    ok = write_seed(folder, "file", 6, scene) && ok;

    // Created with new and released by write_seed.
    param_test::ListGroupC* group = new param_test::ListGroupC();
    group->set_name("Transform");
    ok = write_seed(folder, "group", 7, group) && ok;

    param_test::RecordingEffectC* effect = new param_test::RecordingEffectC();
    effect->set_name("Fx");
    // Keys at 0 and 200 give the effect's span stored keys.
    effect->get_time_span()->add_key(0);
    effect->get_time_span()->add_key(200);
    ok = write_seed(folder, "effect", 8, effect) && ok;
    return ok ? 0 : 1;
}
