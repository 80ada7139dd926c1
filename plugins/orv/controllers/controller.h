// ControllerI: the layout the scene's keyframe controllers share (owned keys, range modes, the
// interpolation type, sorting and their chunks), as a template over the key class and the forms of
// prepare and evaluate, which differ from controller to controller.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kit/chunk_codes.h"
#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/key_interpolation.h"

// Chunks inside a controller's enclosing chunk.
constexpr uint32_t kControllerChunkHeader = 0x1000;  // interpolation type, before mode, after mode: 3 bytes
constexpr uint32_t kControllerChunkKey = 0x2000;     // one key record per key
constexpr uint32_t kControllerVersion = 1;

// Interpolation types: 2 linear, 4 Kochanek-Bartels (prepare computes the tangents); any other value
// gives Hermite segments with the tangents as they stand.
constexpr int kInterpolationLinear = 2;
constexpr int kInterpolationTcb = 4;

template <typename KeyT, typename PrepareSignature, typename EvaluateSignature>
class ControllerI;

// KeyT offers get_time() and save/load of its record; the slot order of the operations below is the
// one every controller shares.
template <typename KeyT, typename... PrepareArgs, typename ResultT, typename... EvaluateArgs>
class ControllerI<KeyT, void(PrepareArgs...), ResultT(EvaluateArgs...)> {
public:
    using KeyType = KeyT;

    // No keys, before and after mode 1.
    explicit ControllerI(int interpolation) : interpolation_(interpolation) {}
    ControllerI(const ControllerI&) = delete;
    ControllerI& operator=(const ControllerI&) = delete;

    // Releases every key.
    virtual ~ControllerI() { release_keys(); }
    virtual int get_key_count() { return int(keys_.size()); }
    // Key i, or null when i is out of range.
    virtual KeyT* get_key(int i) { return i >= 0 && i < get_key_count() ? keys_[size_t(i)] : nullptr; }
    // Takes key i out of the list without releasing it: the caller owns it. An invalid index does nothing.
    virtual void remove_key(int i)
    {
        if (i >= 0 && i < get_key_count()) keys_.erase(keys_.begin() + i);
    }
    // A new key, all members zero, appended unsorted and unprepared.
    virtual KeyT* add_key()
    {
        KeyT* key = new KeyT();
        keys_.push_back(key);
        return key;
    }
    virtual void set_before_mode(int mode) { before_mode_ = mode; }
    virtual void set_after_mode(int mode) { after_mode_ = mode; }
    virtual int get_before_mode() { return before_mode_; }
    virtual int get_after_mode() { return after_mode_; }
    // Time of the first (last) key in list order; 0 without keys.
    virtual int get_first_time() { return keys_.empty() ? 0 : keys_.front()->get_time(); }
    virtual int get_last_time() { return keys_.empty() ? 0 : keys_.back()->get_time(); }
    // Ascending by time; keys of equal time end in no defined order.
    virtual void sort_keys()
    {
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](KeyT* a, KeyT* b) { return a->get_time() < b->get_time(); });
    }
    virtual void prepare(PrepareArgs... args) = 0;
    virtual ResultT evaluate(EvaluateArgs... args) = 0;
    virtual void set_interpolation(int interpolation) { interpolation_ = interpolation; }
    virtual int get_interpolation() { return interpolation_; }
    // Header chunk, then one key chunk per key; the result of the last key's save, or of the header's
    // write without keys.
    virtual int save(ChunkWriterI* writer)
    {
        writer->begin_chunk(kControllerChunkHeader, kControllerVersion);
        const uint8_t header[3] = {uint8_t(interpolation_), uint8_t(before_mode_), uint8_t(after_mode_)};
        int code = writer->write(header, 3);
        writer->end_chunk();
        for (KeyT* key : keys_) {
            writer->begin_chunk(kControllerChunkKey, kControllerVersion);
            code = key->save(writer);
            writer->end_chunk();
        }
        return code;
    }
    // Replaces the keys with those of the enclosing chunk; sorts and prepares them when the level ends
    // well. A failed load keeps what it read, unsorted.
    virtual int load(ChunkReaderC* reader)
    {
        release_keys();
        const int code = load_chunk_level(reader, [this, reader](uint32_t id, uint32_t version) {
            if (version != kControllerVersion) return int(kChunkOk);
            if (id == kControllerChunkHeader) {
                uint8_t header[3] = {0, 0, 0};
                int result = kChunkOk;
                int* fields[3] = {&interpolation_, &before_mode_, &after_mode_};
                for (int i = 0; i < 3 && result == kChunkOk; ++i) {
                    result = reader->read(&header[i], 1);
                    if (result == kChunkOk) *fields[i] = header[i];
                }
                return result;
            }
            if (id == kControllerChunkKey) {
                KeyT* key = new KeyT();
                keys_.push_back(key);
                return key->load(reader);
            }
            return int(kChunkOk);
        });
        if (code != kChunkOk) return code;
        sort_keys();
        prepare_loaded();
        return kChunkOk;
    }

protected:
    // The prepare a successful load runs.
    virtual void prepare_loaded() = 0;

    void release_keys()
    {
        for (KeyT* key : keys_) delete key;
        keys_.clear();
    }

    std::vector<KeyT*> keys_;
    int before_mode_ = kKeyRangeHold;
    int after_mode_ = kKeyRangeHold;
    int interpolation_;
};

// Where tick t falls among keys: hold key `hold` (>= 0), or the segment from key `a` to key a + 1 at
// the fraction `u` (before easing).
struct ControllerSegmentC {
    int hold;
    int a;
    float u;
};

// The segment of a float, 3-component or rotation controller at tick t: range modes, the end keys
// held, then b the first key from index 1 on later than t and a the key before it. `times` returns the
// time of key i. Needs at least two keys.
template <typename TimeOf>
ControllerSegmentC find_controller_segment(int key_count, TimeOf times, int tick, int before_mode,
                                           int after_mode)
{
    const KeyRangeTickC placed =
        place_in_key_range(tick, times(0), times(key_count - 1), before_mode, after_mode);
    if (placed.place == KeyRangeTickC::kFirstKey) return {0, -1, 0.0f};
    if (placed.place == KeyRangeTickC::kLastKey) return {key_count - 1, -1, 0.0f};
    const int64_t t = placed.tick;
    // The last key is later than t, so the walk stops at or before it even on unsorted keys.
    int b = 1;
    while (times(b) <= t) ++b;
    const int64_t ta = times(b - 1);
    const float u = float(t - ta) / float(int64_t(times(b)) - ta);
    return {-1, b - 1, u};
}
