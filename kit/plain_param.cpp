// The answers of the text and file parameters to the channel operations they have no use for.
#include "kit/plain_param.h"

void PlainParamI::set_increment(float increment) {}
float PlainParamI::get_increment() { return 1.0f; }
int PlainParamI::get_min_max(float* min_out, float* max_out) { return 0; }
int PlainParamI::set_value_floats(int time, const float* channels) { return 0; }
void PlainParamI::get_value_floats(int time, float* channels_out) {}
