// Parameter access through the interfaces for the blitfx tests.
#include "plugins/blitfx/tests/blitfx_test_support.h"

#include "kit/effect.h"
#include "kit/gizmo.h"
#include "kit/parameter.h"

namespace blitfx_test {

// Returns null both when the effect is null and when it has no group at that index, so callers
// never dereference a missing group.
ParameterI* param(EffectI* effect, int gizmo, int id)
{
    GizmoI* group = effect ? effect->get_gizmo(gizmo) : nullptr;
    return group ? group->get_param(id) : nullptr;
}

void set(EffectI* effect, int gizmo, int id, std::initializer_list<float> channels)
{
    ParameterI* p = param(effect, gizmo, id);
    // A missing group or parameter leaves the effect unchanged.
    if (p) p->set_value_floats(0, channels.begin());
}

std::vector<float> get(EffectI* effect, int gizmo, int id, int count)
{
    // The buffer holds at least four zeros whatever `count` is, and the result is cut to `count`
    // afterwards; for example, a count of 1 reads into four floats and returns the first. Any
    // channel not read stays 0.
    std::vector<float> channels(size_t(count > 4 ? count : 4), 0.0f);
    ParameterI* p = param(effect, gizmo, id);
    if (p) p->get_value_floats(0, channels.data());
    channels.resize(size_t(count));
    return channels;
}

}  // namespace blitfx_test
