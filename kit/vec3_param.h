// Vec3ParamC: the 3D vector parameter (type 4), x, y and z as three float channels.
#pragma once

#include "kit/vec3.h"
#include "kit/vector_param.h"

class AnimTrackC;
class Vec3ParamC;

// How the shared numeric code handles a 3D vector.
struct Vec3ParamTraitsC {
    using Value = Vec3C;
    using Comp = float;
    static constexpr int kType = kParamVec3;
    static constexpr int kCount = 3;
    static constexpr bool kUnitRange = false;
    static Vec3C zero() { return Vec3C(0.0f, 0.0f, 0.0f); }
    static Vec3C unit_min() { return zero(); }
    static Vec3C unit_max() { return zero(); }
    static Vec3C default_value() { return zero(); }
    static float default_increment() { return 0.01f; }
    static void split(const Vec3C& value, float* comps)
    {
        comps[0] = value.x;
        comps[1] = value.y;
        comps[2] = value.z;
    }
    static Vec3C join(const float* comps) { return Vec3C(comps[0], comps[1], comps[2]); }
    static float comp_from_float(float value) { return value; }
    static void evaluate(AnimTrackC* track, int time, Vec3C* out);
};

class Vec3ParamC : public VectorParamT<Vec3ParamC, Vec3ParamTraitsC> {
public:
    using VectorParamT::VectorParamT;
};
