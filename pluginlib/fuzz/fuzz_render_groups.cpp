// Fuzz target: arbitrary bytes as the stored chunks of a render-state or border group (the first byte picks
// which), loaded by the group from a document and then evaluated, cleared and applied on a GL policy that
// calls nothing, and turned into frame corners. Checks that loading ends with a chunk code, every parameter
// is still there, and evaluation, the GL steps and the corner rule stay defined for whatever was stored.
#include <cmath>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/player_objects.h"
#include "kit/contracts/chunk_reader.h"
#include "pluginlib/border_gizmo.h"
#include "pluginlib/render_state_apply.h"
#include "pluginlib/render_state_gizmo.h"

namespace {

// Takes every call and its arguments, draws nothing.
struct NullGlC {
    void clear_color(float, float, float, float) {}
    void clear_depth(double) {}
    void clear_stencil(int) {}
    void clear(uint32_t) {}
    void enable(uint32_t) {}
    void disable(uint32_t) {}
    void color_mask(bool, bool, bool, bool) {}
    void shade_model(uint32_t) {}
    void blend_func(uint32_t, uint32_t) {}
    void alpha_func(uint32_t, float) {}
    void depth_func(uint32_t) {}
    void depth_mask(bool) {}
    void stencil_func(uint32_t, int, uint32_t) {}
    void stencil_op(uint32_t, uint32_t, uint32_t) {}
    void logic_op(uint32_t) {}
    void cull_face(uint32_t) {}
    void polygon_offset(float, float) {}
    void line_width(float) {}
    void point_size(float) {}
    void line_stipple(int, uint16_t) {}
    void light_model_ambient(const float (&)[4]) {}
};

const std::string& scratch_path() { return fuzz_scratch_path("fuzz_render_groups"); }

int load(EditObjectI& group)
{
    const std::unique_ptr<ChunkReaderC> reader = make_chunk_file_reader();
    if (reader->open(scratch_path().c_str(), kDocumentSignature, kDocumentSignatureLength) != kChunkOk)
        return -1;
    if (reader->open_chunk() != kChunkOk) return -1;
    return group.load(reader.get());
}

void check_code(int code)
{
    FUZZ_CHECK(code == kChunkOk || code == kChunkEnd || code == kChunkEndOfFile ||
               code == kChunkNothingOpen || code == kChunkReadError);
}

void render_group()
{
    std::unique_ptr<RenderStateGizmoC> g(
        RenderStateGizmoC::create(nullptr, 0, RenderStateDefaults::kPixelCopy));
    check_code(load(*g));
    for (int id = 0; id < RenderStateGizmoC::kParamCount; ++id) FUZZ_CHECK(g->get_param(id) != nullptr);
    NullGlC gl;
    for (int time : {0, -1, 1 << 30}) {
        g->evaluate(time);
        clear_render_buffers(*g, gl);
        apply_render_state(*g, gl);
    }
}

void border_group()
{
    std::unique_ptr<BorderGizmoC> g(BorderGizmoC::create(nullptr, 0));
    check_code(load(*g));
    for (int id = 0; id < BorderGizmoC::kParamCount; ++id) FUZZ_CHECK(g->get_param(id) != nullptr);
    for (int time : {0, -1, 1 << 30}) {
        g->evaluate(time);
        const Vec2C base[4] = {Vec2C(0, 0), Vec2C(100, 0), Vec2C(100, 50), Vec2C(0, 50)};
        Vec2C corners[4];
        g->frame_corners(base, corners);
        // With finite shifts the corners stay finite: the size offset is at most 2^31 units.
        for (int i = 0; i < 4; ++i)
            if (std::isfinite(g->corner_shifts[i].x) && std::isfinite(g->corner_shifts[i].y))
                FUZZ_CHECK(std::isfinite(corners[i].x) && std::isfinite(corners[i].y));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The signature and one outer chunk holding the bytes after the first.
    if (size == 0 || !write_fuzz_document(scratch_path(), 0x4000, data + 1, size - 1)) return 0;
    if (data[0] & 1)
        border_group();
    else
        render_group();
    return 0;
}
