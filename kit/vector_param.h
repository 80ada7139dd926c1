// VectorParamT: the 2D and 3D vector parameters, which differ only in their value type: both take the
// numeric template and add the same five operations, in this order, after ParameterI's.
#pragma once

#include "kit/numeric_param.h"

// The order of the virtual operations is the contract between modules; do not reorder.
template <typename Derived, typename Traits>
class VectorParamT : public NumericParamT<Derived, Traits> {
    using Base = NumericParamT<Derived, Traits>;

public:
    using Value = typename Traits::Value;

    // Value zero, increment 0.01, no range.
    VectorParamT() = default;
    explicit VectorParamT(EditObjectI* original) : Base(original) {}
    VectorParamT(GizmoI* parent, const char* name, const Value& value, int id, uint32_t style,
                 bool animatable, const Value& min, const Value& max, float increment)
        : Base(parent, name, value, id, style, animatable, min, max, increment)
    {}
    static Derived* create_new(GizmoI* parent, const char* name, const Value& value, int id, uint32_t style,
                               bool animatable, const Value& min, const Value& max, float increment)
    {
        return new Derived(parent, name, value, id, style, animatable, min, max, increment);
    }

    // Clamping per component while any component of min and max differ.
    virtual void set_min_max(const Value& min, const Value& max) { this->store_range(min, max); }
    virtual const Value* get_min() { return &this->min_; }
    virtual const Value* get_max() { return &this->max_; }
    // Clamped when a range is set; keyed, it writes a key at that time. The group's answer.
    virtual int set_value(int time, const Value& value) { return this->store_value(time, value); }
    virtual void get_value(int time, Value* out) { this->read_value(time, out); }
};
