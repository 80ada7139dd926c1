// Helpers of the blitfx tests: parameters of an effect set and read through the interfaces only (so the
// same calls work on an effect made by the module under Wine), and a document level split into chunks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

class EffectI;
class ParameterI;

namespace blitfx_test {

// The effect's groups by get_gizmo index.
enum : int { kTransform = 0, kAttributes = 1, kRender = 2, kBorder = 3 };

// The parameter of that group and id, null when either is missing.
ParameterI* param(EffectI* effect, int gizmo, int id);
// set_value_floats at time 0 with the given channels.
void set(EffectI* effect, int gizmo, int id, std::initializer_list<float> channels);
// get_value_floats at time 0, `count` channels.
std::vector<float> get(EffectI* effect, int gizmo, int id, int count);

// One chunk of a level: its header fields and its data.
struct ChunkS {
    uint32_t id;
    uint32_t version;
    std::vector<unsigned char> data;
};

// The chunks of one level, in order; stops at the first header that does not fit.
std::vector<ChunkS> split_chunks(const std::vector<unsigned char>& level);
// The chunks written back as one level.
std::vector<unsigned char> join_chunks(const std::vector<ChunkS>& chunks);

}  // namespace blitfx_test
