// Keyframe tracks: key list edits, tangent preparation, evaluation and the track's chunks.
#include "kit/anim_track.h"

#include <algorithm>
#include <cstring>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/edit_log.h"
#include "kit/key_interpolation.h"
#include "kit/rgba.h"
#include "kit/tick_math.h"
#include "kit/track_key.h"
#include "kit/vec2.h"
#include "kit/vec3.h"

namespace {

// Channel count of each known track type, indexed by type.
constexpr int kTypeChannels[] = {0, 1, 1, 2, 3, 4};
static_assert(sizeof(kTypeChannels) / sizeof(kTypeChannels[0]) == AnimTrackC::kTypeColor + 1,
              "one channel count per track type");

bool is_smooth(const TrackKeyC* key) { return (key->flags() & TrackKeyC::kFlagSmooth) != 0; }

int min_channels(int count, const TrackKeyC* a, const TrackKeyC* b)
{
    return std::min(count, std::min(a->channel_count(), b->channel_count()));
}

// A key may hold fewer channels than the track when its type was changed after the key was made; the
// missing channels read as 0.
void copy_values(float* out, int count, const TrackKeyC* key)
{
    const int held = std::min(count, key->channel_count());
    if (held > 0) std::memcpy(out, key->values(), sizeof(float) * size_t(held));
    for (int c = held; c < count; ++c) out[c] = 0.0f;
}

void two_key_rule(TrackKeyC* k0, TrackKeyC* k1, int count)
{
    const int m = min_channels(count, k0, k1);
    const float t0 = k0->get_tension(), t1 = k1->get_tension();
    for (int c = 0; c < m; ++c) {
        k0->out_tangents()[c] = two_key_tangent(k0->values()[c], k1->values()[c], t0);
        k1->in_tangents()[c] = two_key_tangent(k0->values()[c], k1->values()[c], t1);
    }
}

// Out tangent of key i from its successor j and j's in tangent.
void start_rule(TrackKeyC* i, TrackKeyC* j, int count)
{
    const int m = min_channels(count, i, j);
    const float ti = i->get_tension();
    for (int c = 0; c < m; ++c)
        i->out_tangents()[c] = start_out_tangent(i->values()[c], j->values()[c], j->in_tangents()[c], ti);
}

// In tangent of key j from its predecessor i and i's out tangent.
void end_rule(TrackKeyC* i, TrackKeyC* j, int count)
{
    const int m = min_channels(count, i, j);
    const float tj = j->get_tension();
    for (int c = 0; c < m; ++c)
        j->in_tangents()[c] = end_in_tangent(i->values()[c], j->values()[c], i->out_tangents()[c], tj);
}

// Tension/continuity/bias tangents of key k between p and n; `range` is the last minus the first key
// time, used to carry neighbours across a wrap.
void smooth_rule(TrackKeyC* p, TrackKeyC* k, TrackKeyC* n, int64_t range, int count)
{
    const SmoothTangentWeightsC w = smooth_tangent_weights(
        p->time(), k->time(), n->time(), range, k->get_tension(), k->get_continuity(), k->get_bias());
    const int m = std::min(min_channels(count, p, k), n->channel_count());
    for (int c = 0; c < m; ++c) {
        if (w.flat) {
            // Neighbours at one time leave no spacing to weigh by: the curve passes flat through the key.
            k->in_tangents()[c] = k->out_tangents()[c] = 0.0f;
            continue;
        }
        const float d0 = k->values()[c] - p->values()[c];
        const float d1 = n->values()[c] - k->values()[c];
        k->in_tangents()[c] = w.in_from_prev * d0 + w.in_to_next * d1;
        k->out_tangents()[c] = w.out_from_prev * d0 + w.out_to_next * d1;
    }
}

}  // namespace

AnimTrackC::AnimTrackC()
    : before_mode_(kRangeHold), after_mode_(kRangeHold), channel_count_(0), track_type_(kTypeNone)
{}

AnimTrackC::AnimTrackC(EditObjectI* original)
    : EditObjectI(original), before_mode_(kRangeHold), after_mode_(kRangeHold), channel_count_(0),
      track_type_(kTypeNone)
{}

AnimTrackC* AnimTrackC::create_new(int track_type)
{
    AnimTrackC* track = new AnimTrackC();
    track->set_track_type(track_type);
    return track;
}

int AnimTrackC::channels_of_type(int track_type)
{
    if (track_type < kTypeNone || track_type > kTypeColor) return -1;
    return kTypeChannels[track_type];
}

RootObjectI* AnimTrackC::create() { return new AnimTrackC(); }

AnimTrackC::~AnimTrackC()
{
    if (is_live()) release_keys();
}

void AnimTrackC::release_keys()
{
    for (TrackKeyC* key : keys_) release_object(key);
    keys_.clear();
}

void AnimTrackC::check_order()
{
    keys_sorted_ = true;
    for (size_t i = 1; i < keys_.size() && keys_sorted_; ++i)
        keys_sorted_ = keys_[i - 1]->time() <= keys_[i]->time();
}

EditObjectI* AnimTrackC::create_from(EditObjectI* original) { return new AnimTrackC(original); }

void AnimTrackC::copy(EditObjectI* source)
{
    AnimTrackC* other = static_cast<AnimTrackC*>(source);
    if (!other || other == this) return;
    before_mode_ = other->before_mode_;
    after_mode_ = other->after_mode_;
    channel_count_ = other->channel_count_;
    track_type_ = other->track_type_;
    // A snapshot shares its keys with the original, so only a live track frees what it held.
    if (is_live())
        release_keys();
    else
        keys_.clear();
    for (TrackKeyC* key : other->keys_) keys_.push_back(static_cast<TrackKeyC*>(key->duplicate()));
    check_order();
}

void AnimTrackC::restore(EditObjectI* source)
{
    AnimTrackC* other = static_cast<AnimTrackC*>(source);
    if (!other || other == this) return;
    before_mode_ = other->before_mode_;
    after_mode_ = other->after_mode_;
    keys_ = other->keys_;
    track_type_ = other->track_type_;
    check_order();
}

int AnimTrackC::save(ChunkWriterI* writer)
{
    writer->begin_chunk(kChunkSettings, kVersion);
    const uint8_t settings[4] = {uint8_t(channel_count_), uint8_t(track_type_), uint8_t(before_mode_),
                                 uint8_t(after_mode_)};
    int code = writer->write(settings, 4);
    writer->end_chunk();
    for (TrackKeyC* key : keys_) {
        writer->begin_chunk(kChunkKey, kVersion);
        code = key->save(writer);
        writer->end_chunk();
    }
    return code;
}

int AnimTrackC::load(ChunkReaderC* reader)
{
    const int code = load_chunk_level(reader, [this, reader](uint32_t id, uint32_t version) {
        if (version != kVersion) return int(kChunkOk);
        if (id == kChunkSettings) {
            uint8_t settings[4] = {0, 0, 0, 0};
            const int result = reader->read(settings, 4);
            if (result != kChunkOk) return result;
            // Callers evaluate a track of a known type into storage of that type's width, so a wider
            // stored count would overrun it.
            const int type_channels = channels_of_type(settings[1]);
            if (type_channels >= 0 && settings[0] > type_channels) return int(kChunkReadError);
            // The keys read so far were made with the current count, and the save stores one count for
            // all keys: a later settings chunk that changed it would leave a track whose save no load
            // reads back (our saver writes the settings before any key, so no document of ours has one).
            if (!keys_.empty() && settings[0] != channel_count_) return int(kChunkReadError);
            channel_count_ = settings[0];
            track_type_ = settings[1];
            before_mode_ = settings[2];
            after_mode_ = settings[3];
            return result;
        }
        if (id == kChunkKey) {
            TrackKeyC* key = TrackKeyC::create_new(int(channel_count_));
            const int result = key->load(reader);
            keys_.push_back(key);
            return result;
        }
        return int(kChunkOk);
    });
    if (code != kChunkOk) {
        check_order();
        return code;
    }
    sort_keys();
    prepare_tangents();
    return kChunkOk;
}

int AnimTrackC::get_key_count() { return int(keys_.size()); }

TrackKeyC* AnimTrackC::get_key(int i)
{
    if (i < 0 || i >= get_key_count()) return nullptr;
    return keys_[size_t(i)];
}

void AnimTrackC::delete_key(int i)
{
    TrackKeyC* key = get_key(i);
    if (!key) return;
    keys_.erase(keys_.begin() + i);
    if (edit_log_) edit_log_->note(key, kEditRemoved);
}

TrackKeyC* AnimTrackC::find_key(int time)
{
    for (TrackKeyC* key : keys_)
        if (key->time() == time) return key;
    return nullptr;
}

TrackKeyC* AnimTrackC::add_key(int time)
{
    TrackKeyC* key = TrackKeyC::create_new(int(channel_count_));
    // The key takes the curve's value at its own time, so adding it leaves the curve there unchanged.
    evaluate_channels(key->values(), key->channel_count(), time);
    key->set_time(time);
    key->set_flags(track_type_ == kTypeInt ? TrackKeyC::kFlagHold : TrackKeyC::kFlagSmooth);
    keys_.push_back(key);
    sort_keys();
    prepare_tangents();
    if (edit_log_) edit_log_->note(key, kEditAdded);
    return key;
}

void AnimTrackC::set_before_mode(int mode) { before_mode_ = mode; }

void AnimTrackC::set_after_mode(int mode) { after_mode_ = mode; }

int AnimTrackC::get_before_mode() { return before_mode_; }

int AnimTrackC::get_after_mode() { return after_mode_; }

void AnimTrackC::sort_keys()
{
    // Equal times may end in any order, so a stable sort is one of the allowed results.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](TrackKeyC* a, TrackKeyC* b) { return a->time() < b->time(); });
    keys_sorted_ = true;
}

void AnimTrackC::prepare_tangents()
{
    // Key editors call this after every change, so it is where a changed order becomes known.
    check_order();
    const int n = get_key_count();
    if (n < 2) return;
    const int count = int(channel_count_);
    TrackKeyC** k = keys_.data();

    if (edit_log_) {
        for (int i = 0; i < n; ++i) edit_bracket(k[i], edit_log_, [] {});
    }

    if (n == 2 && is_smooth(k[0]) && is_smooth(k[1])) {
        two_key_rule(k[0], k[1], count);
        return;
    }

    const int64_t range = int64_t(k[n - 1]->time()) - int64_t(k[0]->time());
    // Each rule reads the tangents that the steps before it left, so the order of the steps matters.
    for (int i = 1; i <= n - 2; ++i)
        if (is_smooth(k[i])) smooth_rule(k[i - 1], k[i], k[i + 1], range, count);
    for (int i = 0; i <= n - 2; ++i)
        if (!is_smooth(k[i]) && is_smooth(k[i + 1])) start_rule(k[i], k[i + 1], count);
    if (is_smooth(k[0])) {
        if (before_mode_ == kRangeWrapTangents)
            smooth_rule(k[n - 2], k[0], k[1], range, count);
        else
            start_rule(k[0], k[1], count);
    }
    for (int i = 1; i <= n - 1; ++i)
        if (!is_smooth(k[i]) && is_smooth(k[i - 1])) end_rule(k[i - 1], k[i], count);
    if (is_smooth(k[n - 1])) {
        if (after_mode_ == kRangeWrapTangents)
            smooth_rule(k[n - 2], k[n - 1], k[1], range, count);
        else
            end_rule(k[n - 2], k[n - 1], count);
    }
}

void AnimTrackC::get_color(RgbaC* out, int time)
{
    float v[kMaxTypedChannels] = {0.0f, 0.0f, 0.0f, 0.0f};
    evaluate_channels(v, std::min(int(channel_count_), kMaxTypedChannels), time);
    out->r = v[0];
    out->g = v[1];
    out->b = v[2];
    out->a = v[3];
}

void AnimTrackC::get_vec3(Vec3C* out, int time)
{
    float v[kMaxTypedChannels] = {0.0f, 0.0f, 0.0f, 0.0f};
    evaluate_channels(v, std::min(int(channel_count_), kMaxTypedChannels), time);
    out->x = v[0];
    out->y = v[1];
    out->z = v[2];
}

void AnimTrackC::get_vec2(Vec2C* out, int time)
{
    float v[kMaxTypedChannels] = {0.0f, 0.0f, 0.0f, 0.0f};
    evaluate_channels(v, std::min(int(channel_count_), kMaxTypedChannels), time);
    out->x = v[0];
    out->y = v[1];
}

void AnimTrackC::get_float(float* out, int time)
{
    float v[kMaxTypedChannels] = {0.0f, 0.0f, 0.0f, 0.0f};
    evaluate_channels(v, std::min(int(channel_count_), kMaxTypedChannels), time);
    *out = v[0];
}

void AnimTrackC::get_int(int* out, int time)
{
    float v[kMaxTypedChannels] = {0.0f, 0.0f, 0.0f, 0.0f};
    evaluate_channels(v, std::min(int(channel_count_), kMaxTypedChannels), time);
    // A float outside the int range (or NaN) has no defined conversion.
    *out = truncate_to_int(v[0]);
}

void AnimTrackC::evaluate(float* out, int time) { evaluate_channels(out, int(channel_count_), time); }

void AnimTrackC::evaluate_channels(float* out, int count, int time) const
{
    const size_t n = keys_.size();
    if (n == 0) {
        for (int c = 0; c < count; ++c) out[c] = 0.0f;
        return;
    }
    const TrackKeyC* first = keys_.front();
    const TrackKeyC* last = keys_.back();
    if (n == 1) return copy_values(out, count, first);

    // Placed in 64 bits, so a time far outside the key range cannot overflow on the way in.
    const KeyRangeTickC placed =
        place_in_key_range(time, first->time(), last->time(), before_mode_, after_mode_);
    if (placed.place == KeyRangeTickC::kFirstKey) return copy_values(out, count, first);
    if (placed.place == KeyRangeTickC::kLastKey) return copy_values(out, count, last);
    const int64_t t = placed.tick;

    // Segment: b is the first key from index 1 on after t, a the key before it. On sorted keys halving
    // finds it; otherwise the keys are walked in list order. Either way a is at or before t and b after.
    size_t hi = 1;
    if (keys_sorted_) {
        size_t lo = 0;
        hi = n - 1;
        while (hi - lo > 1) {
            const size_t mid = lo + (hi - lo) / 2;
            if (keys_[mid]->time() > t)
                hi = mid;
            else
                lo = mid;
        }
    } else {
        while (keys_[hi]->time() <= t) ++hi;
    }
    TrackKeyC* a = keys_[hi - 1];
    TrackKeyC* b = keys_[hi];
    if (a->flags() & TrackKeyC::kFlagHold) return copy_values(out, count, a);

    float u = float(t - a->time()) / float(int64_t(b->time()) - a->time());
    u = ease_fraction(u, a->get_ease_out(), b->get_ease_in());

    const int m = min_channels(count, a, b);
    const float* pa = a->values();
    const float* pb = b->values();
    if ((a->flags() & TrackKeyC::kFlagLinear) &&
        (b->flags() & (TrackKeyC::kFlagLinear | TrackKeyC::kFlagHold))) {
        for (int c = 0; c < m; ++c) out[c] = pa[c] + (pb[c] - pa[c]) * u;
    } else {
        const HermiteWeightsC h = hermite_weights(u);
        const float* ta = a->out_tangents();
        const float* tb = b->in_tangents();
        for (int c = 0; c < m; ++c) out[c] = h.h0 * pa[c] + h.h1 * pb[c] + h.h2 * ta[c] + h.h3 * tb[c];
    }
    for (int c = m; c < count; ++c) out[c] = 0.0f;
}

float AnimTrackC::get_min_value()
{
    bool found = false;
    float least = 0.0f;
    for (const TrackKeyC* key : keys_) {
        const int m = std::min(int(channel_count_), key->channel_count());
        for (int c = 0; c < m; ++c) {
            if (!found || key->values()[c] < least) least = key->values()[c];
            found = true;
        }
    }
    return least;
}

float AnimTrackC::get_max_value()
{
    bool found = false;
    float most = 0.0f;
    for (const TrackKeyC* key : keys_) {
        const int m = std::min(int(channel_count_), key->channel_count());
        for (int c = 0; c < m; ++c) {
            if (!found || key->values()[c] > most) most = key->values()[c];
            found = true;
        }
    }
    return most;
}

int AnimTrackC::get_first_key_time() { return keys_.empty() ? 0 : keys_.front()->time(); }

int AnimTrackC::get_last_key_time() { return keys_.empty() ? 0 : keys_.back()->time(); }

int AnimTrackC::get_track_type() { return track_type_; }

void AnimTrackC::set_track_type(int track_type)
{
    track_type_ = track_type;
    const int channels = channels_of_type(track_type);
    if (channels >= 0) channel_count_ = unsigned(channels);
}

int AnimTrackC::get_channel_count() { return int(channel_count_); }
