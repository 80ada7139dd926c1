// Controller chunks: the stored layouts of all four controllers typed from their record tables, round
// trips, records of other versions, longer records, cut and overlong documents, and loading twice.
#include <gtest/gtest.h>

#include "kit/tests/chunk_bytes.h"
#include "plugins/orv/controllers/float_controller.h"
#include "plugins/orv/controllers/morph_controller.h"
#include "plugins/orv/controllers/rotation_controller.h"
#include "plugins/orv/controllers/vector3_controller.h"

namespace {

using chunk_test::Bytes;
using chunk_test::Layout;

template <typename Controller>
Bytes saved(Controller& c, int* result = nullptr)
{
    return chunk_test::saved_body_of([&c](ChunkWriterI* w) { return c.save(w); }, result);
}

template <typename Controller>
int load(Controller& c, const Bytes& body)
{
    return chunk_test::load_body_with([&c](ChunkReaderC* r) { return c.load(r); }, body);
}

Layout header(int type, int before, int after)
{
    return Layout().chunk(0x1000, 1, Layout().u8(type).u8(before).u8(after));
}

// version 1, value, time, ease in, ease out, tension, continuity, bias: 29 bytes.
Layout float_record(float value, int time, float ease_in = 0, float ease_out = 0, float tension = 0,
                    float continuity = 0, float bias = 0)
{
    return Layout()
        .u8(1)
        .f32(value)
        .i32(time)
        .f32(ease_in)
        .f32(ease_out)
        .f32(tension)
        .f32(continuity)
        .f32(bias);
}

TEST(ControllerChunks, FloatLayoutAndRoundTrip)
{
    FloatControllerC c(4);
    c.set_after_mode(3);
    FloatCtrlKeyC* k0 = c.add_key();
    k0->set_value(1.5f);
    k0->set_ease_out(0.25f);
    k0->set_bias(-0.5f);
    FloatCtrlKeyC* k1 = c.add_key();
    k1->set_time(100);
    k1->set_value(-2);
    k1->set_ease_in(0.75f);
    k1->set_tension(0.125f);
    k1->set_continuity(0.375f);
    c.prepare();

    Layout expected = header(4, 1, 3);
    expected.chunk(0x2000, 1, float_record(1.5f, 0, 0, 0.25f, 0, 0, -0.5f));
    expected.chunk(0x2000, 1, float_record(-2, 100, 0.75f, 0, 0.125f, 0.375f, 0));
    ASSERT_EQ(float_record(0, 0).bytes().size(), 29u);
    int result = -1;
    const Bytes body = saved(c, &result);
    EXPECT_EQ(body, expected.bytes());
    EXPECT_EQ(body.size(), 15u + 2 * (12 + 29));
    EXPECT_EQ(result, kChunkOk);

    FloatControllerC back(2);
    ASSERT_EQ(load(back, body), kChunkOk);
    EXPECT_EQ(back.get_interpolation(), 4);
    EXPECT_EQ(back.get_after_mode(), 3);
    ASSERT_EQ(back.get_key_count(), 2);
    EXPECT_EQ(back.get_key(1)->get_continuity(), 0.375f);
    EXPECT_EQ(back.get_key(0)->get_out_tangent(), c.get_key(0)->get_out_tangent());
    for (int tick = -50; tick <= 150; tick += 10) EXPECT_EQ(back.evaluate(tick), c.evaluate(tick)) << tick;
}

TEST(ControllerChunks, FloatLoadSortsAndRecomputesTangents)
{
    // Out of order, and tangents are never stored: the peak's start rule gives 15 after the load.
    Layout stored = header(4, 1, 1);
    stored.chunk(0x2000, 1, float_record(0, 200));
    stored.chunk(0x2000, 1, float_record(0, 0));
    stored.chunk(0x2000, 1, float_record(10, 100));
    FloatControllerC c(4);
    ASSERT_EQ(load(c, stored.bytes()), kChunkOk);
    EXPECT_EQ(c.get_first_time(), 0);
    EXPECT_EQ(c.get_last_time(), 200);
    EXPECT_FLOAT_EQ(c.get_key(0)->get_out_tangent(), 15.0f);
    EXPECT_NEAR(c.evaluate(50), 6.875f, 1e-5f);
}

TEST(ControllerChunks, LongerFloatRecordsAreSkippedPastTheirFields)
{
    // A writer that gave float keys 33 bytes: the four bytes after the listed fields are left to the
    // chunk, and the next key reads from its own chunk.
    Layout stored = header(2, 1, 1);
    stored.chunk(0x2000, 1, float_record(0, 0).u32(0xDEADBEEF));
    stored.chunk(0x2000, 1, float_record(10, 100).u32(0xDEADBEEF));
    FloatControllerC c(4);
    ASSERT_EQ(load(c, stored.bytes()), kChunkOk);
    ASSERT_EQ(c.get_key_count(), 2);
    EXPECT_EQ(c.get_key(1)->get_value(), 10.0f);
    EXPECT_EQ(c.get_key(1)->get_bias(), 0.0f);
    EXPECT_NEAR(c.evaluate(50), 5.0f, 1e-6f);
}

TEST(ControllerChunks, UnknownChunksVersionsAndRecordVersions)
{
    Layout stored;
    stored.chunk(0x1000, 2, Layout().u8(9).u8(9).u8(9));
    stored.append(header(2, 2, 3));
    stored.chunk(0x3000, 1, Layout().u32(7));
    stored.chunk(0x2000, 2, float_record(99, 50));
    stored.chunk(0x2000, 1, Layout().u8(2).f32(5).i32(60));
    stored.chunk(0x2000, 1, float_record(4, 10));
    FloatControllerC c(4);
    ASSERT_EQ(load(c, stored.bytes()), kChunkOk);
    EXPECT_EQ(c.get_interpolation(), 2);
    EXPECT_EQ(c.get_before_mode(), 2);
    EXPECT_EQ(c.get_after_mode(), 3);
    // The record of version 2 gives a key with every member zero; the chunk of version 2 gives none.
    ASSERT_EQ(c.get_key_count(), 2);
    EXPECT_EQ(c.get_key(0)->get_time(), 0);
    EXPECT_EQ(c.get_key(0)->get_value(), 0.0f);
    EXPECT_EQ(c.get_key(1)->get_value(), 4.0f);
}

TEST(ControllerChunks, CutRecordEndsTheLoadUnsorted)
{
    // The document ends after the second key's time: that key is kept partly read, the keys stay in
    // stored order, and the load ends with 5.
    Layout stored = header(2, 1, 1);
    stored.chunk(0x2000, 1, float_record(1, 100));
    stored.chunk(0x2000, 1, Layout().u8(1).f32(7).i32(20));
    FloatControllerC c(4);
    EXPECT_EQ(load(c, stored.bytes()), kChunkReadError);
    ASSERT_EQ(c.get_key_count(), 2);
    EXPECT_EQ(c.get_key(0)->get_time(), 100);
    EXPECT_EQ(c.get_key(1)->get_time(), 20);
    EXPECT_EQ(c.get_key(1)->get_value(), 7.0f);
}

TEST(ControllerChunks, LoadingTwiceReplacesTheKeys)
{
    Layout stored = header(2, 1, 1);
    stored.chunk(0x2000, 1, float_record(0, 0));
    stored.chunk(0x2000, 1, float_record(10, 100));
    FloatControllerC c(2);
    ASSERT_EQ(load(c, stored.bytes()), kChunkOk);
    ASSERT_EQ(load(c, stored.bytes()), kChunkOk);
    EXPECT_EQ(c.get_key_count(), 2);
}

TEST(ControllerChunks, Vector3Layout)
{
    Vector3ControllerC c(4);
    Vector3CtrlKeyC* k = c.add_key();
    k->set_time(-5);
    k->set_value(Vec3C(1, 2, 3));
    k->set_ease_in(0.5f);
    k->set_tension(0.25f);
    // version 1, x, y, z, time, ease in, ease out, tension, continuity, bias: 37 bytes.
    Layout record = Layout().u8(1).f32(1).f32(2).f32(3).i32(-5).f32(0.5f).f32(0).f32(0.25f).f32(0).f32(0);
    ASSERT_EQ(record.bytes().size(), 37u);
    Layout expected = header(4, 1, 1);
    expected.chunk(0x2000, 1, record);
    EXPECT_EQ(saved(c), expected.bytes());

    Vector3ControllerC back(2);
    ASSERT_EQ(load(back, expected.bytes()), kChunkOk);
    EXPECT_EQ(back.evaluate(0), Vec3C(1, 2, 3));
    EXPECT_EQ(back.get_key(0)->get_tension(), 0.25f);
}

TEST(ControllerChunks, RotationLayoutOlderRecordAndRoundTrip)
{
    RotationControllerC c(4);
    RotationCtrlKeyC* k0 = c.add_key();
    k0->set_axis(Vec3C(0, 0, 1));
    k0->set_angle(0.5f);
    RotationCtrlKeyC* k1 = c.add_key();
    k1->set_time(100);
    k1->set_axis(Vec3C(0, 1, 0));
    k1->set_angle(7.0f);
    k1->set_bias(0.25f);
    c.prepare(true);

    // version 2, axis x, y, z, angle, turns, time, ease in, ease out, tension, continuity, bias: 45.
    Layout r0 =
        Layout().u8(2).f32(0).f32(0).f32(1).f32(0.5f).i32(0).i32(0).f32(0).f32(0).f32(0).f32(0).f32(0);
    const float reduced = float(7.0 - 6.2831853072);
    Layout r1 =
        Layout().u8(2).f32(0).f32(1).f32(0).f32(reduced).i32(1).i32(100).f32(0).f32(0).f32(0).f32(0).f32(
            0.25f);
    ASSERT_EQ(r0.bytes().size(), 45u);
    Layout expected = header(4, 1, 1);
    expected.chunk(0x2000, 1, r0).chunk(0x2000, 1, r1);
    EXPECT_EQ(saved(c), expected.bytes());

    // Loading prepares with the stored turns kept: the same values and tangents.
    RotationControllerC back(4);
    ASSERT_EQ(load(back, expected.bytes()), kChunkOk);
    EXPECT_EQ(back.get_key(1)->get_turns(), 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back.get_key(i)->get_value().w, c.get_key(i)->get_value().w);
        EXPECT_EQ(back.get_key(i)->get_in_tangent().y, c.get_key(i)->get_in_tangent().y);
        EXPECT_EQ(back.get_key(i)->get_out_tangent().z, c.get_key(i)->get_out_tangent().z);
    }

    // The older record (version 1, 41 bytes) has no turns; another version is not read.
    Layout old = header(2, 1, 1);
    Layout r_old =
        Layout().u8(1).f32(0).f32(0).f32(1).f32(1.0f).i32(30).f32(0).f32(0).f32(0).f32(0).f32(0.5f);
    ASSERT_EQ(r_old.bytes().size(), 41u);
    old.chunk(0x2000, 1, r_old);
    old.chunk(0x2000, 1, Layout().u8(3).f32(0).f32(0).f32(1).f32(1.0f));
    RotationControllerC older(4);
    ASSERT_EQ(load(older, old.bytes()), kChunkOk);
    ASSERT_EQ(older.get_key_count(), 2);
    RotationCtrlKeyC* loaded = older.get_key(1);
    EXPECT_EQ(loaded->get_time(), 30);
    EXPECT_EQ(loaded->get_turns(), 0);
    EXPECT_EQ(loaded->get_angle(), 1.0f);
    EXPECT_EQ(loaded->get_bias(), 0.5f);
    EXPECT_EQ(older.get_key(0)->get_axis(), Vec3C(0, 0, 0));
}

TEST(ControllerChunks, MorphLayoutAndRoundTrip)
{
    MorphControllerC c;
    MorphCtrlKeyC* k = c.add_key();
    k->set_time(40);
    k->set_tension(1);
    k->set_shape2(2);
    k->set_shape3(3);
    k->set_in_prev_factor(4);
    k->set_in_next_factor(5);
    k->set_out_prev_factor(6);
    k->set_out_next_factor(7);
    for (int i = 0; i < 20; ++i) k->add_weight(0.5f * float(i));
    c.add_key()->set_time(50);

    // version 1, time, seven shape values, 16-bit weight count n, n weights: 35 + 4n bytes.
    Layout r0 = Layout().u8(1).i32(40).f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).f32(7).u16(20);
    for (int i = 0; i < 20; ++i) r0.f32(0.5f * float(i));
    Layout r1 = Layout().u8(1).i32(50).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).u16(0);
    ASSERT_EQ(r0.bytes().size(), 35u + 4 * 20);
    Layout expected = header(0, 1, 1);
    expected.chunk(0x2000, 1, r0).chunk(0x2000, 1, r1);
    EXPECT_EQ(saved(c), expected.bytes());

    MorphControllerC back;
    ASSERT_EQ(load(back, expected.bytes()), kChunkOk);
    ASSERT_EQ(back.get_key_count(), 2);
    MorphCtrlKeyC* b = back.get_key(0);
    EXPECT_EQ(b->get_weight_count(), 20);
    EXPECT_EQ(b->get_weight(19), 9.5f);
    EXPECT_EQ(b->get_out_next_factor(), 7.0f);
    EXPECT_EQ(b->get_shape3(), 3.0f);
    EXPECT_EQ(saved(back), expected.bytes());
}

TEST(ControllerChunks, MorphWeightCountBeyondItsChunk)
{
    // A count of 60000 weights in a chunk that holds two: refused before any storage is taken for it.
    Layout stored = header(0, 1, 1);
    stored.chunk(
        0x2000, 1,
        Layout().u8(1).i32(0).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).u16(60000).f32(1).f32(2));
    stored.chunk(0x2000, 1, Layout().u8(1).i32(9).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).u16(0));
    MorphControllerC c;
    EXPECT_EQ(load(c, stored.bytes()), kChunkReadError);
    ASSERT_EQ(c.get_key_count(), 1);
    EXPECT_EQ(c.get_key(0)->get_weight_count(), 0);
}

TEST(ControllerChunks, MorphKeyLoadedTwiceHoldsTheStoredWeights)
{
    Layout stored = header(0, 1, 1);
    stored.chunk(0x2000, 1,
                 Layout().u8(1).i32(0).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).u16(2).f32(1).f32(2));
    MorphCtrlKeyC key;
    key.add_weight(5);
    const Bytes body = stored.bytes();
    // The key record alone, as the controller hands it over inside its chunk.
    const int code = chunk_test::load_body_with(
        [&key](ChunkReaderC* r) {
            r->open_chunk();  // the header chunk, skipped
            r->close_chunk();
            r->open_chunk();
            const int result = key.load(r);
            r->close_chunk();
            return result;
        },
        body);
    EXPECT_EQ(code, kChunkOk);
    EXPECT_EQ(key.get_weight_count(), 2);
    EXPECT_EQ(key.get_weight(0), 1.0f);
}

}  // namespace
