// The interpolation rules that keyframe tracks and scene controllers share: where a tick falls against
// the key range, the ease curve, the cubic Hermite weights and the Kochanek-Bartels tangent rules.
#pragma once

#include <cstdint>

// Out-of-range modes (before and after): 1 and every unknown value hold the end key's value; 2 wraps
// the tick into the key range; 3 wraps and also joins the end keys' tangents across it.
constexpr int kKeyRangeHold = 1;
constexpr int kKeyRangeWrap = 2;
constexpr int kKeyRangeWrapTangents = 3;

inline bool key_range_wraps(int mode) { return mode == kKeyRangeWrap || mode == kKeyRangeWrapTangents; }

// Where a tick falls against keys from `first` to `last` (the first and last key times in list order).
struct KeyRangeTickC {
    enum Place { kFirstKey, kLastKey, kBetween };
    Place place;
    // With kBetween: the tick, wrapped into the range when a wrapping mode moved it; first < tick < last.
    int64_t tick;
};
// Applies the range modes and then holds the end keys at and beyond their own times. Over a range of
// length 0 there is nothing to wrap into, so the end key holds.
KeyRangeTickC place_in_key_range(int64_t tick, int64_t first, int64_t last, int before_mode, int after_mode);

// The eased fraction of a segment: e0 is the ease out of the key that starts it, e1 the ease in of the
// key that ends it; a pair summing to more than 1 is scaled down to sum 1.
float ease_fraction(float u, float e0, float e1);

// Weights of the start value, end value, start out tangent and end in tangent at fraction u.
struct HermiteWeightsC {
    float h0;
    float h1;
    float h2;
    float h3;
};
HermiteWeightsC hermite_weights(float u);

// Two keys only: the out tangent of key 0 (tension t0) or the in tangent of key 1 (tension t1).
inline float two_key_tangent(float p0, float p1, float tension) { return (p1 - p0) * (1.0f - tension); }
// Out tangent of key i (value pi, tension ti) from its successor j (value pj, in tangent in_j).
inline float start_out_tangent(float pi, float pj, float in_j, float ti)
{
    return (3.0f * (pj - pi) - in_j) * (1.0f - ti) / 2.0f;
}
// In tangent of key j (value pj, tension tj) from its predecessor i (value pi, out tangent out_i).
inline float end_in_tangent(float pi, float pj, float out_i, float tj)
{
    return (3.0f * (pj - pi) - out_i) * (1.0f - tj) / 2.0f;
}

// The smooth (tension, continuity, bias) rule of key k between p and n, as factors of the steps into
// and out of it: in = in_from_prev·(pk − pp) + in_to_next·(pn − pk), out likewise.
struct SmoothTangentWeightsC {
    // The neighbours share one time: no spacing to weigh by, so both tangents are 0.
    bool flat;
    float in_from_prev;
    float in_to_next;
    float out_from_prev;
    float out_to_next;
};
// Key times tp, tk, tn as stored; `range` (last minus first key time) carries a neighbour across the
// wrap: a next key not later than the previous one moves forward by it, then a previous key not
// earlier than k moves back by it.
SmoothTangentWeightsC smooth_tangent_weights(int64_t tp, int64_t tk, int64_t tn, int64_t range, float tension,
                                             float continuity, float bias);
