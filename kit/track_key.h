// A key: the timed record shared by time spans (no channels) and keyframe tracks (one to four channels).
#pragma once

#include <cstdint>

#include "kit/edit_object.h"

class TrackKeyC : public EditObjectI {
public:
    // Key flags; 1 is never stored.
    static constexpr uint32_t kFlagLinear = 2;
    static constexpr uint32_t kFlagSmooth = 4;  // tension, continuity and bias apply
    static constexpr uint32_t kFlagHold = 8;
    // The only key record version; a record of another version leaves the key as it is.
    static constexpr uint8_t kRecordVersion = 1;

    // No channels (time span keys).
    TrackKeyC();
    // n channels, values and tangents zeroed (track keys); a negative count means none.
    explicit TrackKeyC(int channel_count);
    // Snapshot shell; restore fills it (a key snapshot owns its own floats).
    explicit TrackKeyC(EditObjectI* original);
    // A new live key with n channels.
    static TrackKeyC* create_new(int channel_count);

    // The order of the virtual operations is the contract between modules; do not reorder.
    RootObjectI* create() override;
    ~TrackKeyC() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // copy and restore are the same for a key: every field, the floats into a fresh array.
    void copy(EditObjectI* source) override;
    void restore(EditObjectI* source) override;
    // Writes the key record (no chunk of its own); the result of the last write.
    int save(ChunkWriterI* writer) override;
    // Reads the key record; 0 at once for another record version; 5 when the record holds more
    // channels than this key.
    int load(ChunkReaderC* reader) override;

    // Ticks, relative to the owner's reference.
    virtual int get_time();
    virtual void set_time(int time);
    virtual void set_flags(uint32_t flags);
    // Or.
    virtual void add_flags(uint32_t flags);
    // And-not.
    virtual void del_flags(uint32_t flags);
    // Xor.
    virtual void toggle_flags(uint32_t flags);
    virtual uint32_t get_flags();
    virtual float get_ease_in();
    virtual float get_ease_out();
    virtual float get_tension();
    virtual float get_continuity();
    virtual float get_bias();
    virtual void set_ease_in(float value);
    virtual void set_ease_out(float value);
    virtual void set_tension(float value);
    virtual void set_continuity(float value);
    virtual void set_bias(float value);
    // The last six copy n floats out to, or in from, the caller's array.
    virtual void get_values(float* out);
    virtual void set_values(const float* in);
    virtual void get_in_tangents(float* out);
    virtual void set_in_tangents(const float* in);
    virtual void get_out_tangents(float* out);
    virtual void set_out_tangents(const float* in);

    // Direct access for the track's evaluation and tangent preparation (n floats each).
    int channel_count() const { return n_; }
    float* values() { return channels_; }
    const float* values() const { return channels_; }
    float* in_tangents() { return channels_ + n_; }
    const float* in_tangents() const { return channels_ + n_; }
    float* out_tangents() { return channels_ + 2 * n_; }
    const float* out_tangents() const { return channels_ + 2 * n_; }
    int time() const { return time_; }
    uint32_t flags() const { return flags_; }

private:
    void take_fields(const TrackKeyC& source);

    float* channels_;  // n values, n in tangents, n out tangents; null when n is 0
    int n_;
    float ease_in_;
    float ease_out_;
    float tension_;
    float continuity_;
    float bias_;
    uint32_t flags_;
    int time_;
};
