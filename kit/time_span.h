// A time span: an offset and time-sorted keys taken in on/off pairs that switch a layer or effect on.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/edit_object.h"

class TrackKeyC;

class TimeSpanC : public EditObjectI {
public:
    static constexpr uint32_t kChunkStart = 0x1000;
    static constexpr uint32_t kChunkKey = 0x2000;
    // Version 1 of the start chunk also holds a word that is read and ignored.
    static constexpr uint32_t kVersion = 2;
    static constexpr uint32_t kOldVersion = 1;

    TimeSpanC();
    // Snapshot shell; restore fills it.
    explicit TimeSpanC(EditObjectI* original);
    // An empty live span at start 0.
    static TimeSpanC* create_new();

    // The order of the virtual operations is the contract between modules; do not reorder.
    RootObjectI* create() override;
    // A live span releases its keys.
    ~TimeSpanC() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // Takes start; releases its own keys and appends a duplicate of each source key.
    void copy(EditObjectI* source) override;
    // Takes start and the source's key pointers.
    void restore(EditObjectI* source) override;
    // Chunk 0x1000 (start), then one chunk 0x2000 per key.
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;

    virtual int get_start();
    virtual void set_start(int start);
    virtual int get_key_count();
    // Key i, or null when i is out of range.
    virtual TrackKeyC* get_key(int i);
    // Removes key i. With an edit log the key goes to the log as removed; the span never releases
    // it, so without a log the caller that deletes it owns it (take it with get_key first).
    virtual void delete_key(int i);
    // Key i's time + start (absolute); 0 when i is out of range.
    virtual int get_key_time(int i);
    // Moves key i to absolute time t inside the edit bracket, then sorts.
    virtual void move_key(int i, int t);
    // First key at absolute time t, or null.
    virtual TrackKeyC* find_key(int t);
    // A new key at absolute time t; sorted in, then noted as added with an edit log.
    virtual TrackKeyC* add_key(int t);
    // Ascending by time; keys of equal time end in no defined order.
    virtual void sort_keys();
    // True when some pair of keys (0,1), (2,3), ... holds t - start in [on, off).
    virtual bool is_active_at(int t);

private:
    void release_keys();

    int start_;
    std::vector<TrackKeyC*> keys_;
};
