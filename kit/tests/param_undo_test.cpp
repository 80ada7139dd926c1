// Undo support of parameters: snapshots share the track and name their original, restore brings values
// back, keyed edits record the track and key in the host's edit log, and duplicates are independent.
#include <gtest/gtest.h>

#include "host/host_edit_log.h"
#include "kit/anim_track.h"
#include "kit/color_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/tests/param_test_support.h"
#include "kit/track_key.h"
#include "kit/vec2_param.h"
#include "kit/vec3_param.h"

namespace {

// One parameter of each animatable type, built with a range, a name, an id, a style and labels.
ParameterI* make_numeric(int type, GizmoI* group)
{
    // Each animatable type gets its own case, and any type number without a case falls to the
    // colour parameter. Every parameter is made with the group as its owner-to-be, id 11, and a
    // range, so the range and value comparisons in the tests have non-default data to compare.
    switch (type) {
    case kParamInt: {
        // Two labels are set so that the restore test can check that the label count survives, and
        // the duplicate test can check a label's text.
        IntParamC* p = IntParamC::create_new(group, "Mode", 2, 11, kParamStyleLabels, true, 0, 5, 1);
        p->set_label(1, "one");
        p->set_label(2, "two");
        return p;
    }
    case kParamFloat:
        return FloatParamC::create_new(group, "Size", 2, 11, 1, true, -4, 4, 0.5f);
    case kParamVec2:
        return Vec2ParamC::create_new(group, "Shift", Vec2C(1, 2), 11, 1, true, Vec2C(-4, -4), Vec2C(4, 4),
                                      0.5f);
    case kParamVec3:
        return Vec3ParamC::create_new(group, "Position", Vec3C(1, 2, 3), 11, kParamStylePosition, true,
                                      Vec3C(-4, -4, -4), Vec3C(4, 4, 4), 0.5f);
    default:
        return ColorParamC::create_new(group, "Colour", RgbaC(0.5f, 0.5f, 0.5f, 1), 11, 16, true);
    }
}

// Compares every field a snapshot, restore or duplicate must carry: id, style, flags, int setting,
// name, parent, increment, the value at time 0, and the range. The buffers start zeroed, so any
// slot a type leaves unwritten compares equal on both sides.
void expect_same_fields(ParameterI* a, ParameterI* b, int type)
{
    EXPECT_EQ(a->get_id(), b->get_id()) << type;
    EXPECT_EQ(a->get_style(), b->get_style()) << type;
    EXPECT_EQ(a->get_flags(), b->get_flags()) << type;
    EXPECT_EQ(a->get_int_setting(), b->get_int_setting()) << type;
    EXPECT_STREQ(a->get_name(), b->get_name()) << type;
    EXPECT_EQ(a->get_parent(), b->get_parent()) << type;
    EXPECT_FLOAT_EQ(a->get_increment(), b->get_increment()) << type;
    float va[4] = {}, vb[4] = {}, mina[4] = {}, maxa[4] = {}, minb[4] = {}, maxb[4] = {};
    a->get_value_floats(0, va);
    b->get_value_floats(0, vb);
    // The two get_min_max results are compared as well as the bounds they fill, so a type that
    // reports no range must report it on both sides.
    EXPECT_EQ(a->get_min_max(mina, maxa), b->get_min_max(minb, maxb)) << type;
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(va[i], vb[i]) << type;
        EXPECT_FLOAT_EQ(mina[i], minb[i]) << type;
        EXPECT_FLOAT_EQ(maxa[i], maxb[i]) << type;
    }
}

// Runs once per type. A shell from create_from names its original but has no track. A snapshot
// names its original and shares its track pointer. Restore brings back the value and id changed
// after the snapshot was taken.
TEST(ParamUndo, SnapshotSharesTheTrackAndRestoreBringsValuesBack)
{
    for (int type = kParamInt; type <= kParamColor; ++type) {
        param_test::ListGroupC group;
        ParameterI* param = group.own(make_numeric(type, &group));
        // A non-default int setting makes the field's copy visible in expect_same_fields.
        param->set_int_setting(33);
        // The shell is released at once; only its original and its missing track are checked.
        ParameterI* shell = static_cast<ParameterI*>(param->create_from(param));
        EXPECT_EQ(shell->get_track(), nullptr) << "a shell has no track of its own";
        EXPECT_EQ(shell->get_original(), param);
        shell->release();

        ParameterI* snap = static_cast<ParameterI*>(param->snapshot());
        EXPECT_EQ(snap->get_original(), param) << type;
        EXPECT_EQ(snap->get_track(), param->get_track()) << type;
        expect_same_fields(snap, param, type);

        // The fourth component is 0, so a colour's alpha also changes, and the restore must bring
        // it back.
        const float changed[4] = {3, 3, 3, 0};
        param->set_value_floats(0, changed);
        param->set_id(99);
        // Restore puts back both the value at time 0 and the id 99 change, so expect_same_fields
        // now matches the snapshot.
        param->restore(snap);
        expect_same_fields(param, snap, type);
        if (type == kParamInt) {
            EXPECT_EQ(static_cast<IntParamC*>(param)->get_label_count(), 2);
        }

        // The snapshot goes first: the original's track must survive it.
        snap->release();
        // Keying the value at time 10 adds a key to the track. That works only if the snapshot's
        // release left the shared track alive.
        param->add_flags(kParamFlagKeyed);
        param->set_value_floats(10, changed);
        EXPECT_EQ(param->get_track()->get_key_count(), 1) << type;
    }
}

// begin_edit hands back the log that was set before, which is nullptr the first time. With a
// non-null log it records one snapshot of the parameter. With a null log it records nothing and
// hands back the earlier log.
TEST(ParamUndo, BeginEditRecordsOneSnapshot)
{
    HostEditLogC log;
    // The constructor arguments are taken as they stand; no group is given, so the parameter
    // stands alone.
    FloatParamC param(nullptr, "f", 1, 1, 1, true, 0, 0, 0.1f);
    EXPECT_EQ(param.begin_edit(&log), nullptr);
    ASSERT_EQ(log.get_count(), 1);
    EXPECT_EQ(log.get_kind(0), HostEditLogC::kSnapshot);
    EXPECT_EQ(log.get_object(0)->get_original(), &param);
    EXPECT_EQ(param.begin_edit(nullptr), &log);
    EXPECT_EQ(log.get_count(), 1) << "a null log takes no snapshot";
}

TEST(ParamUndo, KeyedSetRecordsTrackAndKeyInTheLog)
{
    HostEditLogC log;
    FloatParamC param(nullptr, "f", 1, 1, 1, true, 0, 0, 0.1f);
    // The keyed flag makes set_value write into the track. The log set here is the parameter's
    // own.
    param.add_flags(kParamFlagKeyed);
    param.set_edit_log(&log);
    AnimTrackC* track = param.get_track();

    // A new key: the track's snapshot, the key noted as added, then the key's snapshot.
    param.set_value(40, 6.0f);
    // Three entries, in order: the track's state before the edit, the key noted as added, and the
    // key's state before its value was set.
    ASSERT_EQ(log.get_count(), 3);
    TrackKeyC* key = track->get_key(0);
    EXPECT_EQ(log.get_kind(0), HostEditLogC::kSnapshot);
    EXPECT_EQ(log.get_object(0)->get_original(), track);
    EXPECT_EQ(log.get_kind(1), HostEditLogC::kAdded);
    EXPECT_EQ(log.get_object(1), key);
    EXPECT_EQ(log.get_kind(2), HostEditLogC::kSnapshot);
    EXPECT_EQ(log.get_object(2)->get_original(), key);
    // The edit brackets hand the logs back: neither track nor key keeps the parameter's.
    EXPECT_EQ(track->get_edit_log(), nullptr);
    EXPECT_EQ(key->get_edit_log(), nullptr);
    EXPECT_EQ(param.get_edit_log(), &log);

    // An existing key: the track's snapshot and the key's, no new key.
    param.set_value(40, 2.0f);
    // The second set at time 40 finds the existing key, so only two snapshots are added, as
    // entries 3 and 4.
    ASSERT_EQ(log.get_count(), 5);
    EXPECT_EQ(log.get_object(3)->get_original(), track);
    EXPECT_EQ(log.get_object(4)->get_original(), key);
    EXPECT_EQ(track->get_key_count(), 1);

    // Undo of the first edit: the track's snapshot from before it holds no key.
    track->restore(log.get_object(0));
    EXPECT_EQ(track->get_key_count(), 0);
    float value = 0;
    // The latest set_value also left 2.0 as the static value, and that is what shows once the
    // track is empty.
    param.get_value(40, &value);
    EXPECT_FLOAT_EQ(value, 2.0f) << "without keys the static value shows";
    key->release();  // the track let go of it, and the log never owned an added key
}

// With no log set, keyed sets still work. Two sets at the same time leave one key, and no log is
// created along the way.
TEST(ParamUndo, WithoutLogNothingIsRecorded)
{
    FloatParamC param(nullptr, "f", 1, 1, 1, true, 0, 0, 0.1f);
    param.add_flags(kParamFlagKeyed);
    param.set_value(0, 1.0f);
    param.set_value(0, 2.0f);
    EXPECT_EQ(param.get_track()->get_key_count(), 1);
    EXPECT_EQ(param.get_edit_log(), nullptr);
}

// Keys at 0 and 100 make time 50 fall between them. The twin must give the same value there, and
// then editing the twin must not touch the original's track or values.
TEST(ParamUndo, DuplicateIsIndependent)
{
    for (int type = kParamInt; type <= kParamColor; ++type) {
        param_test::ListGroupC group;
        ParameterI* param = group.own(make_numeric(type, &group));
        param->add_flags(kParamFlagKeyed);
        const float a[4] = {1, 1, 1, 1};
        const float b[4] = {3, 3, 0, 0};
        param->set_value_floats(0, a);
        param->set_value_floats(100, b);

        // A duplicate has no original and gets a track object of its own, filled with its own
        // keys.
        ParameterI* twin = static_cast<ParameterI*>(param->duplicate());
        EXPECT_EQ(twin->get_original(), nullptr) << type;
        ASSERT_NE(twin->get_track(), nullptr);
        EXPECT_NE(twin->get_track(), param->get_track()) << type;
        EXPECT_EQ(twin->get_track()->get_key_count(), 2) << type;
        EXPECT_EQ(twin->get_track()->get_key(0)->get_original(), nullptr) << "its keys are live";
        expect_same_fields(twin, param, type);
        float mid_param[4] = {}, mid_twin[4] = {};
        param->get_value_floats(50, mid_param);
        twin->get_value_floats(50, mid_twin);
        // The twin's value at 50 matches the original's, whatever the interpolation gives.
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(mid_twin[i], mid_param[i]) << type;
        if (type == kParamInt) {
            EXPECT_STREQ(static_cast<IntParamC*>(twin)->get_label_text(1), "two");
        }

        // Setting the twin at 50 adds a third key to the twin's track only.
        twin->set_value_floats(50, a);
        EXPECT_EQ(param->get_track()->get_key_count(), 2) << "the original's track is untouched";
        twin->release();
        // After the twin's release the original still reads the same value at 50, so the release
        // freed nothing the original uses.
        param->get_value_floats(50, mid_twin);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(mid_twin[i], mid_param[i]) << type;
    }
}

// copy fills the target's existing track with the source's keys; it does not swap in the source's
// track. The expected 2.0 lies midway between the key values 1.0 at time 0 and 3.0 at time 100.
TEST(ParamUndo, CopyKeepsTheTargetsOwnTrack)
{
    FloatParamC source(nullptr, "f", 1, 1, 1, true, 0, 0, 0.1f);
    source.add_flags(kParamFlagKeyed);
    source.set_value(0, 1.0f);
    source.set_value(100, 3.0f);
    // Even a default-constructed float parameter already has a track.
    FloatParamC target;
    AnimTrackC* own = target.get_track();
    target.copy(&source);
    EXPECT_EQ(target.get_track(), own);
    EXPECT_EQ(own->get_key_count(), 2);
    float value = 0;
    target.get_value(50, &value);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

}  // namespace
