// Writes seed inputs for fuzz_scene_player_chunks: what a scene player effect's save stores inside its
// chunk, for a new effect, one with every group changed and one with keyed parameters.
#include <initializer_list>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "kit/gizmo.h"
#include "kit/parameter.h"
#include "kit/tests/param_test_support.h"
#include "plugins/orv/player/scene_player_effect.h"

namespace {

// What the effect's save stores inside its chunk.
std::vector<unsigned char> saved(ScenePlayerEffectC& effect) { return param_test::save_body(&effect); }

ParameterI* param(ScenePlayerEffectC& effect, int group, int id)
{
    return effect.get_gizmo(group)->get_param(id);
}

void set(ScenePlayerEffectC& effect, int group, int id, std::initializer_list<float> values)
{
    // Padding to four channels with zeros means set_value_floats always reads four floats: {12,
    // -7} becomes {12, -7, 0, 0}.
    std::vector<float> channels(values);
    channels.resize(4);
    param(effect, group, id)->set_value_floats(0, channels.data());
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the seed folder, is expected; otherwise the program exits with 2.
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    bool ok = true;

    ScenePlayerEffectC fresh;
    // Using &= means one failed write makes the exit code 1 while the remaining seeds are still
    // written.
    ok &= write_seed_file(folder, "fresh", saved(fresh));

    ScenePlayerEffectC changed;
    changed.set_name("changed");
    set(changed, 0, 0, {12, -7});
    set(changed, 0, 1, {-2, 0.5f});
    set(changed, 1, 0, {640, 480});
    set(changed, 1, 3, {8});
    set(changed, 1, 4, {0.2f, 0.4f, 0.6f, 0.5f});
    set(changed, 2, 1, {1});
    set(changed, 3, 0, {3});
    set(changed, 3, 2, {0.01f});
    set(changed, 4, 0, {1});
    set(changed, 4, 2, {5});
    ok &= write_seed_file(folder, "changed", saved(changed));

    ScenePlayerEffectC keyed;
    ParameterI* position = param(keyed, 0, 0);
    // The keyed flag is set first so that each of the three writes, at times 0, 100 and 200, lands
    // as its own key; 1e30 gives an extreme value.
    position->add_flags(kParamFlagKeyed);
    const float values[3][2] = {{1, 1}, {400, -2}, {0, 1e30f}};
    for (int i = 0; i < 3; ++i) position->set_value_floats(i * 100, values[i]);
    ParameterI* mode = param(keyed, 1, 3);
    mode->add_flags(kParamFlagKeyed);
    for (int i = 0; i < 3; ++i) {
        // "Mode" gets keys 0, 3 and 6 at times 0, 500 and 1000, one channel each.
        const float m = float(3 * i);
        mode->set_value_floats(i * 500, &m);
    }
    ok &= write_seed_file(folder, "keyed", saved(keyed));
    return ok ? 0 : 1;
}
