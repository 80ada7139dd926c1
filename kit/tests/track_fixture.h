// Test support: keyframe tracks built from rows of keys, with fresh (zero) tangents before one
// preparation, as a freshly loaded track has.
#pragma once

#include <vector>

#include "kit/anim_track.h"
#include "kit/track_key.h"

namespace track_test {

// One-letter aliases for the key flags, so a row such as {10, 2.0f, S} stays on one line.
constexpr uint32_t L = TrackKeyC::kFlagLinear;
constexpr uint32_t S = TrackKeyC::kFlagSmooth;
constexpr uint32_t H = TrackKeyC::kFlagHold;

// One key of a fixture track; the five shape fields default to 0, so a row names them only when a
// case needs them.
struct KeyRow {
    int time;
    float value;
    uint32_t flags;
    float tension = 0, continuity = 0, bias = 0, ease_in = 0, ease_out = 0;
};

// Owns a float track (or another type) built from rows.
struct TrackFixture {
    // Before and after modes default to 1 and the type to float; keys are added in row order, then
    // every key's tangents are zeroed, and only then is prepare_tangents called, once.
    TrackFixture(std::vector<KeyRow> rows, int before = 1, int after = 1, int type = AnimTrackC::kTypeFloat)
        : track(AnimTrackC::create_new(type))
    {
        track->set_before_mode(before);
        track->set_after_mode(after);
        for (const KeyRow& row : rows) {
            TrackKeyC* key = track->add_key(row.time);
            key->set_flags(row.flags);
            key->set_tension(row.tension);
            key->set_continuity(row.continuity);
            key->set_bias(row.bias);
            key->set_ease_in(row.ease_in);
            key->set_ease_out(row.ease_out);
            // All four slots carry the row value; set_values copies as many floats as the key has
            // channels, so a track of up to four channels reads the same value on each.
            float values[4] = {row.value, row.value, row.value, row.value};
            key->set_values(values);
        }
        const float zero[4] = {0, 0, 0, 0};
        // Zeroing runs over the track's key count after all rows are added, so it reaches each key
        // wherever add_key placed it.
        for (int i = 0; i < track->get_key_count(); ++i) {
            track->get_key(i)->set_in_tangents(zero);
            track->get_key(i)->set_out_tangents(zero);
        }
        track->prepare_tangents();
    }
    ~TrackFixture() { track->release(); }
    TrackFixture(const TrackFixture&) = delete;
    TrackFixture& operator=(const TrackFixture&) = delete;

    float at(int tick)
    {
        // A sentinel: if get_float does not write the value, the test sees -12345 instead of a
        // plausible number.
        float value = -12345;
        track->get_float(&value, tick);
        return value;
    }
    float in(int i)
    {
        float t[4];
        track->get_key(i)->get_in_tangents(t);
        // Only channel 0 is returned; the rows put the same value in every channel.
        return t[0];
    }
    float out(int i)
    {
        float t[4];
        track->get_key(i)->get_out_tangents(t);
        return t[0];
    }

    AnimTrackC* track;
};

}  // namespace track_test
