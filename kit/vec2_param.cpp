// The 2D vector parameter: the numeric and vector templates for Vec2C.
#include "kit/vec2_param.h"

#include "kit/numeric_param_impl.h"

template class NumericParamT<Vec2ParamC, Vec2ParamTraitsC>;
template class VectorParamT<Vec2ParamC, Vec2ParamTraitsC>;

void Vec2ParamTraitsC::evaluate(AnimTrackC* track, int time, Vec2C* out) { track->get_vec2(out, time); }
