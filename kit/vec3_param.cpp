// The 3D vector parameter: the numeric and vector templates for Vec3C.
#include "kit/vec3_param.h"

#include "kit/numeric_param_impl.h"

template class NumericParamT<Vec3ParamC, Vec3ParamTraitsC>;
template class VectorParamT<Vec3ParamC, Vec3ParamTraitsC>;

void Vec3ParamTraitsC::evaluate(AnimTrackC* track, int time, Vec3C* out) { track->get_vec3(out, time); }
