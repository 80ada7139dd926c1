// Vec2ParamC: the 2D vector parameter (type 3), x and y as two float channels.
#pragma once

#include "kit/vec2.h"
#include "kit/vector_param.h"

class AnimTrackC;
class Vec2ParamC;

// How the shared numeric code handles a 2D vector.
struct Vec2ParamTraitsC {
    using Value = Vec2C;
    using Comp = float;
    static constexpr int kType = kParamVec2;
    static constexpr int kCount = 2;
    static constexpr bool kUnitRange = false;
    static Vec2C zero() { return Vec2C(0.0f, 0.0f); }
    static Vec2C unit_min() { return zero(); }
    static Vec2C unit_max() { return zero(); }
    static Vec2C default_value() { return zero(); }
    static float default_increment() { return 0.01f; }
    static void split(const Vec2C& value, float* comps)
    {
        comps[0] = value.x;
        comps[1] = value.y;
    }
    static Vec2C join(const float* comps) { return Vec2C(comps[0], comps[1]); }
    static float comp_from_float(float value) { return value; }
    static void evaluate(AnimTrackC* track, int time, Vec2C* out);
};

class Vec2ParamC : public VectorParamT<Vec2ParamC, Vec2ParamTraitsC> {
public:
    using VectorParamT::VectorParamT;
};
