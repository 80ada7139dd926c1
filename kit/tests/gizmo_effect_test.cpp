// The group, effect and importable bases: construction defaults, copy against restore, the name-and-flags
// head they store, the effect's owned time span, and the base answers.
#include <gtest/gtest.h>

#include <string>

#include "kit/tests/param_test_support.h"
#include "kit/time_span.h"
#include "kit/track_key.h"

namespace {

using param_test::Bytes;
using param_test::letters;
using param_test::ListGroupC;
using param_test::load_body;
using param_test::RecordingEffectC;
using param_test::save_body;
using param_test::StubImportableC;

// A group starts with an empty name and flags 0x40 whether or not an effect owns it; its id is 0
// without an owner and the given number (4 here) with one.
TEST(Gizmo, Defaults)
{
    RecordingEffectC effect;
    ListGroupC plain;
    ListGroupC owned(&effect, 4);
    for (GizmoI* group : {static_cast<GizmoI*>(&plain), static_cast<GizmoI*>(&owned)}) {
        EXPECT_STREQ(group->get_name(), "");
        EXPECT_EQ(group->get_flags(), 0x40u);
    }
    EXPECT_EQ(plain.get_id(), 0);
    EXPECT_EQ(owned.get_id(), 4);
    // Flags trace: set 0x40, add 0x3 gives 0x43, delete 0x1 gives 0x42, toggle 0x42 gives 0.
    owned.set_flags(0x40);
    owned.add_flags(0x3);
    owned.del_flags(0x1);
    owned.toggle_flags(0x42);
    EXPECT_EQ(owned.get_flags(), 0u);
    // A group with no parameters answers nullptr for index 0 and for a negative index.
    EXPECT_EQ(owned.get_param(0), nullptr);
    EXPECT_EQ(owned.get_param(-1), nullptr);
}

// copy and restore both take the name, flags and id from the source; they differ in the parent,
// which restore takes from the source and copy leaves as the target's own.
TEST(Gizmo, CopyKeepsTheParentRestoreTakesIt)
{
    RecordingEffectC mine, theirs;
    ListGroupC source(&theirs, 7);
    source.set_name("Transform");
    source.set_flags(0x41);
    for (int restore = 0; restore < 2; ++restore) {
        ListGroupC target(&mine, 1);
        if (restore)
            target.restore(&source);
        else
            target.copy(&source);
        EXPECT_STREQ(target.get_name(), "Transform");
        EXPECT_EQ(target.get_flags(), 0x41u);
        EXPECT_EQ(target.get_id(), 7);
        // notify_parent shows which effect is the parent now: after copy the change reaches mine,
        // after restore it reaches theirs.
        target.notify_parent(2, 3);
        EXPECT_EQ(mine.changes.size(), restore ? 0u : 1u);
        EXPECT_EQ(theirs.changes.size(), restore ? 1u : 0u);
        mine.changes.clear();
        theirs.changes.clear();
    }
}

// A group's body is only the name (16-bit length, then its characters) followed by the flags as a
// 32-bit word, with no chunk header; names over 255 characters are saved cut to 255, so 300
// letters store as 255.
TEST(Gizmo, StoresNameAndFlagsWithoutAChunkOfItsOwn)
{
    const struct {
        size_t name_length;
        size_t stored;
    } rows[] = {{0, 0}, {9, 9}, {255, 255}, {300, 255}};
    for (const auto& row : rows) {
        ListGroupC saved;
        saved.set_name(letters(row.name_length).c_str());
        saved.set_flags(0x41);
        int result = -1;
        const Bytes expected = Bytes().str(letters(row.stored)).u32(0x41);
        EXPECT_EQ(save_body(&saved, &result), expected.data) << row.name_length;
        EXPECT_EQ(result, 0);
        ListGroupC loaded;
        EXPECT_EQ(load_body(&loaded, expected.data), 0);
        EXPECT_EQ(std::string(loaded.get_name()), letters(row.stored));
        EXPECT_EQ(loaded.get_flags(), 0x41u);
    }
}

// The first body holds nothing and the third claims 5 characters but holds 1; each load still
// returns 0 and keeps the name within 255 characters.
TEST(Gizmo, LoadNeverFails)
{
    // A name longer than the buffer, or no data at all: the base load still answers 0.
    const Bytes rows[] = {Bytes(), Bytes().str(letters(600)).u32(0x44), Bytes().u16(5).u8('a')};
    for (const Bytes& body : rows) {
        ListGroupC loaded;
        EXPECT_EQ(load_body(&loaded, body.data), 0);
        EXPECT_LE(std::string(loaded.get_name()).size(), 255u);
    }
    // With a 600-character stored name the first 255 are kept and the rest skipped, since the
    // flags read afterwards are the 0x44 that follows the whole name.
    ListGroupC loaded;
    load_body(&loaded, Bytes().str(letters(600)).u32(0x44).data);
    EXPECT_EQ(std::string(loaded.get_name()), letters(255));
    EXPECT_EQ(loaded.get_flags(), 0x44u) << "the flags follow the whole stored name";
}

// An effect starts with an empty name, flags 0x24, an empty time span and the effect family; flag
// trace: toggle 0x4 gives 0x20, add 0x100 gives 0x120, delete 0x20 gives 0x100.
TEST(Effect, DefaultsAndFamily)
{
    RecordingEffectC effect;
    EXPECT_STREQ(effect.get_name(), "");
    EXPECT_EQ(effect.get_flags(), 0x24u);
    ASSERT_NE(effect.get_time_span(), nullptr);
    EXPECT_EQ(effect.get_time_span()->get_key_count(), 0);
    EXPECT_EQ(effect.get_class_family(), ClassFamilyC(kFamilyEffect));
    effect.set_name("Scene");
    effect.toggle_flags(0x4);
    effect.add_flags(0x100);
    effect.del_flags(0x20);
    EXPECT_STREQ(effect.get_name(), "Scene");
    EXPECT_EQ(effect.get_flags(), 0x100u);
}

// After name and flags come the span's chunks; each key record holds its time relative to the span
// start, so keys at 100 and 150 with start 100 store 0 and 50.
TEST(Effect, StoresNameFlagsAndTimeSpan)
{
    RecordingEffectC saved;
    saved.set_name("Fx");
    saved.set_flags(0x25);
    saved.get_time_span()->set_start(100);
    saved.get_time_span()->add_key(100);
    saved.get_time_span()->add_key(150);
    // Time span chunks: 0x1000 version 2 (start), 0x2000 version 2 per key record (no channels, flags 2).
    const Bytes key0 = Bytes().u8(1).u8(0).i32(0).u8(2).f32(0).f32(0).f32(0).f32(0).f32(0);
    const Bytes key1 = Bytes().u8(1).u8(0).i32(50).u8(2).f32(0).f32(0).f32(0).f32(0).f32(0);
    const Bytes expected = Bytes()
                               .str("Fx")
                               .u32(0x25)
                               .chunk(0x1000, 2, Bytes().i32(100))
                               .chunk(0x2000, 2, key0)
                               .chunk(0x2000, 2, key1);
    EXPECT_EQ(save_body(&saved), expected.data);

    RecordingEffectC loaded;
    EXPECT_EQ(load_body(&loaded, expected.data), 0);
    EXPECT_STREQ(loaded.get_name(), "Fx");
    EXPECT_EQ(loaded.get_flags(), 0x25u);
    TimeSpanC* span = loaded.get_time_span();
    EXPECT_EQ(span->get_start(), 100);
    EXPECT_EQ(span->get_key_count(), 2);
    // The span covers 120 but not 150, the time of its last key.
    EXPECT_TRUE(span->is_active_at(120));
    EXPECT_FALSE(span->is_active_at(150));
}

// Whatever length is saved for a 300-character name, the load keeps the first 255 and the flags
// behind the name still read as the default 0x24.
TEST(Effect, LongNameLoadsCutTo255)
{
    RecordingEffectC saved;
    saved.set_name(letters(300).c_str());
    RecordingEffectC loaded;
    EXPECT_EQ(load_body(&loaded, save_body(&saved)), 0);
    EXPECT_EQ(std::string(loaded.get_name()), letters(255));
    EXPECT_EQ(loaded.get_flags(), 0x24u);
}

// snapshot gives an object that points at the same time span and records its original, and
// releasing it first leaves that span usable; duplicate gives one with its own copy of start and
// keys, which outlives the release of the original.
TEST(Effect, SnapshotSharesTheSpanDuplicateOwnsACopy)
{
    RecordingEffectC* effect = new RecordingEffectC();
    effect->set_name("Fx");
    effect->get_time_span()->set_start(40);
    effect->get_time_span()->add_key(50);

    EffectI* snap = static_cast<EffectI*>(effect->snapshot());
    EXPECT_EQ(snap->get_time_span(), effect->get_time_span());
    EXPECT_EQ(snap->get_original(), effect);
    EXPECT_STREQ(snap->get_name(), "Fx");
    snap->release();  // before its original: the span must survive
    EXPECT_EQ(effect->get_time_span()->get_start(), 40);

    EffectI* twin = static_cast<EffectI*>(effect->duplicate());
    EXPECT_NE(twin->get_time_span(), effect->get_time_span());
    EXPECT_EQ(twin->get_time_span()->get_start(), 40);
    EXPECT_EQ(twin->get_time_span()->get_key_count(), 1);
    EXPECT_EQ(twin->get_flags(), 0x24u);
    effect->release();
    EXPECT_EQ(twin->get_time_span()->get_key_time(0), 50) << "the duplicate owns its own span";
    twin->release();
}

// The importable base holds no objects: a count of 0 and nullptr for index 0 and for -1.
TEST(Importable, BaseAnswers)
{
    StubImportableC importable(ClassUidC(1, 2), ClassFamilyC(kFamilyImportable));
    ImportableI* base = &importable;
    EXPECT_EQ(base->get_object_count(), 0);
    EXPECT_EQ(base->get_object(0), nullptr);
    EXPECT_EQ(base->get_object(-1), nullptr);
}

}  // namespace
