// FloatParamC: the float parameter (type 2).
#pragma once

#include "kit/numeric_param.h"

class AnimTrackC;

// How the shared numeric code handles a float.
struct FloatParamTraitsC {
    using Value = float;
    using Comp = float;
    static constexpr int kType = kParamFloat;
    static constexpr int kCount = 1;
    static constexpr bool kUnitRange = false;
    static float zero() { return 0.0f; }
    static float unit_min() { return 0.0f; }
    static float unit_max() { return 0.0f; }
    static float default_value() { return 0.0f; }
    static float default_increment() { return 0.01f; }
    static void split(const float& value, float* comps) { comps[0] = value; }
    static float join(const float* comps) { return comps[0]; }
    static float comp_from_float(float value) { return value; }
    static void evaluate(AnimTrackC* track, int time, float* out);
};

// The order of the virtual operations is the contract between modules; do not reorder.
class FloatParamC : public NumericParamT<FloatParamC, FloatParamTraitsC> {
public:
    // Value 0, increment 0.01, no range.
    FloatParamC();
    explicit FloatParamC(EditObjectI* original);
    FloatParamC(GizmoI* parent, const char* name, float value, int id, uint32_t style, bool animatable,
                float min, float max, float increment);
    static FloatParamC* create_new(GizmoI* parent, const char* name, float value, int id, uint32_t style,
                                   bool animatable, float min, float max, float increment);

    // A range of min = max means none.
    virtual void set_min_max(float min, float max);
    virtual float get_min();
    virtual float get_max();
    // Clamped when a range is set; keyed, it writes a key at that time. The group's answer.
    virtual int set_value(int time, const float& value);
    virtual void get_value(int time, float* out);
};
