// ColorParamC: the colour parameter (type 5), r, g, b and a as four float channels, always kept in 0..1.
#pragma once

#include "kit/numeric_param.h"
#include "kit/rgba.h"

class AnimTrackC;
class ColorParamC;

// How the shared numeric code handles a colour: range fixed to 0..1 per channel, step 1/256.
struct ColorParamTraitsC {
    using Value = RgbaC;
    using Comp = float;
    static constexpr int kType = kParamColor;
    static constexpr int kCount = 4;
    static constexpr bool kUnitRange = true;
    static RgbaC zero() { return RgbaC(0.0f, 0.0f, 0.0f, 0.0f); }
    static RgbaC unit_min() { return zero(); }
    static RgbaC unit_max() { return RgbaC(1.0f, 1.0f, 1.0f, 1.0f); }
    static RgbaC default_value() { return RgbaC(0.0f, 0.0f, 0.0f, 1.0f); }
    static float default_increment() { return 0.00390625f; }
    static void split(const RgbaC& value, float* comps)
    {
        comps[0] = value.r;
        comps[1] = value.g;
        comps[2] = value.b;
        comps[3] = value.a;
    }
    static RgbaC join(const float* comps) { return RgbaC(comps[0], comps[1], comps[2], comps[3]); }
    static float comp_from_float(float value) { return value; }
    static void evaluate(AnimTrackC* track, int time, RgbaC* out);
};

// The order of the virtual operations is the contract between modules; do not reorder.
class ColorParamC : public NumericParamT<ColorParamC, ColorParamTraitsC> {
public:
    // Value (0,0,0,1).
    ColorParamC();
    explicit ColorParamC(EditObjectI* original);
    // The initial value is kept as given, even outside 0..1.
    ColorParamC(GizmoI* parent, const char* name, const RgbaC& value, int id, uint32_t style,
                bool animatable);
    static ColorParamC* create_new(GizmoI* parent, const char* name, const RgbaC& value, int id,
                                   uint32_t style, bool animatable);

    // Each channel clamped into [0, 1]; keyed, it writes a key at that time. The group's answer.
    virtual int set_value(int time, const RgbaC& value);
    virtual void get_value(int time, RgbaC* out);
};
