// Parameter access through the interfaces and a chunk splitter for the blitfx tests.
#include "plugins/blitfx/tests/blitfx_test_support.h"

#include "kit/effect.h"
#include "kit/gizmo.h"
#include "kit/parameter.h"

namespace blitfx_test {

ParameterI* param(EffectI* effect, int gizmo, int id)
{
    GizmoI* group = effect ? effect->get_gizmo(gizmo) : nullptr;
    return group ? group->get_param(id) : nullptr;
}

void set(EffectI* effect, int gizmo, int id, std::initializer_list<float> channels)
{
    ParameterI* p = param(effect, gizmo, id);
    if (p) p->set_value_floats(0, channels.begin());
}

std::vector<float> get(EffectI* effect, int gizmo, int id, int count)
{
    std::vector<float> channels(size_t(count > 4 ? count : 4), 0.0f);
    ParameterI* p = param(effect, gizmo, id);
    if (p) p->get_value_floats(0, channels.data());
    channels.resize(size_t(count));
    return channels;
}

namespace {

uint32_t u32_at(const std::vector<unsigned char>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

void put_u32(std::vector<unsigned char>& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(value >> shift));
}

}  // namespace

std::vector<ChunkS> split_chunks(const std::vector<unsigned char>& level)
{
    std::vector<ChunkS> chunks;
    size_t at = 0;
    while (at + 12 <= level.size()) {
        const uint32_t size = u32_at(level, at + 8);
        if (size < 12 || at + size > level.size()) break;
        ChunkS chunk{u32_at(level, at), u32_at(level, at + 4), {}};
        chunk.data.assign(level.begin() + long(at + 12), level.begin() + long(at + size));
        chunks.push_back(chunk);
        at += size;
    }
    return chunks;
}

std::vector<unsigned char> join_chunks(const std::vector<ChunkS>& chunks)
{
    std::vector<unsigned char> level;
    for (const ChunkS& chunk : chunks) {
        put_u32(level, chunk.id);
        put_u32(level, chunk.version);
        put_u32(level, uint32_t(12 + chunk.data.size()));
        level.insert(level.end(), chunk.data.begin(), chunk.data.end());
    }
    return level;
}

}  // namespace blitfx_test
