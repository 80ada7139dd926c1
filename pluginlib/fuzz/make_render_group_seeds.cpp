// Writes the seed inputs of the render-group fuzz target: the stored chunks of default and changed
// render-state and border groups, each behind the byte that picks the group.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/chunk_memory_writer.h"
#include "kit/contracts/document_format.h"
#include "kit/color_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/vec2_param.h"
#include "pluginlib/border_gizmo.h"
#include "pluginlib/render_state_gizmo.h"

namespace {

// The bytes the group writes inside its chunk.
std::vector<unsigned char> body(EditObjectI& group)
{
    ChunkMemoryWriterC writer;
    writer.open(nullptr, kDocumentSignature, kDocumentSignatureLength);
    group.save(&writer);
    writer.close();
    const std::vector<unsigned char>& all = writer.bytes();
    return std::vector<unsigned char>(all.begin() + kDocumentSignatureLength, all.end());
}

bool write_seed(const std::string& folder, const char* name, unsigned char pick, EditObjectI& group)
{
    std::vector<unsigned char> bytes(1, pick);
    const std::vector<unsigned char> stored = body(group);
    bytes.insert(bytes.end(), stored.begin(), stored.end());
    std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    bool ok = true;

    RenderStateGizmoC render(nullptr, 0);
    ok &= write_seed(folder, "render_default", 0, render);
    static_cast<IntParamC*>(render.get_param(46))->set_value(0, 1);
    static_cast<IntParamC*>(render.get_param(4))->add_flags(0x100);
    static_cast<IntParamC*>(render.get_param(4))->set_value(0, 5);
    static_cast<IntParamC*>(render.get_param(4))->set_value(100, 2);
    static_cast<FloatParamC*>(render.get_param(39))->set_value(0, 3.0f);
    static_cast<ColorParamC*>(render.get_param(0))->set_value(0, RgbaC(1, 0.5f, 0.25f, 1));
    ok &= write_seed(folder, "render_changed", 0, render);

    BorderGizmoC border(nullptr, 0);
    ok &= write_seed(folder, "border_default", 1, border);
    static_cast<IntParamC*>(border.get_param(0))->set_value(0, 1);
    static_cast<IntParamC*>(border.get_param(2))->set_value(0, 9);
    static_cast<Vec2ParamC*>(border.get_param(6))->add_flags(0x100);
    static_cast<Vec2ParamC*>(border.get_param(6))->set_value(0, Vec2C(-3, 4));
    static_cast<Vec2ParamC*>(border.get_param(6))->set_value(50, Vec2C(3, -4));
    ok &= write_seed(folder, "border_changed", 1, border);
    return ok ? 0 : 1;
}
