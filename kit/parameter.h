// ParameterI: one named, typed value of a parameter group, with flags, an optional keyframe track and the
// base chunk every parameter type writes first.
#pragma once

#include <cstdint>
#include <string>

#include "kit/chunk_loop.h"
#include "kit/edit_object.h"

class AnimTrackC;
class GizmoI;

// Type codes; a numeric parameter's code is also its track type and selects its value chunk.
enum : int {
    kParamInt = 1,
    kParamFloat = 2,
    kParamVec2 = 3,
    kParamVec3 = 4,
    kParamColor = 5,
    kParamText = 6,
    kParamFile = 7,
};

// Flag bits.
enum : uint32_t {
    kParamFlagDefault = 0x80,      // set by every constructor, carried along
    kParamFlagKeyed = 0x100,       // the value comes from the track while it has keys
    kParamFlagAnimatable = 0x200,  // the authoring host may animate it
    kParamFlagClamp = 0x400,       // values are clamped into [min, max]
};

// Style words the shipped groups use; their meaning is the authoring host's.
enum : uint32_t {
    kParamStylePlain = 1,
    kParamStyleLabels = 2,
    kParamStyleFile = 8,
    kParamStyleColor = 0x10,
    kParamStyleScale = 0x21,
    kParamStylePosition = 0x81,
    kParamStylePivot = 0x301,
};

// The base chunk: flags, int setting and the track's chunks. Every chunk a parameter writes has version 1.
constexpr uint32_t kParamChunkBase = 0x1000;
constexpr uint32_t kParamChunkVersion = 1;

// More channels than any stored track can hold (its channel count is one byte).
constexpr int kParamMaxKeyChannels = 256;

// The int setting right after construction; it never goes below kParamMinIntSetting.
constexpr int kParamDefaultIntSetting = 60;
constexpr int kParamMinIntSetting = 1;

// The order of these operations is the contract between modules; do not reorder.
class ParameterI : public EditObjectI {
public:
    virtual void set_flags(uint32_t value);
    virtual void add_flags(uint32_t bits);
    virtual void del_flags(uint32_t bits);
    virtual void toggle_flags(uint32_t bits);
    virtual uint32_t get_flags();
    // Values below 1 are stored as 1.
    virtual void set_int_setting(int value);
    virtual int get_int_setting();
    // One of the type codes above.
    virtual int get_type() = 0;
    virtual void set_name(const char* name);
    virtual const char* get_name();
    // Holds the given track from now on; a live parameter releases the one it replaces.
    virtual void set_track(AnimTrackC* track);
    virtual AnimTrackC* get_track();
    // Editing step for the authoring host.
    virtual void set_increment(float increment) = 0;
    virtual float get_increment() = 0;
    // The range as one float per channel; 1 when values are clamped into it, else 0.
    virtual int get_min_max(float* min_out, float* max_out) = 0;
    virtual void set_id(int id);
    virtual int get_id();
    virtual void set_style(uint32_t style);
    virtual uint32_t get_style();
    // set_value with the value built from channel floats; the group's answer to the change.
    virtual int set_value_floats(int time, const float* channels) = 0;
    // get_value written as channel floats.
    virtual void get_value_floats(int time, float* channels_out) = 0;
    virtual void set_parent(GizmoI* parent);
    virtual GizmoI* get_parent();

protected:
    ParameterI();
    // Snapshot shell: default fields, no track of its own until restore.
    explicit ParameterI(EditObjectI* original);
    ParameterI(GizmoI* parent, const char* name, int id, uint32_t style, bool animatable);
    ParameterI(const ParameterI&) = delete;
    ParameterI& operator=(const ParameterI&) = delete;
    // A live parameter releases its track.
    ~ParameterI() override;

    // Takes id, style, flags, int setting, parent and name (copy and restore alike).
    void take_base(const ParameterI& other);
    // Tells the group about a change at that time; its answer, 0 without group.
    int notify_parent(int time);
    // Writes chunk 0x1000: flags, int setting, then the track's chunks as sub-chunks.
    int save_base(ChunkWriterI* writer);
    // Reads the body of chunk 0x1000 (version 1), the track's sub-chunks included.
    int load_base(ChunkReaderC* reader);
    // Walks the chunks of the parameter's own level: the base chunk here, every other id and version 1
    // through own_chunk(id, reader), which returns its code (0 for a chunk it does not know).
    template <typename OwnChunk>
    int load_param_chunks(ChunkReaderC* reader, OwnChunk&& own_chunk);
    // With the keyed flag: writes the channels into the track's key at that time (made when missing),
    // inside the edit brackets of track and key, then prepares the tangents.
    void write_key(int time, const float (&channels)[kParamMaxKeyChannels]);

    int id_;
    uint32_t style_;
    uint32_t flags_;
    int int_setting_;
    AnimTrackC* track_;
    std::string name_;
    GizmoI* parent_;
};

template <typename OwnChunk>
int ParameterI::load_param_chunks(ChunkReaderC* reader, OwnChunk&& own_chunk)
{
    return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        if (version != kParamChunkVersion) return kChunkOk;
        if (id == kParamChunkBase) return load_base(reader);
        return own_chunk(id, reader);
    });
}
