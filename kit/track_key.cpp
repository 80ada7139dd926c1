// Keys: fields, copies and the stored key record.
#include "kit/track_key.h"

#include <cstring>

#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"

namespace {

// One zeroed block of 3n floats holds values, in tangents and out tangents; zero or negative n
// gives no array.
float* new_channels(int n)
{
    if (n <= 0) return nullptr;
    float* channels = new float[3 * n];
    std::memset(channels, 0, sizeof(float) * 3 * n);
    return channels;
}

}  // namespace

TrackKeyC::TrackKeyC() : TrackKeyC(0) {}

// A negative count is stored as 0.
TrackKeyC::TrackKeyC(int channel_count)
    : channels_(nullptr), n_(channel_count > 0 ? channel_count : 0), ease_in_(0.0f), ease_out_(0.0f),
      tension_(0.0f), continuity_(0.0f), bias_(0.0f), flags_(kFlagLinear), time_(0)
{
    channels_ = new_channels(n_);
}

// A snapshot shell starts with no channels and no array; restore gives it the source's count and a
// fresh copy of its floats.
TrackKeyC::TrackKeyC(EditObjectI* original)
    : EditObjectI(original), channels_(nullptr), n_(0), ease_in_(0.0f), ease_out_(0.0f), tension_(0.0f),
      continuity_(0.0f), bias_(0.0f), flags_(kFlagLinear), time_(0)
{}

TrackKeyC* TrackKeyC::create_new(int channel_count) { return new TrackKeyC(channel_count); }

RootObjectI* TrackKeyC::create() { return new TrackKeyC(); }

// A key owns its floats whether live or a snapshot.
TrackKeyC::~TrackKeyC() { delete[] channels_; }

EditObjectI* TrackKeyC::create_from(EditObjectI* original) { return new TrackKeyC(original); }

// The new array is built and filled before the old one is deleted, and the key takes the source's
// channel count, so the key never shares floats with its source.
void TrackKeyC::take_fields(const TrackKeyC& source)
{
    if (&source == this) return;
    float* channels = new_channels(source.n_);
    if (channels) std::memcpy(channels, source.channels_, sizeof(float) * 3 * source.n_);
    delete[] channels_;
    channels_ = channels;
    n_ = source.n_;
    ease_in_ = source.ease_in_;
    ease_out_ = source.ease_out_;
    tension_ = source.tension_;
    continuity_ = source.continuity_;
    bias_ = source.bias_;
    flags_ = source.flags_;
    time_ = source.time_;
}

void TrackKeyC::copy(EditObjectI* source)
{
    if (source) take_fields(*static_cast<TrackKeyC*>(source));
}

void TrackKeyC::restore(EditObjectI* source)
{
    if (source) take_fields(*static_cast<TrackKeyC*>(source));
}

int TrackKeyC::save(ChunkWriterI* writer)
{
    // The count is one byte, so a key wider than that stores as many values as the byte says.
    const int stored = n_ < 255 ? n_ : 255;
    const uint8_t head[2] = {kRecordVersion, static_cast<uint8_t>(stored)};
    writer->write(head, 2);
    if (stored > 0) writer->write(channels_, static_cast<uint32_t>(sizeof(float) * stored));
    const int32_t time = time_;
    writer->write(&time, 4);
    // Only the low byte is kept, with bit 1 cleared: 0x10B is stored as 0x0A.
    const uint8_t flags = static_cast<uint8_t>(flags_ & 0xFF & ~1u);
    writer->write(&flags, 1);
    const float shape[5] = {ease_in_, ease_out_, tension_, continuity_, bias_};
    return writer->write(shape, sizeof(shape));
}

int TrackKeyC::load(ChunkReaderC* reader)
{
    uint8_t version = 0;
    int code = reader->read(&version, 1);
    if (code != kChunkOk) return code;
    // After a version byte other than 1, nothing more is read and the key is unchanged.
    if (version != kRecordVersion) return kChunkOk;

    uint8_t stored = 0;
    if ((code = reader->read(&stored, 1)) != kChunkOk) return code;
    // The array was made for the owner's channel count; a wider record would overrun it.
    if (stored > n_) return kChunkReadError;
    // Only stored floats are read; with fewer stored values than channels, the remaining channels
    // keep what they held.
    if (stored > 0 && (code = reader->read(channels_, static_cast<int>(sizeof(float) * stored))) != kChunkOk)
        return code;

    int32_t time = 0;
    if ((code = reader->read(&time, 4)) != kChunkOk) return code;
    // Fields are assigned as each read succeeds, so a failure further on leaves earlier fields
    // updated and later ones unchanged.
    time_ = time;
    uint8_t flags = 0;
    if ((code = reader->read(&flags, 1)) != kChunkOk) return code;
    flags_ = flags;
    float shape[5] = {ease_in_, ease_out_, tension_, continuity_, bias_};
    // The five shape fields are taken only if the whole 20-byte read succeeds.
    code = reader->read(shape, sizeof(shape));
    if (code != kChunkOk) return code;
    ease_in_ = shape[0];
    ease_out_ = shape[1];
    tension_ = shape[2];
    continuity_ = shape[3];
    bias_ = shape[4];
    return code;
}

int TrackKeyC::get_time() { return time_; }

void TrackKeyC::set_time(int time) { time_ = time; }

void TrackKeyC::set_flags(uint32_t flags) { flags_ = flags; }

void TrackKeyC::add_flags(uint32_t flags) { flags_ |= flags; }

void TrackKeyC::del_flags(uint32_t flags) { flags_ &= ~flags; }

void TrackKeyC::toggle_flags(uint32_t flags) { flags_ ^= flags; }

uint32_t TrackKeyC::get_flags() { return flags_; }

float TrackKeyC::get_ease_in() { return ease_in_; }

float TrackKeyC::get_ease_out() { return ease_out_; }

float TrackKeyC::get_tension() { return tension_; }

float TrackKeyC::get_continuity() { return continuity_; }

float TrackKeyC::get_bias() { return bias_; }

void TrackKeyC::set_ease_in(float value) { ease_in_ = value; }

void TrackKeyC::set_ease_out(float value) { ease_out_ = value; }

void TrackKeyC::set_tension(float value) { tension_ = value; }

void TrackKeyC::set_continuity(float value) { continuity_ = value; }

void TrackKeyC::set_bias(float value) { bias_ = value; }

void TrackKeyC::get_values(float* out)
{
    // The caller's array must hold n floats; a key with no channels copies nothing.
    if (n_ > 0) std::memcpy(out, channels_, sizeof(float) * n_);
}

void TrackKeyC::set_values(const float* in)
{
    if (n_ > 0) std::memcpy(channels_, in, sizeof(float) * n_);
}

void TrackKeyC::get_in_tangents(float* out)
{
    // In tangents start at offset n in the block.
    if (n_ > 0) std::memcpy(out, channels_ + n_, sizeof(float) * n_);
}

void TrackKeyC::set_in_tangents(const float* in)
{
    if (n_ > 0) std::memcpy(channels_ + n_, in, sizeof(float) * n_);
}

void TrackKeyC::get_out_tangents(float* out)
{
    // Out tangents start at offset 2n.
    if (n_ > 0) std::memcpy(out, channels_ + 2 * n_, sizeof(float) * n_);
}

void TrackKeyC::set_out_tangents(const float* in)
{
    if (n_ > 0) std::memcpy(channels_ + 2 * n_, in, sizeof(float) * n_);
}
