// Time spans: on/off key pairs relative to a start, their edits and their chunks.
#include "kit/time_span.h"

#include <algorithm>
#include <cstdint>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/edit_log.h"
#include "kit/tick_math.h"
#include "kit/track_key.h"

TimeSpanC::TimeSpanC() : start_(0) {}

TimeSpanC::TimeSpanC(EditObjectI* original) : EditObjectI(original), start_(0) {}

TimeSpanC* TimeSpanC::create_new() { return new TimeSpanC(); }

RootObjectI* TimeSpanC::create() { return new TimeSpanC(); }

TimeSpanC::~TimeSpanC()
{
    // A snapshot's key pointers come from restore and belong to its original, so only a live span
    // releases them.
    if (is_live()) release_keys();
}

void TimeSpanC::release_keys()
{
    // Clearing afterwards keeps the vector from holding pointers to released keys.
    for (TrackKeyC* key : keys_) release_object(key);
    keys_.clear();
}

EditObjectI* TimeSpanC::create_from(EditObjectI* original) { return new TimeSpanC(original); }

void TimeSpanC::copy(EditObjectI* source)
{
    TimeSpanC* other = static_cast<TimeSpanC*>(source);
    if (!other || other == this) return;
    start_ = other->start_;
    // A snapshot shares its keys with the original, so only a live span frees what it held.
    if (is_live())
        release_keys();
    else
        keys_.clear();
    // Each key is duplicated, so the span owns new keys and does not share any with the source.
    for (TrackKeyC* key : other->keys_) keys_.push_back(static_cast<TrackKeyC*>(key->duplicate()));
}

void TimeSpanC::restore(EditObjectI* source)
{
    TimeSpanC* other = static_cast<TimeSpanC*>(source);
    if (!other || other == this) return;
    start_ = other->start_;
    // Only pointers are taken: this span and the source then name the same key objects, and the
    // keys held before are not released here.
    keys_ = other->keys_;
}

int TimeSpanC::save(ChunkWriterI* writer)
{
    writer->begin_chunk(kChunkStart, kVersion);
    // Written as a fixed 4-byte int32.
    const int32_t start = start_;
    int code = writer->write(&start, 4);
    writer->end_chunk();
    for (TrackKeyC* key : keys_) {
        writer->begin_chunk(kChunkKey, kVersion);
        // The returned code is the last write's: the start write's with no keys, otherwise the
        // last key's save.
        code = key->save(writer);
        writer->end_chunk();
    }
    return code;
}

int TimeSpanC::load(ChunkReaderC* reader)
{
    // Chunks with another id, or with a version other than 1 or 2, are skipped with ok.
    const int code = load_chunk_level(reader, [this, reader](uint32_t id, uint32_t version) {
        if (id == kChunkStart && (version == kVersion || version == kOldVersion)) {
            int32_t start = 0;
            int result = reader->read(&start, 4);
            if (result != kChunkOk) return result;
            start_ = start;
            if (version == kOldVersion) {
                int32_t ignored = 0;
                // The extra word of a version 1 start chunk is read only to move past it; its
                // value is dropped.
                result = reader->read(&ignored, 4);
            }
            return result;
        }
        if (id == kChunkKey && (version == kVersion || version == kOldVersion)) {
            // The key is made with no channels, so a record that stores values fails to load, and
            // the key is appended before the result is returned, so the span owns and later
            // releases it even then.
            TrackKeyC* key = TrackKeyC::create_new(0);
            const int result = key->load(reader);
            keys_.push_back(key);
            return result;
        }
        return int(kChunkOk);
    });
    if (code != kChunkOk) return code;
    // Keys are sorted only after the whole level loaded ok, whatever order the chunks came in.
    sort_keys();
    return kChunkOk;
}

int TimeSpanC::get_start() { return start_; }

void TimeSpanC::set_start(int start) { start_ = start; }

int TimeSpanC::get_key_count() { return static_cast<int>(keys_.size()); }

TrackKeyC* TimeSpanC::get_key(int i)
{
    if (i < 0 || i >= get_key_count()) return nullptr;
    return keys_[size_t(i)];
}

void TimeSpanC::delete_key(int i)
{
    TrackKeyC* key = get_key(i);
    if (!key) return;
    // The key is removed from the vector but not released.
    keys_.erase(keys_.begin() + i);
    if (edit_log_) edit_log_->note(key, kEditRemoved);
}

int TimeSpanC::get_key_time(int i)
{
    TrackKeyC* key = get_key(i);
    // Example: start 100 and a key at -40 give 60; the sum wraps in 32 bits, so 2147483647 + 1
    // gives -2147483648.
    return key ? wrap_add(key->get_time(), start_) : 0;
}

void TimeSpanC::move_key(int i, int t)
{
    TrackKeyC* key = get_key(i);
    if (!key) return;
    // The stored time is relative: absolute t minus start, wrapped.
    edit_bracket(key, edit_log_, [&] { key->set_time(wrap_sub(t, start_)); });
    sort_keys();
}

TrackKeyC* TimeSpanC::find_key(int t)
{
    // Keys hold times relative to start, so t is converted once and compared against each key in
    // sorted order.
    const int relative = wrap_sub(t, start_);
    for (TrackKeyC* key : keys_)
        if (key->get_time() == relative) return key;
    return nullptr;
}

TrackKeyC* TimeSpanC::add_key(int t)
{
    TrackKeyC* key = TrackKeyC::create_new(0);
    key->set_time(wrap_sub(t, start_));
    keys_.push_back(key);
    // The key is sorted in before the log is told, so the log sees it in place.
    sort_keys();
    if (edit_log_) edit_log_->note(key, kEditAdded);
    return key;
}

void TimeSpanC::sort_keys()
{
    // Equal times may end in any order, so a stable sort is one of the allowed results.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](TrackKeyC* a, TrackKeyC* b) { return a->time() < b->time(); });
}

bool TimeSpanC::is_active_at(int t)
{
    const int relative = wrap_sub(t, start_);
    const int count = get_key_count();
    // Fewer than two keys form no on/off pair.
    if (count < 2) return false;
    // Only odd indices end a pair, so a trailing unpaired key never switches anything on. Example:
    // keys 0, 10, 20, 30 with start 5: t 12 is relative 7, inside [0, 10); t 15 is relative 10,
    // outside both pairs.
    for (int i = 1; i < count; i += 2) {
        if (keys_[size_t(i - 1)]->get_time() <= relative && relative < keys_[size_t(i)]->get_time())
            return true;
    }
    return false;
}
