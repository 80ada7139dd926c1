// Writes seed inputs for fuzz_controller_chunks: the saved chunks of controllers of each kind.
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "kit/tests/chunk_bytes.h"
#include "plugins/orv/controllers/float_controller.h"
#include "plugins/orv/controllers/morph_controller.h"
#include "plugins/orv/controllers/rotation_controller.h"
#include "plugins/orv/controllers/vector3_controller.h"

namespace {

// What the controller's save writes.
template <typename Controller>
std::vector<unsigned char> saved(Controller& c)
{
    return chunk_test::saved_body_of([&c](ChunkWriterI* writer) { return c.save(writer); });
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder; any other count exits with 2 before anything is
    // written.
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    bool ok = true;
    // One set of seeds per interpolation type, linear 2 and Kochanek-Bartels 4, told apart by the
    // _type2 or _type4 suffix.
    for (int type : {2, 4}) {
        const std::string suffix = "_type" + std::to_string(type);
        FloatControllerC f(type);
        Vector3ControllerC v(type);
        RotationControllerC r(type);
        // Modes other than the default 1 make the header chunk's mode bytes differ between seeds:
        // the float controller gets after mode 3 under type 4 and 2 under type 2.
        f.set_after_mode(type == 4 ? 3 : 2);
        v.set_before_mode(2);
        r.set_before_mode(3);
        for (int i = 0; i < 4; ++i) {
            FloatCtrlKeyC* fk = f.add_key();
            // Float keys at ticks -50, 50, 150, 250 with values 0, 1, 4, 9, so the curve also
            // covers negative ticks.
            fk->set_time(i * 100 - 50);
            fk->set_value(float(i * i));
            fk->set_ease_out(i == 1 ? 0.4f : 0.0f);
            fk->set_tension(0.25f * float(i % 3));
            Vector3CtrlKeyC* vk = v.add_key();
            vk->set_time(i * 70);
            vk->set_value(Vec3C(float(i), float(-i), 0.5f));
            vk->set_continuity(0.3f);
            RotationCtrlKeyC* rk = r.add_key();
            rk->set_time(i * 90);
            rk->set_axis(Vec3C(0, i % 2 ? 1.0f : 0.0f, 1));
            rk->set_angle(i == 2 ? 7.5f : -0.5f * float(i));
        }
        f.prepare();
        v.prepare();
        r.prepare(true);
        // The write comes before && ok so every file is still attempted after one fails.
        ok = write_seed_file(folder, "float" + suffix, saved(f)) && ok;
        ok = write_seed_file(folder, "vector3" + suffix, saved(v)) && ok;
        ok = write_seed_file(folder, "rotation" + suffix, saved(r)) && ok;
    }
    MorphControllerC m;
    for (int i = 0; i < 4; ++i) {
        MorphCtrlKeyC* k = m.add_key();
        k->set_time(i * 100);
        k->set_in_prev_factor(0.5f);
        k->set_out_next_factor(0.5f);
        // Three weights per key with a single 1: keys 0 to 3 select targets 0, 1, 2, 0.
        for (int t = 0; t < 3; ++t) k->add_weight(t == i % 3 ? 1.0f : 0.0f);
    }
    ok = write_seed_file(folder, "morph", saved(m)) && ok;
    // 0 only when every seed file was written.
    return ok ? 0 : 1;
}
