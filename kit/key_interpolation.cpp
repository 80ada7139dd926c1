// Range placement, ease, Hermite weights and the smooth tangent rule shared by tracks and controllers.
#include "kit/key_interpolation.h"

KeyRangeTickC place_in_key_range(int64_t tick, int64_t first, int64_t last, int before_mode, int after_mode)
{
    const int64_t span = last - first;
    int64_t t = tick;
    if (t < first) {
        if (!key_range_wraps(before_mode) || span == 0) return {KeyRangeTickC::kFirstKey, 0};
        // The remainder truncates toward zero, so a tick before the range lands in (first, last].
        t = last + (t - first) % span;
    } else if (t >= last) {
        if (!key_range_wraps(after_mode) || span == 0) return {KeyRangeTickC::kLastKey, 0};
        t = first + (t - first) % span;
    }
    if (first >= t) return {KeyRangeTickC::kFirstKey, 0};
    if (last <= t) return {KeyRangeTickC::kLastKey, 0};
    return {KeyRangeTickC::kBetween, t};
}

float ease_fraction(float u, float e0, float e1)
{
    if (u == 0.0f || u == 1.0f || e0 + e1 == 0.0f) return u;
    if (e0 + e1 > 1.0f) {
        const float sum = e0 + e1;
        e0 /= sum;
        e1 /= sum;
    }
    const float k = 1.0f / (2.0f - e0 - e1);
    if (u < e0) return k / e0 * u * u;
    if (u < 1.0f - e1) return k * (2.0f * u - e0);
    return 1.0f - k / e1 * (1.0f - u) * (1.0f - u);
}

HermiteWeightsC hermite_weights(float u)
{
    const float u2 = u * u, u3 = u2 * u;
    return {2.0f * u3 - 3.0f * u2 + 1.0f, -2.0f * u3 + 3.0f * u2, u3 - 2.0f * u2 + u, u3 - u2};
}

SmoothTangentWeightsC smooth_tangent_weights(int64_t tp, int64_t tk, int64_t tn, int64_t range, float tension,
                                             float continuity, float bias)
{
    if (tn <= tp) tn += range;
    if (tp >= tk) tp -= range;
    const float half = float(tn - tp) * 0.5f;
    if (half == 0.0f) return {true, 0.0f, 0.0f, 0.0f, 0.0f};
    float fp = float(tk - tp) / half;
    float fn = float(tn - tk) / half;
    const float C = continuity, T = tension, B = bias;
    const float cabs = C < 0.0f ? -C : C;
    fp = cabs + (1.0f - cabs) * fp;
    fn = cabs + (1.0f - cabs) * fn;
    const float tm = (1.0f - T) / 2.0f;
    // Each factor is the left part of the product the rule writes, so in·d rounds as the rule does.
    return {false, tm * (1.0f - C) * (1.0f + B) * fp, tm * (1.0f + C) * (1.0f - B) * fp,
            tm * (1.0f + C) * (1.0f + B) * fn, tm * (1.0f - C) * (1.0f - B) * fn};
}
