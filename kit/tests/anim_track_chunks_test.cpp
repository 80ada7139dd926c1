// Keyframe track chunks: the stored layout, round trips through the host writer and the real reader,
// older and unknown chunks, and documents that would overrun storage or end early.
#include <gtest/gtest.h>

#include "kit/anim_track.h"
#include "kit/tests/chunk_bytes.h"
#include "kit/tests/track_fixture.h"
#include "kit/track_key.h"

namespace {

using chunk_test::Layout;
using namespace track_test;

Layout record(int time, float value, unsigned flags, float tension = 0)
{
    return Layout().u8(1).u8(1).f32(value).i32(time).u8(flags).f32(0).f32(0).f32(tension).f32(0).f32(0);
}

TEST(AnimTrackChunks, Layout)
{
    TrackFixture f({{0, 1.5f, L}, {100, -2, S | 1, 0.25f}}, 2, 3);
    // settings: channel count, track type, before mode, after mode; then one key record per key
    // (version, n, values, time, flags without 1, ease in, ease out, tension, continuity, bias).
    Layout expected;
    expected.chunk(0x1000, 1, Layout().u8(1).u8(2).u8(2).u8(3));
    expected.chunk(0x2000, 1, Layout().u8(1).u8(1).f32(1.5f).i32(0).u8(2).f32(0).f32(0).f32(0).f32(0).f32(0));
    expected.chunk(0x2000, 1,
                   Layout().u8(1).u8(1).f32(-2).i32(100).u8(4).f32(0).f32(0).f32(0.25f).f32(0).f32(0));
    int result = -1;
    EXPECT_EQ(chunk_test::saved_body(*f.track, &result), expected.bytes());
    EXPECT_EQ(result, kChunkOk);
}

TEST(AnimTrackChunks, RoundTripSortsAndPreparesTangents)
{
    // Smooth keys (0,0), (100,10), (200,0) stored out of order; loading sorts them and computes the
    // tangents afresh, so tick 50 gives 6.875.
    Layout stored;
    stored.chunk(0x1000, 1, Layout().u8(1).u8(2).u8(1).u8(1));
    stored.chunk(0x2000, 1, record(200, 0, 4));
    stored.chunk(0x2000, 1, record(0, 0, 4));
    stored.chunk(0x2000, 1, record(100, 10, 4));
    AnimTrackC* track = AnimTrackC::create_new(AnimTrackC::kTypeNone);
    ASSERT_EQ(chunk_test::load_body(*track, stored.bytes()), kChunkOk);
    EXPECT_EQ(track->get_track_type(), AnimTrackC::kTypeFloat);
    EXPECT_EQ(track->get_channel_count(), 1);
    ASSERT_EQ(track->get_key_count(), 3);
    EXPECT_EQ(track->get_key(0)->get_time(), 0);
    EXPECT_EQ(track->get_key(2)->get_time(), 200);
    float value = 0;
    track->get_float(&value, 50);
    EXPECT_NEAR(value, 6.875f, 1e-5f);

    // What it saves loads into an equal curve.
    AnimTrackC* again = AnimTrackC::create_new(AnimTrackC::kTypeNone);
    ASSERT_EQ(chunk_test::load_body(*again, chunk_test::saved_body(*track)), kChunkOk);
    for (int tick = -50; tick <= 250; tick += 25) {
        float a = 0, b = 0;
        track->get_float(&a, tick);
        again->get_float(&b, tick);
        EXPECT_EQ(a, b) << tick;
    }
    track->release();
    again->release();
}

TEST(AnimTrackChunks, ModesAndTypeAreReadAsUnsignedBytes)
{
    Layout stored;
    stored.chunk(0x1000, 1, Layout().u8(0).u8(200).u8(255).u8(3));
    AnimTrackC track;
    ASSERT_EQ(chunk_test::load_body(track, stored.bytes()), kChunkOk);
    EXPECT_EQ(track.get_track_type(), 200);
    EXPECT_EQ(track.get_before_mode(), 255);
    EXPECT_EQ(track.get_after_mode(), 3);
}

TEST(AnimTrackChunks, UnknownChunksAndVersionsAreSkipped)
{
    Layout stored;
    stored.chunk(0x1000, 2, Layout().u8(4).u8(5).u8(2).u8(2));  // unknown version
    stored.chunk(0x1000, 1, Layout().u8(1).u8(2).u8(1).u8(1));
    stored.chunk(0x3000, 1, Layout().i32(99));
    stored.chunk(0x2000, 2, record(50, 5, 2));  // unknown version
    stored.chunk(0x2000, 1, record(10, 1, 2));
    stored.chunk(0x2000, 1, Layout().u8(2).u8(1).f32(9));  // another record version: default key
    AnimTrackC track;
    ASSERT_EQ(chunk_test::load_body(track, stored.bytes()), kChunkOk);
    EXPECT_EQ(track.get_track_type(), AnimTrackC::kTypeFloat);
    EXPECT_EQ(track.get_before_mode(), 1);
    ASSERT_EQ(track.get_key_count(), 2);
    EXPECT_EQ(track.get_key(0)->get_time(), 0);
    EXPECT_EQ(track.get_key(0)->get_flags(), TrackKeyC::kFlagLinear);
    EXPECT_EQ(track.get_key(1)->get_time(), 10);
}

TEST(AnimTrackChunks, ReadErrorKeepsTheKeysUnsorted)
{
    Layout stored;
    stored.chunk(0x1000, 1, Layout().u8(1).u8(2).u8(1).u8(1));
    for (int time : {0, 500, 100, 200, 300})
        stored.chunk(0x2000, 1, record(time, time == 500 ? 0.0f : time / 10.0f, 2));
    stored.chunk(0x2000, 1, Layout().u8(1).u8(1).u8(0));  // the document ends inside this record
    AnimTrackC track;
    EXPECT_EQ(chunk_test::load_body(track, stored.bytes()), kChunkReadError);
    ASSERT_EQ(track.get_key_count(), 6);
    EXPECT_EQ(track.get_key(1)->get_time(), 500);
    EXPECT_EQ(track.get_key(2)->get_time(), 100);

    // Unsorted keys are walked in list order: at 250 the first key after it from index 1 is the one at
    // 500 (value 0), so the segment runs from (0, 0) to (500, 0). The cut-short key sits at 0 last.
    float value = -1;
    track.get_float(&value, -10);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(track.get_last_key_time(), 0);
    track.get_key(5)->set_time(300);  // make the last key's time the end of the range again
    track.get_float(&value, 250);
    EXPECT_EQ(value, 0);
    track.get_float(&value, 50);
    EXPECT_EQ(value, 0);
}

TEST(AnimTrackChunks, CountsTheKeysCannotHoldFail)
{
    struct BadCase {
        const char* what;
        Layout stored;
    };
    const Layout float_settings = Layout().chunk(0x1000, 1, Layout().u8(1).u8(2).u8(1).u8(1));
    const BadCase cases[] = {
        // A float parameter evaluates into one float; four channels would overrun it.
        {"count wider than the type", Layout().chunk(0x1000, 1, Layout().u8(4).u8(2).u8(1).u8(1))},
        {"count wider than colour", Layout().chunk(0x1000, 1, Layout().u8(5).u8(5).u8(1).u8(1))},
        // Keys are made with the track's count; a wider record would overrun the key.
        {"record wider than the track",
         Layout(float_settings)
             .chunk(
                 0x2000, 1,
                 Layout().u8(1).u8(3).f32(1).f32(2).f32(3).i32(0).u8(2).f32(0).f32(0).f32(0).f32(0).f32(0))},
        {"record before any count",
         Layout().chunk(0x2000, 1,
                        Layout().u8(1).u8(1).f32(1).i32(0).u8(2).f32(0).f32(0).f32(0).f32(0).f32(0))},
        // One count is saved for all keys, so keys of two counts could not be saved and read back.
        {"count lowered after a key", Layout(float_settings)
                                          .chunk(0x2000, 1, record(0, 4, 4))
                                          .chunk(0x1000, 1, Layout().u8(0).u8(0).u8(0).u8(0))},
        {"count raised after a key", Layout(float_settings)
                                         .chunk(0x2000, 1, record(0, 2, 2))
                                         .chunk(0x1000, 1, Layout().u8(4).u8(5).u8(1).u8(1))},
    };
    for (const BadCase& c : cases) {
        AnimTrackC track;
        EXPECT_EQ(chunk_test::load_body(track, c.stored.bytes()), kChunkReadError) << c.what;
    }
}

TEST(AnimTrackChunks, SettingsAgainWithTheSameCountRoundTrip)
{
    // A second settings chunk after the keys that keeps the count may change type and modes.
    Layout stored;
    stored.chunk(0x1000, 1, Layout().u8(1).u8(2).u8(1).u8(1));
    stored.chunk(0x2000, 1, record(0, 2, 2));
    stored.chunk(0x2000, 1, record(100, 4, 2));
    stored.chunk(0x1000, 1, Layout().u8(1).u8(1).u8(2).u8(2));
    AnimTrackC track;
    ASSERT_EQ(chunk_test::load_body(track, stored.bytes()), kChunkOk);
    EXPECT_EQ(track.get_track_type(), AnimTrackC::kTypeInt);
    EXPECT_EQ(track.get_after_mode(), 2);
    const chunk_test::Bytes saved = chunk_test::saved_body(track);
    AnimTrackC again;
    ASSERT_EQ(chunk_test::load_body(again, saved), kChunkOk);
    EXPECT_EQ(chunk_test::saved_body(again), saved);
    float value = 0;
    again.get_float(&value, 50);
    EXPECT_EQ(value, 3);
}

TEST(AnimTrackChunks, ATypeOfNoKnownWidthKeepsItsCount)
{
    // A type of no known width keeps its stored count; the typed getters read at most four channels.
    Layout wide;
    wide.chunk(0x1000, 1, Layout().u8(7).u8(9).u8(1).u8(1));
    Layout key7;
    key7.u8(1).u8(7);
    for (int c = 0; c < 7; ++c) key7.f32(float(c));
    key7.i32(0).u8(2).f32(0).f32(0).f32(0).f32(0).f32(0);
    wide.chunk(0x2000, 1, key7);
    AnimTrackC seven;
    ASSERT_EQ(chunk_test::load_body(seven, wide.bytes()), kChunkOk);
    EXPECT_EQ(seven.get_channel_count(), 7);
    float all[7];
    seven.evaluate(all, 0);
    EXPECT_EQ(all[6], 6);
    float first = -1;
    seven.get_float(&first, 0);
    EXPECT_EQ(first, 0);
}

}  // namespace
