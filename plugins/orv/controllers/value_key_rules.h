// Tangent preparation and evaluation shared by the float and 3-component controllers, written once
// over a key access that names the key's channels (one float, or x, y and z).
#pragma once

#include <vector>

#include "kit/key_interpolation.h"
#include "plugins/orv/controllers/controller.h"

// Access: static constexpr int kChannels; static float value(KeyT*, int c), in(KeyT*, int c),
// out(KeyT*, int c); static void set_in(KeyT*, int c, float), set_out(KeyT*, int c, float).
template <typename Access, typename KeyT>
void prepare_value_keys(const std::vector<KeyT*>& keys, int interpolation, int before_mode, int after_mode)
{
    const int n = int(keys.size());
    if (n < 2 || interpolation != kInterpolationTcb) return;
    KeyT* const* k = keys.data();
    constexpr int channels = Access::kChannels;
    if (n == 2) {
        for (int c = 0; c < channels; ++c) {
            const float p0 = Access::value(k[0], c), p1 = Access::value(k[1], c);
            Access::set_out(k[0], c, two_key_tangent(p0, p1, k[0]->get_tension()));
            Access::set_in(k[1], c, two_key_tangent(p0, p1, k[1]->get_tension()));
        }
        return;
    }
    const int64_t range = int64_t(k[n - 1]->get_time()) - int64_t(k[0]->get_time());
    auto smooth = [range](KeyT* p, KeyT* key, KeyT* next) {
        const SmoothTangentWeightsC w =
            smooth_tangent_weights(p->get_time(), key->get_time(), next->get_time(), range,
                                   key->get_tension(), key->get_continuity(), key->get_bias());
        for (int c = 0; c < channels; ++c) {
            const float d0 = Access::value(key, c) - Access::value(p, c);
            const float d1 = Access::value(next, c) - Access::value(key, c);
            Access::set_in(key, c, w.flat ? 0.0f : w.in_from_prev * d0 + w.in_to_next * d1);
            Access::set_out(key, c, w.flat ? 0.0f : w.out_from_prev * d0 + w.out_to_next * d1);
        }
    };
    // The end keys read the tangents of keys 1 and n - 2, so the inner keys come first.
    for (int i = 1; i <= n - 2; ++i) smooth(k[i - 1], k[i], k[i + 1]);
    if (before_mode == kKeyRangeWrapTangents) {
        smooth(k[n - 2], k[0], k[1]);
    } else {
        for (int c = 0; c < channels; ++c)
            Access::set_out(k[0], c,
                            start_out_tangent(Access::value(k[0], c), Access::value(k[1], c),
                                              Access::in(k[1], c), k[0]->get_tension()));
    }
    if (after_mode == kKeyRangeWrapTangents) {
        smooth(k[n - 2], k[n - 1], k[1]);
    } else {
        for (int c = 0; c < channels; ++c)
            Access::set_in(k[n - 1], c,
                           end_in_tangent(Access::value(k[n - 2], c), Access::value(k[n - 1], c),
                                          Access::out(k[n - 2], c), k[n - 1]->get_tension()));
    }
}

// Writes the value at `tick` into out[0 .. kChannels - 1].
template <typename Access, typename KeyT>
void evaluate_value_keys(const std::vector<KeyT*>& keys, int interpolation, int before_mode, int after_mode,
                         int tick, float* out)
{
    constexpr int channels = Access::kChannels;
    const int n = int(keys.size());
    if (n == 0) {
        for (int c = 0; c < channels; ++c) out[c] = 0.0f;
        return;
    }
    auto copy = [out](KeyT* key) {
        for (int c = 0; c < channels; ++c) out[c] = Access::value(key, c);
    };
    if (n == 1) return copy(keys[0]);
    const ControllerSegmentC s = find_controller_segment(
        n, [&keys](int i) { return keys[size_t(i)]->get_time(); }, tick, before_mode, after_mode);
    if (s.hold >= 0) return copy(keys[size_t(s.hold)]);
    KeyT* a = keys[size_t(s.a)];
    KeyT* b = keys[size_t(s.a) + 1];
    const float u = ease_fraction(s.u, a->get_ease_out(), b->get_ease_in());
    if (interpolation == kInterpolationLinear) {
        for (int c = 0; c < channels; ++c) {
            const float pa = Access::value(a, c);
            out[c] = pa + (Access::value(b, c) - pa) * u;
        }
        return;
    }
    const HermiteWeightsC h = hermite_weights(u);
    for (int c = 0; c < channels; ++c)
        out[c] = h.h0 * Access::value(a, c) + h.h1 * Access::value(b, c) + h.h2 * Access::out(a, c) +
                 h.h3 * Access::in(b, c);
}
