// Writes seed inputs for fuzz_time_chunks: the chunk content of a few time spans and keyframe tracks.
#include <string>

#include "fuzz/fuzz_files.h"
#include "kit/anim_track.h"
#include "kit/time_span.h"
#include "kit/tests/chunk_bytes.h"
#include "kit/track_key.h"

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    bool ok = true;

    // Start 1000 with keys at 1100, 1200 and 1500.
    TimeSpanC span;
    span.set_start(1000);
    span.add_key(1100);
    span.add_key(1200);
    span.add_key(1500);
    ok = write_seed_file(folder, "span", chunk_test::saved_body(span)) && ok;

    const uint32_t flags[] = {TrackKeyC::kFlagSmooth, TrackKeyC::kFlagLinear, TrackKeyC::kFlagHold};
    // Covers every type constant from int to colour inclusive.
    for (int type = AnimTrackC::kTypeInt; type <= AnimTrackC::kTypeColor; ++type) {
        AnimTrackC* track = AnimTrackC::create_new(type);
        // With type % 3 equal to 0 the track holds before its keys (1) and wraps with joined
        // tangents after them (3); 1 gives wrap (2) on both sides.
        track->set_before_mode(type % 3 + 1);
        track->set_after_mode(3 - type % 3);
        for (int i = 0; i < 5; ++i) {
            // Keys at -50, 50, 150, 250 and 350; the flags cycle through smooth, linear and hold,
            // shifted by the type.
            TrackKeyC* key = track->add_key(i * 100 - 50);
            const float values[4] = {float(i * i), float(-i), 0.5f, 1};
            key->set_values(values);
            key->set_flags(flags[(i + type) % 3]);
            key->set_tension(0.25f * float(i % 3));
            key->set_ease_out(i == 1 ? 0.4f : 0.0f);
        }
        track->prepare_tangents();
        ok = write_seed_file(folder, "track_type" + std::to_string(type), chunk_test::saved_body(*track)) &&
             ok;
        // Released only after its body has been written.
        track->release();
    }
    return ok ? 0 : 1;
}
