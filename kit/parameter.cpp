// The shared part of every parameter: flags, int setting, name, track ownership and the base chunk.
#include "kit/parameter.h"

#include "kit/anim_track.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/gizmo.h"
#include "kit/track_key.h"

ParameterI::ParameterI()
    : id_(0), style_(0), flags_(kParamFlagDefault), int_setting_(kParamDefaultIntSetting), track_(nullptr),
      parent_(nullptr)
{}

ParameterI::ParameterI(EditObjectI* original)
    : EditObjectI(original), id_(0), style_(0), flags_(kParamFlagDefault),
      int_setting_(kParamDefaultIntSetting), track_(nullptr), parent_(nullptr)
{}

// An animatable parameter starts with flags 0x80 | 0x200 = 0x280, any other with 0x80.
ParameterI::ParameterI(GizmoI* parent, const char* name, int id, uint32_t style, bool animatable)
    : id_(id), style_(style), flags_(kParamFlagDefault | (animatable ? kParamFlagAnimatable : 0u)),
      int_setting_(kParamDefaultIntSetting), track_(nullptr), name_(name ? name : ""), parent_(parent)
{}

ParameterI::~ParameterI()
{
    // The track is released only when is_live() holds; otherwise the pointer is dropped without
    // release.
    if (is_live()) release_object(track_);
}

void ParameterI::set_flags(uint32_t value) { flags_ = value; }
void ParameterI::add_flags(uint32_t bits) { flags_ |= bits; }
void ParameterI::del_flags(uint32_t bits) { flags_ &= ~bits; }
void ParameterI::toggle_flags(uint32_t bits) { flags_ ^= bits; }
uint32_t ParameterI::get_flags() { return flags_; }

void ParameterI::set_int_setting(int value)
{
    // Values such as 0 or -5 are stored as 1; larger values are kept as given.
    int_setting_ = value < kParamMinIntSetting ? kParamMinIntSetting : value;
}

int ParameterI::get_int_setting() { return int_setting_; }

void ParameterI::set_name(const char* name) { name_ = name ? name : ""; }
const char* ParameterI::get_name() { return name_.c_str(); }

void ParameterI::set_track(AnimTrackC* track)
{
    // The caller hands over a freshly filled track; keeping the constructor's one would leak it.
    if (is_live() && track_ != track) release_object(track_);
    track_ = track;
}

AnimTrackC* ParameterI::get_track() { return track_; }

void ParameterI::set_id(int id) { id_ = id; }
int ParameterI::get_id() { return id_; }
void ParameterI::set_style(uint32_t style) { style_ = style; }
uint32_t ParameterI::get_style() { return style_; }
void ParameterI::set_parent(GizmoI* parent) { parent_ = parent; }
GizmoI* ParameterI::get_parent() { return parent_; }

void ParameterI::take_base(const ParameterI& other)
{
    // The track pointer is not taken here, because copy and restore each handle it their own way.
    id_ = other.id_;
    style_ = other.style_;
    flags_ = other.flags_;
    int_setting_ = other.int_setting_;
    parent_ = other.parent_;
    name_ = other.name_;
}

int ParameterI::notify_parent(int time) { return parent_ ? parent_->notify_parent(id_, time) : 0; }

int ParameterI::save_base(ChunkWriterI* writer)
{
    writer->begin_chunk(kParamChunkBase, kParamChunkVersion);
    // Flags and int setting take 4 bytes each, and the track's chunks follow inside the base
    // chunk. The last write's code is returned.
    int result = writer->write(&flags_, 4);
    result = writer->write(&int_setting_, 4);
    if (track_) result = track_->save(writer);
    writer->end_chunk();
    return result;
}

int ParameterI::load_base(ChunkReaderC* reader)
{
    // The flags read's code is not kept. The result is that of the int-setting read, or of the
    // track's load when there is a track.
    reader->read(&flags_, 4);
    int result = reader->read(&int_setting_, 4);
    // Text and file parameters have no track; their base chunk ends with the int setting.
    if (track_) result = track_->load(reader);
    return result;
}

void ParameterI::write_key(int time, const float (&channels)[kParamMaxKeyChannels])
{
    if (!(flags_ & kParamFlagKeyed) || !track_) return;
    // The key is looked up before the bracket. A missing key is added inside the track's bracket,
    // so its creation belongs to the bracketed edit.
    TrackKeyC* key = track_->find_key(time);
    edit_bracket(track_, edit_log_, [&] {
        if (!key) key = track_->add_key(time);
        if (key) edit_bracket(key, edit_log_, [&] { key->set_values(channels); });
        // This runs after the values are set, on every write, whether the key was found or made.
        track_->prepare_tangents();
    });
}
