// Keys: construction defaults, flag operations, copies that own their floats and the stored record.
#include <gtest/gtest.h>

#include "kit/tests/chunk_bytes.h"
#include "kit/track_key.h"

namespace {

using chunk_test::Bytes;
using chunk_test::Layout;

TEST(TrackKey, Defaults)
{
    // Three channels, so values, in and out tangents are three floats each.
    TrackKeyC* key = TrackKeyC::create_new(3);
    EXPECT_EQ(key->get_flags(), TrackKeyC::kFlagLinear);
    EXPECT_EQ(key->get_time(), 0);
    EXPECT_EQ(key->channel_count(), 3);
    // Pre-filled with 1 so that reading 0 proves each getter wrote all three floats.
    float values[3] = {1, 1, 1}, in[3] = {1, 1, 1}, out[3] = {1, 1, 1};
    key->get_values(values);
    key->get_in_tangents(in);
    key->get_out_tangents(out);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(values[c], 0.0f);
        EXPECT_EQ(in[c], 0.0f);
        EXPECT_EQ(out[c], 0.0f);
    }
    EXPECT_EQ(key->get_ease_in() + key->get_ease_out() + key->get_tension() + key->get_continuity() +
                  key->get_bias(),
              0.0f);
    key->release();
}

struct FlagCase {
    const char* operation;
    uint32_t start, operand, expected;
};

TEST(TrackKey, FlagOperations)
{
    // Worked cases: add 6|4 stays 6; del 4 & ~8 leaves 4, because clearing an absent bit changes
    // nothing; toggle 6^12 gives 10; toggle 8^8 gives 0.
    const FlagCase cases[] = {
        {"set", 2, 4, 4}, {"add", 2, 4, 6},      {"add", 6, 4, 6},    {"del", 6, 2, 4},
        {"del", 4, 8, 4}, {"toggle", 6, 12, 10}, {"toggle", 8, 8, 0},
    };
    for (const FlagCase& c : cases) {
        // A fresh key per case, so no case inherits the flags of the one before.
        TrackKeyC key(0);
        key.set_flags(c.start);
        const std::string op = c.operation;
        if (op == "set") key.set_flags(c.operand);
        if (op == "add") key.add_flags(c.operand);
        if (op == "del") key.del_flags(c.operand);
        if (op == "toggle") key.toggle_flags(c.operand);
        EXPECT_EQ(key.get_flags(), c.expected) << c.operation << " " << c.start << " " << c.operand;
    }
}

TEST(TrackKey, ValueAndTangentBlocksAreSeparate)
{
    // With two channels the values, in tangents and out tangents sit at float offsets 0, 2 and 4
    // of one array; distinct results show the getters do not overlap.
    TrackKeyC key(2);
    const float values[2] = {1, 2}, in[2] = {3, 4}, out[2] = {5, 6};
    key.set_values(values);
    key.set_in_tangents(in);
    key.set_out_tangents(out);
    float got[2];
    key.get_values(got);
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[1], 2);
    key.get_in_tangents(got);
    EXPECT_EQ(got[0], 3);
    EXPECT_EQ(got[1], 4);
    key.get_out_tangents(got);
    EXPECT_EQ(got[0], 5);
    EXPECT_EQ(got[1], 6);
}

TEST(TrackKey, SnapshotAndDuplicateOwnTheirFloats)
{
    TrackKeyC* key = TrackKeyC::create_new(1);
    const float value = 7, tangent = 9;
    key->set_values(&value);
    key->set_out_tangents(&tangent);
    key->set_time(40);
    key->set_flags(TrackKeyC::kFlagSmooth);
    key->set_tension(0.25f);
    key->set_bias(-0.5f);

    // A snapshot keeps a pointer to its source key, while a duplicate has no original.
    EditObjectI* snapshot = key->snapshot();
    TrackKeyC* duplicate = static_cast<TrackKeyC*>(key->duplicate());
    EXPECT_EQ(snapshot->get_original(), key);
    EXPECT_EQ(duplicate->get_original(), nullptr);

    // Changing the source after both copies were made shows each copy got its own array from
    // take_fields.
    const float changed = -1;
    key->set_values(&changed);
    for (TrackKeyC* copy : {static_cast<TrackKeyC*>(snapshot), duplicate}) {
        float got = 0;
        copy->get_values(&got);
        EXPECT_EQ(got, 7);
        copy->get_out_tangents(&got);
        EXPECT_EQ(got, 9);
        EXPECT_EQ(copy->get_time(), 40);
        EXPECT_EQ(copy->get_flags(), TrackKeyC::kFlagSmooth);
        EXPECT_EQ(copy->get_tension(), 0.25f);
        EXPECT_EQ(copy->get_bias(), -0.5f);
    }
    // The copies are released before the source is read, so the source's value -1 also shows that
    // releasing a copy frees only that copy's floats.
    snapshot->release();
    duplicate->release();
    float got = 0;
    key->get_values(&got);
    EXPECT_EQ(got, -1);
    key->release();
}

TEST(TrackKey, RecordLayout)
{
    TrackKeyC key(2);
    const float values[2] = {1.5f, -2.0f};
    key.set_values(values);
    key.set_time(-300);
    key.set_flags(0x105);  // only the low byte is stored, with 1 cleared
    key.set_ease_in(0.1f);
    key.set_ease_out(0.2f);
    key.set_tension(0.3f);
    key.set_continuity(0.4f);
    key.set_bias(0.5f);

    // version, n, values, time, flags, ease in, ease out, tension, continuity, bias
    Layout record;
    // Two channels put two floats after the two head bytes: 2 + 8 + 4 + 1 + 20 = 35 bytes, with no
    // tangents in the record.
    record.u8(1).u8(2).f32(1.5f).f32(-2.0f).i32(-300).u8(0x04).f32(0.1f).f32(0.2f).f32(0.3f).f32(0.4f).f32(
        0.5f);
    int result = -1;
    EXPECT_EQ(chunk_test::saved_body(key, &result), record.bytes());
    EXPECT_EQ(result, kChunkOk);
}

TEST(TrackKey, RecordRoundTrip)
{
    TrackKeyC key(1);
    Layout record;
    // A one-channel record with flags 8, the hold flag, and distinct shape values so each field is
    // checked on its own.
    record.u8(1).u8(1).f32(3.25f).i32(77).u8(8).f32(0.5f).f32(0.25f).f32(-1).f32(0.75f).f32(0.125f);
    EXPECT_EQ(chunk_test::load_body(key, record.bytes()), kChunkOk);
    float value = 0;
    key.get_values(&value);
    EXPECT_EQ(value, 3.25f);
    EXPECT_EQ(key.get_time(), 77);
    EXPECT_EQ(key.get_flags(), 8u);
    EXPECT_EQ(key.get_ease_in(), 0.5f);
    EXPECT_EQ(key.get_ease_out(), 0.25f);
    EXPECT_EQ(key.get_tension(), -1.0f);
    EXPECT_EQ(key.get_continuity(), 0.75f);
    EXPECT_EQ(key.get_bias(), 0.125f);
}

TEST(TrackKey, OtherRecordVersionLeavesTheKeyAlone)
{
    TrackKeyC key(1);
    Layout record;
    // Version 2 makes load return ok after reading only the version byte, so the key keeps its
    // construction defaults.
    record.u8(2).u8(1).f32(3.25f).i32(77).u8(8).f32(0).f32(0).f32(0).f32(0).f32(0);
    EXPECT_EQ(chunk_test::load_body(key, record.bytes()), kChunkOk);
    float value = -1;
    key.get_values(&value);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(key.get_time(), 0);
    EXPECT_EQ(key.get_flags(), TrackKeyC::kFlagLinear);
}

TEST(TrackKey, WiderRecordThanTheKeyFailsWithoutOverrun)
{
    TrackKeyC key(1);
    Layout record;
    // Four stored values against a one-channel key: load stops after the count byte with a read
    // error, before any float is written.
    record.u8(1).u8(4).f32(1).f32(2).f32(3).f32(4).i32(77).u8(8).f32(0).f32(0).f32(0).f32(0).f32(0);
    EXPECT_EQ(chunk_test::load_body(key, record.bytes()), kChunkReadError);
    float value = -1;
    key.get_values(&value);
    EXPECT_EQ(value, 0.0f);
}

TEST(TrackKey, NarrowerRecordFillsTheFirstChannels)
{
    TrackKeyC key(3);
    Layout record;
    // One stored value fills channel 0; channels 1 and 2 keep the zeros set at construction, and
    // the channel count stays 3.
    record.u8(1).u8(1).f32(5).i32(10).u8(4).f32(0).f32(0).f32(0).f32(0).f32(0);
    EXPECT_EQ(chunk_test::load_body(key, record.bytes()), kChunkOk);
    EXPECT_EQ(key.channel_count(), 3);
    float values[3] = {-1, -1, -1};
    key.get_values(values);
    EXPECT_EQ(values[0], 5.0f);
    EXPECT_EQ(values[1], 0.0f);
    EXPECT_EQ(values[2], 0.0f);
    EXPECT_EQ(key.get_time(), 10);
}

}  // namespace
