// Helpers of the blitfx tests: parameters of an effect set and read through the interfaces only (so the
// same calls work on an effect made by the module under Wine).
#pragma once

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

}  // namespace blitfx_test
