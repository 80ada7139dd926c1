// Writes seed inputs for fuzz_blitfx_chunks: what a pixel copy effect's save stores inside its chunk, for a
// new effect, one with every group changed, and one with keyed parameters.
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "kit/parameter.h"
#include "kit/tests/param_test_support.h"
#include "plugins/blitfx/pixel_copy_effect.h"
#include "plugins/blitfx/tests/blitfx_test_support.h"

namespace {

using namespace blitfx_test;

// What the effect's save stores inside its chunk.
std::vector<unsigned char> saved(PixelCopyEffectC& effect) { return param_test::save_body(&effect); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    bool ok = true;

    PixelCopyEffectC fresh;
    ok &= write_seed_file(folder, "fresh", saved(fresh));

    PixelCopyEffectC changed;
    changed.set_name("changed");
    set(&changed, kTransform, 0, {12, -7});
    set(&changed, kAttributes, 1, {2, 3});
    set(&changed, kAttributes, 2, {1});
    set(&changed, kAttributes, 7, {0.5f});
    set(&changed, kRender, 12, {0});
    set(&changed, kBorder, 0, {1});
    set(&changed, kBorder, 2, {5});
    ok &= write_seed_file(folder, "changed", saved(changed));

    PixelCopyEffectC keyed;
    for (int id : {0, 1}) {
        ParameterI* zoom = param(&keyed, kAttributes, id);
        zoom->add_flags(kParamFlagKeyed);
        const float values[3][2] = {{1, 1}, {4, -2}, {0, 1e30f}};
        for (int i = 0; i < 3; ++i) zoom->set_value_floats(i * 100, values[i]);
    }
    ok &= write_seed_file(folder, "keyed", saved(keyed));
    return ok ? 0 : 1;
}
