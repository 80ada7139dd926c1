// Fuzz target: arbitrary bytes as the content of a time span's and a keyframe track's chunk, loaded
// through the real reader, then every evaluation and edit run on what was loaded. The sanitizers catch
// overruns and undefined conversions; a track that loaded well must save and reload to the same curve.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/chunk_memory_writer.h"
#include "host/player_objects.h"
#include "kit/anim_track.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/rgba.h"
#include "kit/time_span.h"
#include "kit/track_key.h"
#include "kit/vec2.h"
#include "kit/vec3.h"

namespace {

const std::string& scratch_path() { return fuzz_scratch_path("fuzz_time_chunks"); }

// Loads `object` from `body`, the content of one top-level chunk.
int load_from(EditObjectI& object, const unsigned char* body, size_t size)
{
    if (!write_fuzz_document(scratch_path(), 0x7000, body, size)) return -1;
    const std::unique_ptr<ChunkReaderC> reader = make_chunk_file_reader();
    if (reader->open(scratch_path().c_str(), kDocumentSignature, kDocumentSignatureLength) != kChunkOk)
        return -1;
    if (reader->open_chunk() != kChunkOk) return -1;
    return object.load(reader.get());
}

std::vector<unsigned char> save_of(EditObjectI& object)
{
    ChunkMemoryWriterC writer;
    object.save(&writer);
    return writer.bytes();
}

const int kTicks[] = {INT32_MIN, -1000000, -100, -1, 0, 1, 50, 99, 100, 1000, 65536, 1000000, INT32_MAX};

// Every channel of every tick, through exactly sized buffers.
std::vector<float> curve_of(AnimTrackC& track)
{
    std::vector<float> all;
    const int count = track.get_channel_count();
    for (int tick : kTicks) {
        std::unique_ptr<float[]> out(new float[size_t(count > 0 ? count : 1)]);
        track.evaluate(out.get(), tick);
        all.insert(all.end(), out.get(), out.get() + count);
        std::unique_ptr<Vec2C> v2(new Vec2C);
        std::unique_ptr<Vec3C> v3(new Vec3C);
        std::unique_ptr<RgbaC> rgba(new RgbaC(0, 0, 0, 0));
        std::unique_ptr<float> f(new float);
        std::unique_ptr<int> n(new int);
        track.get_vec2(v2.get(), tick);
        track.get_vec3(v3.get(), tick);
        track.get_color(rgba.get(), tick);
        track.get_float(f.get(), tick);
        track.get_int(n.get(), tick);
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TimeSpanC* span = TimeSpanC::create_new();
    if (load_from(*span, data, size) == kChunkOk) {
        for (int i = 1; i < span->get_key_count(); ++i)
            FUZZ_CHECK(span->get_key(i - 1)->get_time() <= span->get_key(i)->get_time());
    }
    for (int tick : kTicks) span->is_active_at(tick);
    for (int i = 0; i < span->get_key_count(); ++i) span->get_key_time(i);
    span->release();

    AnimTrackC* track = AnimTrackC::create_new(AnimTrackC::kTypeNone);
    const int code = load_from(*track, data, size);
    const std::vector<float> curve = curve_of(*track);
    track->get_min_value();
    track->get_max_value();

    bool uniform = true;
    for (int i = 0; i < track->get_key_count(); ++i)
        uniform = uniform && track->get_key(i)->channel_count() == track->get_channel_count();
    if (code == kChunkOk && uniform) {
        const std::vector<unsigned char> saved = save_of(*track);
        AnimTrackC* again = AnimTrackC::create_new(AnimTrackC::kTypeNone);
        FUZZ_CHECK(load_from(*again, saved.data(), saved.size()) == kChunkOk);
        FUZZ_CHECK(again->get_key_count() == track->get_key_count());
        const std::vector<float> reloaded = curve_of(*again);
        FUZZ_CHECK(reloaded.size() == curve.size());
        FUZZ_CHECK(curve.empty() ||
                   std::memcmp(reloaded.data(), curve.data(), curve.size() * sizeof(float)) == 0);
        again->release();
    }

    // The edits a host makes on a loaded track.
    track->set_before_mode(3);
    track->set_after_mode(3);
    track->prepare_tangents();
    curve_of(*track);
    if (track->get_key_count() < 64) {
        track->add_key(size > 0 ? int(data[0]) * 3 - 100 : 0);
        curve_of(*track);
    }
    track->release();
    return 0;
}
