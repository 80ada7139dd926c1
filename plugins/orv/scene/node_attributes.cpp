// Custom attribute reads of the billboard and stream nodes.
#include "plugins/orv/scene/node_attributes.h"

#include "kit/file_param.h"
#include "kit/int_param.h"
#include "kit/parameter.h"
#include "plugins/orv/scene/scene_node.h"

ParameterI* attribute_at(SceneNodeC* node, int position)
{
    // Any negative position returns null without asking the node, not just -1.
    return position < 0 ? nullptr : node->get_custom_attribute(position);
}

float first_float(ParameterI* p, int time, float fallback)
{
    // No numeric parameter has more than four channels.
    float channels[4] = {fallback, 0, 0, 0};
    p->get_value_floats(time, channels);
    return channels[0];
}

RgbaC color_value(ParameterI* p, int time, const RgbaC& fallback)
{
    // For example, a three-channel attribute yields its own r, g and b, with fallback.a as the
    // alpha.
    float channels[4] = {fallback.r, fallback.g, fallback.b, fallback.a};
    p->get_value_floats(time, channels);
    return RgbaC(channels[0], channels[1], channels[2], channels[3]);
}

bool int_value(ParameterI* p, int time, int* value)
{
    // The type check is what makes the static_cast below valid: a float attribute returns false
    // here instead of being read as an integer.
    if (p->get_type() != kParamInt) return false;
    static_cast<IntParamC*>(p)->get_value(time, value);
    return true;
}

FileHandleC* file_value(ParameterI* p, FileHandleC* fallback)
{
    // This check likewise guards the cast to FileParamC on the next line.
    if (p->get_type() != kParamFile) return fallback;
    return static_cast<FileParamC*>(p)->get_file();
}
