// Member definitions of NumericParamT; included only by the .cpp of each numeric type, which instantiates
// the template for itself.
#pragma once

#include "kit/anim_track.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/numeric_param.h"

template <typename Derived, typename Traits>
NumericParamT<Derived, Traits>::NumericParamT()
    : value_(Traits::default_value()), min_(Traits::unit_min()), max_(Traits::unit_max()),
      increment_(Traits::default_increment())
{
    // Non-colour types start with an empty range: min and max both zero, and store_range clears
    // the clamp flag because no component differs. The colour keeps the unit bounds from the
    // initializer list and stores no range.
    if (!Traits::kUnitRange) store_range(Traits::zero(), Traits::zero());
    track_ = AnimTrackC::create_new(Traits::kType);
}

template <typename Derived, typename Traits>
NumericParamT<Derived, Traits>::NumericParamT(EditObjectI* original)
    : ParameterI(original), value_(Traits::default_value()), min_(Traits::unit_min()),
      max_(Traits::unit_max()), increment_(Traits::default_increment())
{
    // Only the fields are reset. No track is made, and the clamp flag stays as ParameterI's
    // constructor left it (not set) until restore takes the original's.
    if (!Traits::kUnitRange) min_ = max_ = Traits::zero();
}

template <typename Derived, typename Traits>
NumericParamT<Derived, Traits>::NumericParamT(GizmoI* parent, const char* name, const Value& value, int id,
                                              uint32_t style, bool animatable, const Value& min,
                                              const Value& max, Comp increment)
    : ParameterI(parent, name, id, style, animatable), value_(value), min_(Traits::unit_min()),
      max_(Traits::unit_max()), increment_(Traits::default_increment())
{
    // The colour keeps its range and step fixed, and its initial value as given: only set and get clamp it.
    if (!Traits::kUnitRange) {
        increment_ = increment;
        store_range(min, max);
        // Clamping runs after the range is stored so the new bounds apply: with min 0, max 10, a
        // value of 12 becomes 10. With min equal to max the flag is off and 12 stays.
        clamp(&value_);
    }
    track_ = AnimTrackC::create_new(Traits::kType);
}

template <typename Derived, typename Traits>
RootObjectI* NumericParamT<Derived, Traits>::create()
{
    return new Derived();
}

template <typename Derived, typename Traits>
EditObjectI* NumericParamT<Derived, Traits>::create_from(EditObjectI* original)
{
    return new Derived(original);
}

template <typename Derived, typename Traits>
void NumericParamT<Derived, Traits>::copy(EditObjectI* source)
{
    NumericParamT* other = static_cast<NumericParamT*>(source);
    // The source must be a parameter of this same concrete type, as static_cast does not check it.
    // A null source or a copy onto itself does nothing.
    if (!other || other == this) return;
    take_base(*other);
    value_ = other->value_;
    min_ = other->min_;
    max_ = other->max_;
    increment_ = other->increment_;
    // Keys are copied into this parameter's own track, so the two tracks stay separate objects. If
    // either side has no track, the tracks are left as they are.
    if (track_ && other->track_) track_->copy(other->track_);
}

template <typename Derived, typename Traits>
void NumericParamT<Derived, Traits>::restore(EditObjectI* source)
{
    NumericParamT* other = static_cast<NumericParamT*>(source);
    if (!other || other == this) return;
    take_base(*other);
    value_ = other->value_;
    min_ = other->min_;
    max_ = other->max_;
    increment_ = other->increment_;
    // Unlike copy, this takes the pointer itself, so afterwards both parameters point at one track
    // object.
    track_ = other->track_;
}

template <typename Derived, typename Traits>
int NumericParamT<Derived, Traits>::save(ChunkWriterI* writer)
{
    save_base(writer);
    // After the base chunk come the value components, then the increment, min and max components,
    // each 4 bytes. For kCount 3 that is 12 + 4 + 12 + 12 = 40 bytes; the colour writes only its
    // value.
    writer->begin_chunk(kChunkValue, kParamChunkVersion);
    Comp comps[kCount];
    Traits::split(value_, comps);
    int result = writer->write(comps, sizeof comps);
    if (!Traits::kUnitRange) {
        writer->write(&increment_, sizeof increment_);
        Traits::split(min_, comps);
        writer->write(comps, sizeof comps);
        Traits::split(max_, comps);
        result = writer->write(comps, sizeof comps);
    }
    writer->end_chunk();
    // The returned code is that of the last write: the value's for the colour, the max's
    // otherwise.
    return result;
}

template <typename Derived, typename Traits>
int NumericParamT<Derived, Traits>::load(ChunkReaderC* reader)
{
    // Chunks with any other id are accepted and skipped by returning kChunkOk.
    return load_numeric(reader, [](uint32_t, ChunkReaderC*) { return int(kChunkOk); });
}

template <typename Derived, typename Traits>
int NumericParamT<Derived, Traits>::load_value_chunk(ChunkReaderC* reader)
{
    // Read as stored: value, then increment, min and max (none of them for the colour).
    Comp value[kCount] = {};
    Comp min[kCount] = {};
    Comp max[kCount] = {};
    // Reads go into locals, seeded with zero and the current increment, so a failed read leaves
    // every field of the parameter as it was.
    Comp increment = increment_;
    int result = reader->read(value, sizeof value);
    if (!Traits::kUnitRange) {
        reader->read(&increment, sizeof increment);
        reader->read(min, sizeof min);
        result = reader->read(max, sizeof max);
    }
    // Only the last read's code decides. The clamp flag is not recomputed from the loaded range;
    // it stays as the base chunk's flags set it.
    if (result != kChunkOk) return result;
    value_ = Traits::join(value);
    if (!Traits::kUnitRange) {
        increment_ = increment;
        min_ = Traits::join(min);
        max_ = Traits::join(max);
    }
    return result;
}

template <typename Derived, typename Traits>
int NumericParamT<Derived, Traits>::get_type()
{
    return Traits::kType;
}

template <typename Derived, typename Traits>
void NumericParamT<Derived, Traits>::set_increment(float increment)
{
    if (!Traits::kUnitRange) increment_ = Traits::comp_from_float(increment);
}

template <typename Derived, typename Traits>
float NumericParamT<Derived, Traits>::get_increment()
{
    return float(increment_);
}

template <typename Derived, typename Traits>
int NumericParamT<Derived, Traits>::get_min_max(float* min_out, float* max_out)
{
    // Each non-null buffer receives kCount floats, so callers must pass room for that many.
    Comp comps[kCount];
    if (min_out) {
        Traits::split(min_, comps);
        for (int i = 0; i < kCount; ++i) min_out[i] = float(comps[i]);
    }
    if (max_out) {
        Traits::split(max_, comps);
        for (int i = 0; i < kCount; ++i) max_out[i] = float(comps[i]);
    }
    // The colour always reports 1. Other types report the clamp flag, so an empty range (min equal
    // to max) gives 0.
    return Traits::kUnitRange || (flags_ & kParamFlagClamp) ? 1 : 0;
}

template <typename Derived, typename Traits>
int NumericParamT<Derived, Traits>::set_value_floats(int time, const float* channels)
{
    // A null array changes nothing and notifies no group; otherwise kCount floats are read and
    // each is converted by comp_from_float.
    if (!channels) return 0;
    Comp comps[kCount];
    for (int i = 0; i < kCount; ++i) comps[i] = Traits::comp_from_float(channels[i]);
    return static_cast<Derived*>(this)->set_value(time, Traits::join(comps));
}

template <typename Derived, typename Traits>
void NumericParamT<Derived, Traits>::get_value_floats(int time, float* channels_out)
{
    if (!channels_out) return;
    Value value = value_;
    static_cast<Derived*>(this)->get_value(time, &value);
    Comp comps[kCount];
    Traits::split(value, comps);
    for (int i = 0; i < kCount; ++i) channels_out[i] = float(comps[i]);
}

template <typename Derived, typename Traits>
void NumericParamT<Derived, Traits>::store_range(const Value& min, const Value& max)
{
    min_ = min;
    max_ = max;
    Comp low[kCount];
    Comp high[kCount];
    Traits::split(min, low);
    Traits::split(max, high);
    bool differ = false;
    // One differing component turns clamping on for every channel: a vec2 range (0,5)..(10,5)
    // clamps x into 0..10 and pins y to 5.
    for (int i = 0; i < kCount; ++i) differ = differ || low[i] != high[i];
    if (differ)
        flags_ |= kParamFlagClamp;
    else
        flags_ &= ~kParamFlagClamp;
}

template <typename Derived, typename Traits>
void NumericParamT<Derived, Traits>::clamp(Value* value) const
{
    // The colour always clamps, into its fixed unit range; other types clamp only when the clamp
    // flag is set.
    if (!Traits::kUnitRange && !(flags_ & kParamFlagClamp)) return;
    Comp comps[kCount];
    Comp low[kCount];
    Comp high[kCount];
    Traits::split(*value, comps);
    Traits::split(min_, low);
    Traits::split(max_, high);
    // Raised to min first, then lowered to max: with min above max the result is max.
    for (int i = 0; i < kCount; ++i) {
        if (comps[i] < low[i]) comps[i] = low[i];
        if (comps[i] > high[i]) comps[i] = high[i];
    }
    *value = Traits::join(comps);
}

template <typename Derived, typename Traits>
int NumericParamT<Derived, Traits>::store_value(int time, const Value& value)
{
    value_ = value;
    // The value is clamped before it is kept, so both the static value and any key written hold
    // the clamped value. The static value is replaced whatever the time.
    clamp(&value_);
    if (flags_ & kParamFlagKeyed) {
        // Channels past kCount stay zero. write_key repeats the keyed check and also needs a
        // track.
        float channels[kParamMaxKeyChannels] = {};
        Comp comps[kCount];
        Traits::split(value_, comps);
        for (int i = 0; i < kCount; ++i) channels[i] = float(comps[i]);
        write_key(time, channels);
    }
    // The group is told even when no key was written, and its answer is the result.
    return notify_parent(time);
}

template <typename Derived, typename Traits>
void NumericParamT<Derived, Traits>::read_value(int time, Value* out)
{
    if (!out) return;
    // A keyed parameter whose track has no keys falls back to the static value.
    if ((flags_ & kParamFlagKeyed) && track_ && track_->get_key_count() > 0) {
        Value evaluated = value_;
        Traits::evaluate(track_, time, &evaluated);
        // Track values are clamped like set values, so keys stored before a narrower range read
        // back inside it.
        clamp(&evaluated);
        *out = evaluated;
    } else {
        *out = value_;
    }
}
