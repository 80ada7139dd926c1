// The keyframe track of an animatable parameter: time-sorted keys with Kochanek-Bartels tangents,
// per-key ease, out-of-range modes, evaluation at an integer tick, and its own chunks.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/edit_object.h"
#include "kit/key_interpolation.h"

class TrackKeyC;
class Vec2C;
class Vec3C;
class RgbaC;

class AnimTrackC : public EditObjectI {
public:
    // Track types: the parameter type codes of the animatable parameters.
    static constexpr int kTypeNone = 0;
    static constexpr int kTypeInt = 1;
    static constexpr int kTypeFloat = 2;
    static constexpr int kTypeVec2 = 3;
    static constexpr int kTypeVec3 = 4;
    static constexpr int kTypeColor = 5;
    // Out-of-range modes (before and after): 1 and every unknown value hold the end key's value;
    // 2 wraps the time into the key range; 3 wraps and also joins the end keys' tangents across it.
    static constexpr int kRangeHold = kKeyRangeHold;
    static constexpr int kRangeWrap = kKeyRangeWrap;
    static constexpr int kRangeWrapTangents = kKeyRangeWrapTangents;

    static constexpr uint32_t kChunkSettings = 0x1000;  // channel count, type, before, after: 4 bytes
    static constexpr uint32_t kChunkKey = 0x2000;       // one key record per key
    static constexpr uint32_t kVersion = 1;

    // The typed getters evaluate into a buffer of this many floats.
    static constexpr int kMaxTypedChannels = 4;

    // Type 0, no channels, modes 1.
    AnimTrackC();
    // Snapshot shell: modes 1, channel count 0; type and keys come with the following restore.
    explicit AnimTrackC(EditObjectI* original);
    // A new live track of that type, modes 1, no keys.
    static AnimTrackC* create_new(int track_type);
    // Channel count of a track type, or -1 for a type that has none of its own.
    static int channels_of_type(int track_type);

    // The order of the virtual operations is the contract between modules; do not reorder.
    RootObjectI* create() override;
    // A live track releases its keys; a snapshot releases none.
    ~AnimTrackC() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // Deep: modes, channel count and type; releases its keys, appends a duplicate of each source key.
    void copy(EditObjectI* source) override;
    // Shallow: modes, key pointers and type; the channel count stays.
    void restore(EditObjectI* source) override;
    // Chunk 0x1000, then one chunk 0x2000 per key.
    int save(ChunkWriterI* writer) override;
    // Sorts and prepares the tangents when the level ends well.
    int load(ChunkReaderC* reader) override;

    virtual int get_key_count();
    // Key i, or null when i is out of range.
    virtual TrackKeyC* get_key(int i);
    // Removes key i. With an edit log the key goes to the log as removed; the track never releases
    // it, so without a log the caller that deletes it owns it (take it with get_key first).
    virtual void delete_key(int i);
    // The first key, in list order, at exactly this time, or null.
    virtual TrackKeyC* find_key(int time);
    // A new key holding the curve's value at its time (hold on an integer track, else smooth);
    // sorted in, tangents prepared, noted as added with an edit log.
    virtual TrackKeyC* add_key(int time);
    virtual void set_before_mode(int mode);
    virtual void set_after_mode(int mode);
    virtual int get_before_mode();
    virtual int get_after_mode();
    // Ascending by time; keys of equal time end in no defined order.
    virtual void sort_keys();
    // Recomputes in and out tangents; whoever changes key data calls it afterwards.
    virtual void prepare_tangents();
    // Channels 0-3 as r, g, b, a.
    virtual void get_color(RgbaC* out, int time);
    // Channels 0-2.
    virtual void get_vec3(Vec3C* out, int time);
    // Channels 0-1 as x, y.
    virtual void get_vec2(Vec2C* out, int time);
    // Channel 0.
    virtual void get_float(float* out, int time);
    // Channel 0 truncated toward zero (NaN gives 0; out-of-range values are clamped).
    virtual void get_int(int* out, int time);
    // Writes channel-count floats.
    virtual void evaluate(float* out, int time);
    // Smallest (largest) value of any channel of any key; 0 without keys or channels.
    virtual float get_min_value();
    virtual float get_max_value();
    // Time of the first (last) key in list order; 0 without keys.
    virtual int get_first_key_time();
    virtual int get_last_key_time();
    virtual int get_track_type();
    // Sets the type and, for a known type, its channel count.
    virtual void set_track_type(int track_type);
    virtual int get_channel_count();

private:
    void release_keys();
    // Notes whether the keys are in time order, which lets evaluation find its segment by halving.
    void check_order();
    // Evaluates the first `count` channels; never allocates.
    void evaluate_channels(float* out, int count, int time) const;

    std::vector<TrackKeyC*> keys_;
    int before_mode_;
    int after_mode_;
    unsigned int channel_count_;
    int track_type_;
    // True when the keys were in time order at the last sort, preparation, load, copy or restore.
    bool keys_sorted_ = true;
};
