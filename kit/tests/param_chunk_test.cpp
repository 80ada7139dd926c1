// Parameters saved through the host's chunk writer and loaded back through the real chunk reader: the
// stored bytes of every type against the layout tables, round trips, and documents that are bad or odd;
// and the little-endian record that fixed-layout records are written and read with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/anim_track.h"
#include "kit/color_param.h"
#include "kit/contracts/file_handle.h"
#include "kit/file_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/le_record.h"
#include "kit/tests/param_test_support.h"
#include "kit/text_param.h"
#include "kit/track_key.h"
#include "kit/vec2_param.h"
#include "kit/vec3_param.h"

namespace {

using param_test::Bytes;
using param_test::letters;
using param_test::load_body;
using param_test::round_trip;
using param_test::save_body;

// The base chunk: flags, int setting, then (numeric types) the track's settings chunk with its four bytes
// channel count, type, before mode, after mode, and no keys.
Bytes base_chunk(uint32_t flags, int32_t int_setting, int track_channels, int track_type)
{
    Bytes body;
    body.u32(flags).i32(int_setting);
    if (track_channels >= 0)
        body.chunk(0x1000, 1, Bytes().u8(uint8_t(track_channels)).u8(uint8_t(track_type)).u8(1).u8(1));
    return Bytes().chunk(0x1000, 1, body);
}

struct LayoutCase {
    const char* what;
    ParameterI* (*make)();
    Bytes expected;
};

std::vector<LayoutCase> layout_cases()
{
    return {
        {"int with labels",
         [] {
             IntParamC* p = IntParamC::create_new(nullptr, "Mode", 7, 2, kParamStyleLabels, true, -3, 9, 2);
             p->set_int_setting(12);
             p->set_label(5, "five");
             p->set_label(-1, "minus one");
             return (ParameterI*)p;
         },
         base_chunk(0x680, 12, 1, 1)
             .chunk(0x2000, 1, Bytes().i32(7).i32(2).i32(-3).i32(9))
             .chunk(0x2001, 1, Bytes().str("minus one").i32(-1))
             .chunk(0x2001, 1, Bytes().str("five").i32(5))},
        {"float",
         [] { return (ParameterI*)FloatParamC::create_new(nullptr, "f", 1.5f, 1, 1, false, -2, 4, 0.25f); },
         base_chunk(0x480, 60, 1, 2).chunk(0x3000, 1, Bytes().f32(1.5f).f32(0.25f).f32(-2).f32(4))},
        {"vec2: value, increment, min, max in 28 bytes",
         [] {
             return (ParameterI*)Vec2ParamC::create_new(nullptr, "v", Vec2C(1, 2), 1, 1, false, Vec2C(0, 0),
                                                        Vec2C(3, 4), 0.5f);
         },
         base_chunk(0x480, 60, 2, 3)
             .chunk(0x4000, 1, Bytes().f32(1).f32(2).f32(0.5f).f32(0).f32(0).f32(3).f32(4))},
        {"vec3 in 40 bytes",
         [] {
             return (ParameterI*)Vec3ParamC::create_new(nullptr, "v", Vec3C(1, 2, 3), 1, kParamStylePivot,
                                                        true, Vec3C(-1, -1, -1), Vec3C(5, 5, 5), 0.125f);
         },
         base_chunk(0x680, 60, 3, 4)
             .chunk(0x5000, 1,
                    Bytes().f32(1).f32(2).f32(3).f32(0.125f).f32(-1).f32(-1).f32(-1).f32(5).f32(5).f32(5))},
        {"colour",
         [] {
             return (ParameterI*)ColorParamC::create_new(nullptr, "c", RgbaC(0.25f, 0.5f, 0.75f, 1), 1, 16,
                                                         true);
         },
         base_chunk(0x280, 60, 4, 5).chunk(0x6000, 1, Bytes().f32(0.25f).f32(0.5f).f32(0.75f).f32(1))},
        {"text", [] { return (ParameterI*)TextParamC::create_new(nullptr, "t", "hello", 4, 1); },
         base_chunk(0x80, 60, -1, 0).chunk(0x7000, 1, Bytes().str("hello"))},
        {"file without file: base chunk alone",
         [] {
             return (ParameterI*)FileParamC::create_new(nullptr, "s", ClassFamilyC(kFamilyImageImportable),
                                                        ClassUidC(7, 8), 4, 8);
         },
         base_chunk(0x80, 60, -1, 0)},
    };
}

TEST(ParamChunks, StoredBytesFollowTheLayout)
{
    for (const LayoutCase& c : layout_cases()) {
        ParameterI* param = c.make();
        int result = -1;
        const std::vector<unsigned char> body = save_body(param, &result);
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_EQ(body, c.expected.data) << c.what;
        param->release();
    }
}

// A loaded parameter matches the saved one in every stored field: flags, int setting, value, range, step.
TEST(ParamChunks, RoundTripIntoADefaultParameter)
{
    for (const LayoutCase& c : layout_cases()) {
        ParameterI* saved = c.make();
        ParameterI* loaded = static_cast<ParameterI*>(saved->create());
        EXPECT_EQ(round_trip(saved, loaded), 0) << c.what;
        EXPECT_EQ(loaded->get_flags(), saved->get_flags()) << c.what;
        EXPECT_EQ(loaded->get_int_setting(), saved->get_int_setting()) << c.what;
        EXPECT_FLOAT_EQ(loaded->get_increment(), saved->get_increment()) << c.what;
        float a[4] = {}, b[4] = {}, amin[4] = {}, amax[4] = {}, bmin[4] = {}, bmax[4] = {};
        saved->get_value_floats(0, a);
        loaded->get_value_floats(0, b);
        EXPECT_EQ(saved->get_min_max(amin, amax), loaded->get_min_max(bmin, bmax)) << c.what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(a[i], b[i]) << c.what;
            EXPECT_FLOAT_EQ(amin[i], bmin[i]) << c.what;
            EXPECT_FLOAT_EQ(amax[i], bmax[i]) << c.what;
        }
        // And it stores the same bytes again.
        EXPECT_EQ(save_body(loaded), save_body(saved)) << c.what;
        saved->release();
        loaded->release();
    }
}

TEST(ParamChunks, KeyedTrackTravelsInsideTheBaseChunk)
{
    FloatParamC saved(nullptr, "f", 0, 1, 1, true, 0, 0, 0.5f);
    saved.add_flags(kParamFlagKeyed);
    saved.set_value(10, 3.0f);
    // Key record: version 1, n, values, time, flags (low byte), ease in, ease out, tension, continuity, bias.
    const Bytes key = Bytes().u8(1).u8(1).f32(3).i32(10).u8(4).f32(0).f32(0).f32(0).f32(0).f32(0);
    const Bytes expected = Bytes()
                               .chunk(0x1000, 1,
                                      Bytes()
                                          .u32(0x380)
                                          .i32(60)
                                          .chunk(0x1000, 1, Bytes().u8(1).u8(2).u8(1).u8(1))
                                          .chunk(0x2000, 1, key))
                               .chunk(0x3000, 1, Bytes().f32(3).f32(0.5f).f32(0).f32(0));
    EXPECT_EQ(save_body(&saved), expected.data);

    FloatParamC loaded;
    EXPECT_EQ(load_body(&loaded, expected.data), 0);
    ASSERT_EQ(loaded.get_track()->get_key_count(), 1);
    EXPECT_EQ(loaded.get_track()->get_key(0)->get_time(), 10);
    loaded.set_value(110, 7.0f);
    float value = 0;
    loaded.get_value(60, &value);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST(ParamChunks, LabelsAreMergedAndLongTextsCut)
{
    IntParamC saved(nullptr, "Mode", 0, 1, kParamStyleLabels, false, 0, 0, 1);
    saved.set_label(2, letters(300));
    const std::vector<unsigned char> body = save_body(&saved);
    const Bytes expected = base_chunk(0x80, 60, 1, 1)
                               .chunk(0x2000, 1, Bytes().i32(0).i32(1).i32(0).i32(0))
                               .chunk(0x2001, 1, Bytes().str(letters(255)).i32(2));
    EXPECT_EQ(body, expected.data);

    // The constructor's labels stay; equal values take the stored text, new ones go in order.
    IntParamC loaded(nullptr, "Mode", 0, 1, kParamStyleLabels, false, 0, 0, 1);
    loaded.set_label(1, "one");
    loaded.set_label(2, "two");
    const Bytes stored = Bytes()
                             .chunk(0x2001, 1, Bytes().str("uno").i32(1))
                             .chunk(0x2001, 1, Bytes().str("zero").i32(0))
                             .chunk(0x2001, 1, Bytes().str(letters(300)).i32(-4));
    EXPECT_EQ(load_body(&loaded, stored.data), 0);
    const int values[] = {-4, 0, 1, 2};
    const std::string texts[] = {letters(255), "zero", "uno", "two"};
    ASSERT_EQ(loaded.get_label_count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loaded.get_label_value(i), values[i]);
        EXPECT_EQ(loaded.get_label_text(i), texts[i]);
    }
}

TEST(ParamChunks, LoadTakesFieldsAsStored)
{
    // Flags with the clamp bit, range 0..10 and a value of 50: the value is not clamped on load.
    const Bytes body = Bytes()
                           .chunk(0x1000, 1, Bytes().u32(0x480).i32(3))
                           .chunk(0x3000, 1, Bytes().f32(50).f32(0.5f).f32(0).f32(10));
    FloatParamC param;
    EXPECT_EQ(load_body(&param, body.data), 0);
    float value = 0;
    param.get_value(0, &value);
    EXPECT_FLOAT_EQ(value, 50.0f);
    EXPECT_EQ(param.get_flags(), 0x480u);
    EXPECT_EQ(param.get_int_setting(), 3);
    param.set_value(0, 50.0f);
    param.get_value(0, &value);
    EXPECT_FLOAT_EQ(value, 10.0f) << "the next set clamps";
}

TEST(ParamChunks, UnknownVersionsAndIdsAreSkipped)
{
    const struct {
        const char* what;
        Bytes body;
    } rows[] = {
        {"value chunk version 2", Bytes().chunk(0x3000, 2, Bytes().f32(9).f32(9).f32(9).f32(10))},
        {"base chunk version 2", Bytes().chunk(0x1000, 2, Bytes().u32(0x100).i32(5))},
        {"another type's value chunk", Bytes().chunk(0x2000, 1, Bytes().i32(9).i32(9).i32(9).i32(9))},
        {"an unknown id", Bytes().chunk(0x9999, 1, Bytes().u32(1))},
        {"nothing at all", Bytes()},
    };
    for (const auto& row : rows) {
        FloatParamC param(nullptr, "f", 1.5f, 1, 1, false, -2, 2, 0.25f);
        EXPECT_EQ(load_body(&param, row.body.data), 0) << row.what;
        float value = 0;
        param.get_value(0, &value);
        EXPECT_FLOAT_EQ(value, 1.5f) << row.what;
        EXPECT_FLOAT_EQ(param.get_min(), -2.0f) << row.what;
        EXPECT_FLOAT_EQ(param.get_increment(), 0.25f) << row.what;
        EXPECT_EQ(param.get_flags(), kParamFlagDefault | kParamFlagClamp) << row.what;
    }
}

TEST(ParamChunks, ShortDocumentsFailWithReadError)
{
    // The file ends inside a chunk: every parameter type gives 5, and nothing reads past what it owns.
    const struct {
        const char* what;
        ParameterI* param;
        Bytes body;
    } rows[] = {
        {"float value cut", new FloatParamC(), Bytes().u32(0x3000).u32(1).u32(28).f32(1)},
        {"int label text cut", new IntParamC(), Bytes().u32(0x2001).u32(1).u32(40).u16(30).u8('a')},
        {"text cut", new TextParamC(), Bytes().u32(0x7000).u32(1).u32(100).u16(80).u8('a')},
        {"file index cut", new FileParamC(), Bytes().u32(0x8000).u32(1).u32(28).u16(1)},
        {"base chunk cut", new Vec3ParamC(), Bytes().u32(0x1000).u32(1).u32(40).u32(0x80)},
        {"header cut", new ColorParamC(), Bytes().u32(0x6000).u32(1)},
    };
    for (const auto& row : rows) {
        // load_body wraps the bytes into a chunk sized to them, so the shortfall is at the end of the file.
        EXPECT_EQ(load_body(row.param, row.body.data), 5) << row.what;
        row.param->release();
    }
}

TEST(ParamChunks, TrackWhoseCountChangesAfterItsKeysIsRefused)
{
    // A keyed float parameter whose track stores a second settings chunk of no channels after its keys:
    // accepted, it would save keys wider than the track and never load again.
    const auto key = [](int32_t time, float value) {
        return Bytes().u8(1).u8(1).f32(value).i32(time).u8(4).f32(0).f32(0).f32(0).f32(0).f32(0);
    };
    const Bytes track = Bytes()
                            .chunk(0x1000, 1, Bytes().u8(1).u8(2).u8(1).u8(1))
                            .chunk(0x2000, 1, key(0, 0))
                            .chunk(0x2000, 1, key(100, 4))
                            .chunk(0x1000, 1, Bytes().u8(0).u8(0).u8(0).u8(0));
    const Bytes stored = Bytes()
                             .chunk(0x1000, 1, Bytes().u32(0x780).i32(60).append(track))
                             .chunk(0x3000, 1, Bytes().f32(2).f32(0.1f).f32(-5).f32(5));
    FloatParamC param;
    EXPECT_EQ(load_body(&param, stored.data), 5);
}

TEST(ParamChunks, TrackStoredWithMoreChannelsThanTheTypeStaysInBounds)
{
    // A damaged document gives a float parameter's track 200 channels: under the float type the load fails;
    // under a type the track does not know it loads, and setting and reading keys must still not overrun.
    const auto body = [](uint8_t track_type) {
        return Bytes()
            .chunk(0x1000, 1,
                   Bytes().u32(0x180).i32(60).chunk(0x1000, 1, Bytes().u8(200).u8(track_type).u8(1).u8(1)))
            .data;
    };
    FloatParamC refused;
    EXPECT_EQ(load_body(&refused, body(2)), 5);

    FloatParamC param;
    ASSERT_EQ(load_body(&param, body(9)), 0);
    EXPECT_EQ(param.get_track()->get_channel_count(), 200);
    param.set_value(0, 2.0f);
    param.set_value(100, 4.0f);
    float value = 0;
    param.get_value(50, &value);
    EXPECT_FLOAT_EQ(value, 3.0f);
    float channels[4] = {};
    param.get_value_floats(100, channels);
    EXPECT_FLOAT_EQ(channels[0], 4.0f);
}

// Each field's bytes low first; a field past the capacity keeps only what fits.
TEST(LeRecord, WriterPutsEachFieldLowByteFirstAndStopsAtItsCapacity)
{
    LeRecordWriterT<12> record;
    record.u8(0x1FE).u16(0xABCD).i32(-2).f32(1.0f).u32(0x04030201);
    const std::vector<unsigned char> expected = {0xFE, 0xCD, 0xAB, 0xFE, 0xFF, 0xFF,
                                                 0xFF, 0x00, 0x00, 0x80, 0x3F, 0x01};
    ASSERT_EQ(record.length(), 12);
    EXPECT_EQ(std::vector<unsigned char>(record.bytes(), record.bytes() + 12), expected);

    LeRecordWriterT<8> wide;
    wide.f64(-2.0);  // sign, exponent 1024: 0xC000000000000000
    const std::vector<unsigned char> minus_two = {0, 0, 0, 0, 0, 0, 0, 0xC0};
    EXPECT_EQ(std::vector<unsigned char>(wide.bytes(), wide.bytes() + wide.length()), minus_two);
}

// From memory: the fields back as written; the first field past the end fails with a read error and
// stores nothing, and no later field is read.
TEST(LeRecord, ReaderFromMemoryStopsAtTheFirstFieldPastTheEnd)
{
    const unsigned char stored[] = {0xFE, 0xCD, 0xAB, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0x01};
    LeRecordReaderC record(stored, sizeof stored);
    int8_t small = 0;
    uint16_t half = 0;
    int32_t whole = 0;
    float real = 0.0f;
    uint32_t cut = 7;
    uint8_t after = 9;
    record.i8(small).u16(half).i32(whole).f32(real);
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(small, -2);
    EXPECT_EQ(half, 0xABCD);
    EXPECT_EQ(whole, -2);
    EXPECT_EQ(real, 1.0f);
    record.u32(cut).u8(after);
    EXPECT_EQ(record.code(), kChunkReadError);
    EXPECT_EQ(cut, 7u);
    EXPECT_EQ(after, 9);
    EXPECT_EQ(record.taken(), 15u);  // 1 + 2 + 4 + 4 and the 4 of the failed read

    const unsigned char one[] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    double value = 0.0;
    EXPECT_TRUE(LeRecordReaderC(one, sizeof one).f64(value).ok());
    EXPECT_EQ(value, 1.0);
}

}  // namespace
