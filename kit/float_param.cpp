// The float parameter: the numeric template for float.
#include "kit/float_param.h"

#include "kit/numeric_param_impl.h"

// Explicit instantiation compiles the shared numeric code for float once, in this file.
template class NumericParamT<FloatParamC, FloatParamTraitsC>;

// The shared numeric code reaches the track through this hook to read a keyed float at a time.
void FloatParamTraitsC::evaluate(AnimTrackC* track, int time, float* out) { track->get_float(out, time); }

FloatParamC::FloatParamC() {}

FloatParamC::FloatParamC(EditObjectI* original) : NumericParamT(original) {}

FloatParamC::FloatParamC(GizmoI* parent, const char* name, float value, int id, uint32_t style,
                         bool animatable, float min, float max, float increment)
    : NumericParamT(parent, name, value, id, style, animatable, min, max, increment)
{}

FloatParamC* FloatParamC::create_new(GizmoI* parent, const char* name, float value, int id, uint32_t style,
                                     bool animatable, float min, float max, float increment)
{
    return new FloatParamC(parent, name, value, id, style, animatable, min, max, increment);
}

// The range is stored by the shared code; the value already held is not re-clamped here.
void FloatParamC::set_min_max(float min, float max) { store_range(min, max); }
float FloatParamC::get_min() { return min_; }
float FloatParamC::get_max() { return max_; }
// Clamping, keying and telling the group are done by the shared store_value.
int FloatParamC::set_value(int time, const float& value) { return store_value(time, value); }
void FloatParamC::get_value(int time, float* out) { read_value(time, out); }
