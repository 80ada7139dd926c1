// Writes the seed inputs of the render-group fuzz target: the stored chunks of default and changed
// render-state and border groups, each behind the byte that picks the group.
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "kit/color_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/tests/chunk_bytes.h"
#include "kit/vec2_param.h"
#include "pluginlib/border_gizmo.h"
#include "pluginlib/render_state_gizmo.h"

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder, is required; otherwise the program writes nothing
    // and exits with 2.
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    bool ok = true;

    // Each group is saved twice, as constructed and after its parameters are changed; the third
    // argument of write_seed_file is the group byte, 0 here and 1 for the border group.
    RenderStateGizmoC render(nullptr, 0);
    ok &= write_seed_file(folder, "render_default", 0, chunk_test::saved_body(render));
    static_cast<IntParamC*>(render.get_param(46))->set_value(0, 1);
    // Parameter 4 gets flag 0x100 before values are set at first arguments 0 and 100; border
    // parameter 6 is changed the same way at 0 and 50.
    static_cast<IntParamC*>(render.get_param(4))->add_flags(0x100);
    static_cast<IntParamC*>(render.get_param(4))->set_value(0, 5);
    static_cast<IntParamC*>(render.get_param(4))->set_value(100, 2);
    static_cast<FloatParamC*>(render.get_param(39))->set_value(0, 3.0f);
    static_cast<ColorParamC*>(render.get_param(0))->set_value(0, RgbaC(1, 0.5f, 0.25f, 1));
    ok &= write_seed_file(folder, "render_changed", 0, chunk_test::saved_body(render));

    BorderGizmoC border(nullptr, 0);
    ok &= write_seed_file(folder, "border_default", 1, chunk_test::saved_body(border));
    static_cast<IntParamC*>(border.get_param(0))->set_value(0, 1);
    static_cast<IntParamC*>(border.get_param(2))->set_value(0, 9);
    static_cast<Vec2ParamC*>(border.get_param(6))->add_flags(0x100);
    static_cast<Vec2ParamC*>(border.get_param(6))->set_value(0, Vec2C(-3, 4));
    static_cast<Vec2ParamC*>(border.get_param(6))->set_value(50, Vec2C(3, -4));
    ok &= write_seed_file(folder, "border_changed", 1, chunk_test::saved_body(border));
    // A failed write does not stop the later seeds; any failure turns the exit code into 1.
    return ok ? 0 : 1;
}
