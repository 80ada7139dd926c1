// NumericParamT: what the five animatable parameter types share (static value, range, clamping, keyed
// set and get through the track, copy, restore and the value chunk), written once for all of them.
// It adds no virtual operation of its own: each concrete type declares its own ones after ParameterI's.
#pragma once

#include <cstdint>

#include "kit/parameter.h"

// Traits a concrete type supplies:
//   Value, Comp (int or float), kType, kCount (channels), kUnitRange (colour: range fixed to 0..1, always
//   clamped, no range or increment stored), default_value(), default_increment(), split(value, comps),
//   join(comps) -> value, comp_from_float(float), evaluate(track, time, value*) (the track getter of the type).
template <typename Derived, typename Traits>
class NumericParamT : public ParameterI {
public:
    using Value = typename Traits::Value;
    using Comp = typename Traits::Comp;
    static constexpr int kCount = Traits::kCount;
    // The value chunk: (type code + 1) x 0x1000.
    static constexpr uint32_t kChunkValue = uint32_t(Traits::kType + 1) * 0x1000;
    static_assert(sizeof(Comp) == 4, "every stored component is 32 bits");
    static_assert(kCount >= 1 && kCount <= 4, "one to four channels");

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // Base part, value, range and increment; then the other's track copied into this one's.
    void copy(EditObjectI* source) override;
    // Base part, value, range and increment; the other's track pointer is shared.
    void restore(EditObjectI* source) override;
    // The base chunk, then the value chunk.
    int save(ChunkWriterI* writer) override;
    // Fields as stored: neither range nor value is clamped.
    int load(ChunkReaderC* reader) override;
    int get_type() override;
    void set_increment(float increment) override;
    float get_increment() override;
    int get_min_max(float* min_out, float* max_out) override;
    int set_value_floats(int time, const float* channels) override;
    void get_value_floats(int time, float* channels_out) override;

protected:
    NumericParamT();
    explicit NumericParamT(EditObjectI* original);
    NumericParamT(GizmoI* parent, const char* name, const Value& value, int id, uint32_t style,
                  bool animatable, const Value& min, const Value& max, Comp increment);

    // Stores both bounds; the clamp flag is set when any component of min and max differ.
    void store_range(const Value& min, const Value& max);
    // The set_value algorithm: clamp, store, write a key when keyed, tell the group.
    int store_value(int time, const Value& value);
    // The get_value algorithm: the track's clamped value while keyed with keys, else the static value.
    void read_value(int time, Value* out);
    // Walks the parameter's chunks; own_chunk(id, reader) gets the ids other than base and value chunk.
    template <typename OwnChunk>
    int load_numeric(ChunkReaderC* reader, OwnChunk&& own_chunk);

    Value value_;
    Value min_;
    Value max_;
    Comp increment_;

private:
    void clamp(Value* value) const;
    int load_value_chunk(ChunkReaderC* reader);
};

template <typename Derived, typename Traits>
template <typename OwnChunk>
int NumericParamT<Derived, Traits>::load_numeric(ChunkReaderC* reader, OwnChunk&& own_chunk)
{
    return load_param_chunks(reader, [&](uint32_t id, ChunkReaderC* level) -> int {
        if (id == kChunkValue) return load_value_chunk(level);
        return own_chunk(id, level);
    });
}
