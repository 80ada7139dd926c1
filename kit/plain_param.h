// PlainParamI: base of the two parameter types that cannot be animated (text and file): no track, no
// channels, no range. It adds no virtual operation of its own.
#pragma once

#include "kit/parameter.h"

class PlainParamI : public ParameterI {
public:
    // Does nothing.
    void set_increment(float increment) override;
    // 1.0.
    float get_increment() override;
    // Writes nothing; 0.
    int get_min_max(float* min_out, float* max_out) override;
    // Does nothing; 0.
    int set_value_floats(int time, const float* channels) override;
    // Writes nothing.
    void get_value_floats(int time, float* channels_out) override;

protected:
    PlainParamI() = default;
    explicit PlainParamI(EditObjectI* original) : ParameterI(original) {}
    // Never animatable, no track.
    PlainParamI(GizmoI* parent, const char* name, int id, uint32_t style)
        : ParameterI(parent, name, id, style, false)
    {}
};
