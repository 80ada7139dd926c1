// Every set operation of every parameter type ends by telling its group (parameter id, time of the change,
// 0 for a file), the group passes it to its effect with its own id, and the effect's answer comes back.
#include <gtest/gtest.h>

#include "host/player_objects.h"
#include "kit/color_param.h"
#include "kit/contracts/file_handle.h"
#include "kit/file_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/tests/param_test_support.h"
#include "kit/text_param.h"
#include "kit/vec2_param.h"
#include "kit/vec3_param.h"

namespace {

using param_test::Change;
using param_test::ListGroupC;
using param_test::RecordingEffectC;
using param_test::StubImportableC;

// The group and parameter ids have to come back unchanged as the effect's first two arguments; the
// answer is nonzero so a forwarded answer can't be mistaken for the zero returned when nothing is
// forwarded.
constexpr int kGroupId = 3;
constexpr int kParamId = 9;
constexpr int kAnswer = 77;

// The fixture's files: one the file parameter takes (uid (5,6), image family), one it refuses, one empty.
struct Files {
    // The two stubs share the uid (5,6) and differ only in family, so accepting or refusing a file
    // depends on the family alone.
    StubImportableC image{ClassUidC(5, 6), ClassFamilyC(kFamilyImageImportable)};
    StubImportableC other{ClassUidC(5, 6), ClassFamilyC(kFamilyImportable)};
    // The handles are declared after the stubs, so they are destroyed first and never outlive the
    // importables they point at.
    const std::unique_ptr<FileHandleC> accepted = make_file_handle(), refused = make_file_handle(),
                                       empty = make_file_handle();
    Files()
    {
        // The empty handle is given no importable.
        accepted->set_importable(&image);
        refused->set_importable(&other);
    }
};

// One row per set operation: make builds the parameter under the group it is given (or none),
// change performs exactly one set and returns its result, and extra is what the effect should
// receive as the third argument.
struct NotifyCase {
    const char* what;
    ParameterI* (*make)(GizmoI* group);
    int (*change)(ParameterI* param, Files& files);
    int extra;
};

// Each timed set uses its own time (120 to 140, and -122 to show a negative time passes through
// unchanged), so the recorded extra shows which time reached the effect; file sets take no time
// and expect 0.
const NotifyCase kNotifyCases[] = {
    {"int set_value",
     [](GizmoI* g) { return (ParameterI*)IntParamC::create_new(g, "i", 0, kParamId, 1, false, 0, 0, 1); },
     [](ParameterI* p, Files&) { return static_cast<IntParamC*>(p)->set_value(120, 4); }, 120},
    {"int set_value_floats",
     [](GizmoI* g) { return (ParameterI*)IntParamC::create_new(g, "i", 0, kParamId, 1, false, 0, 0, 1); },
     [](ParameterI* p, Files&) {
         // The int parameter is set through the generic float interface with a single channel.
         const float v = 3;
         return p->set_value_floats(121, &v);
     },
     121},
    {"float set_value",
     [](GizmoI* g) { return (ParameterI*)FloatParamC::create_new(g, "f", 0, kParamId, 1, false, 0, 0, 1); },
     [](ParameterI* p, Files&) { return static_cast<FloatParamC*>(p)->set_value(-122, 4.0f); }, -122},
    {"keyed float set_value",
     [](GizmoI* g) {
         // Animated and keyed, so this set writes a key; it must still notify exactly once with
         // its time.
         ParameterI* p = FloatParamC::create_new(g, "f", 0, kParamId, 1, true, 0, 0, 1);
         p->add_flags(kParamFlagKeyed);
         return p;
     },
     [](ParameterI* p, Files&) { return static_cast<FloatParamC*>(p)->set_value(130, 4.0f); }, 130},
    {"vec2 set_value",
     [](GizmoI* g) {
         return (ParameterI*)Vec2ParamC::create_new(g, "v", Vec2C(), kParamId, 1, false, Vec2C(), Vec2C(), 1);
     },
     [](ParameterI* p, Files&) { return static_cast<Vec2ParamC*>(p)->set_value(123, Vec2C(1, 2)); }, 123},
    {"vec3 set_value",
     [](GizmoI* g) {
         return (ParameterI*)Vec3ParamC::create_new(g, "v", Vec3C(), kParamId, 1, false, Vec3C(), Vec3C(), 1);
     },
     [](ParameterI* p, Files&) { return static_cast<Vec3ParamC*>(p)->set_value(124, Vec3C(1, 2, 3)); }, 124},
    {"colour set_value",
     [](GizmoI* g) {
         return (ParameterI*)ColorParamC::create_new(g, "c", RgbaC(0, 0, 0, 0), kParamId, 16, false);
     },
     [](ParameterI* p, Files&) { return static_cast<ColorParamC*>(p)->set_value(125, RgbaC(1, 1, 1, 1)); },
     125},
    {"colour set_value_floats",
     [](GizmoI* g) {
         return (ParameterI*)ColorParamC::create_new(g, "c", RgbaC(0, 0, 0, 0), kParamId, 16, false);
     },
     [](ParameterI* p, Files&) {
         // Four channels, one per colour component.
         const float v[4] = {0, 0, 0, 1};
         return p->set_value_floats(126, v);
     },
     126},
    {"text set_text", [](GizmoI* g) { return (ParameterI*)TextParamC::create_new(g, "t", "", kParamId, 1); },
     [](ParameterI* p, Files&) { return static_cast<TextParamC*>(p)->set_text(140, "x"); }, 140},
    {"file set_file accepted",
     [](GizmoI* g) {
         // The file parameter asks for the image family with a default uid; the null case below
         // asks for neither.
         return (ParameterI*)FileParamC::create_new(g, "s", ClassFamilyC(kFamilyImageImportable), ClassUidC(),
                                                    kParamId, 8);
     },
     [](ParameterI* p, Files& f) { return static_cast<FileParamC*>(p)->set_file(f.accepted.get()); }, 0},
    {"file set_file refused",
     [](GizmoI* g) {
         return (ParameterI*)FileParamC::create_new(g, "s", ClassFamilyC(kFamilyImageImportable), ClassUidC(),
                                                    kParamId, 8);
     },
     [](ParameterI* p, Files& f) { return static_cast<FileParamC*>(p)->set_file(f.refused.get()); }, 0},
    {"file set_file null",
     [](GizmoI* g) {
         return (ParameterI*)FileParamC::create_new(g, "s", ClassFamilyC(), ClassUidC(), kParamId, 8);
     },
     [](ParameterI* p, Files&) { return static_cast<FileParamC*>(p)->set_file(nullptr); }, 0},
};

TEST(ParamNotify, EverySetReachesTheEffectThroughItsGroup)
{
    for (const NotifyCase& c : kNotifyCases) {
        // Everything is rebuilt for each row, so the changes recorded for one case cannot appear
        // in the next.
        Files files;
        RecordingEffectC effect;
        effect.answer = kAnswer;
        ListGroupC group(&effect, kGroupId);
        // own hands the parameter to the group, whose destructor releases it.
        ParameterI* param = group.own(c.make(&group));
        EXPECT_EQ(c.change(param, files), kAnswer) << c.what;
        // ASSERT leaves the whole test on a wrong count, so changes[0] is never read from an empty
        // record.
        ASSERT_EQ(effect.changes.size(), 1u) << c.what;
        EXPECT_EQ(effect.changes[0].gizmo_id, kGroupId) << c.what;
        EXPECT_EQ(effect.changes[0].param_id, kParamId) << c.what;
        EXPECT_EQ(effect.changes[0].extra, c.extra) << c.what;
    }
}

TEST(ParamNotify, WithoutGroupOrEffectTheAnswerIsZero)
{
    for (const NotifyCase& c : kNotifyCases) {
        Files files;
        // With no group, the set has nowhere to report and returns 0; nothing owns the parameter,
        // so it is released here.
        ParameterI* alone = c.make(nullptr);
        EXPECT_EQ(c.change(alone, files), 0) << c.what;
        alone->release();

        // This group has an id but no effect: both a parameter's set and a direct notify_parent
        // stop at the group and answer 0.
        ListGroupC orphan_group(nullptr, kGroupId);
        ParameterI* grouped = orphan_group.own(c.make(&orphan_group));
        EXPECT_EQ(c.change(grouped, files), 0) << c.what;
        EXPECT_EQ(orphan_group.notify_parent(kParamId, 5), 0);
    }
}

TEST(ParamNotify, TheBaseEffectAnswersZero)
{
    // An effect that does not override notify_param_changed.
    struct QuietEffectC : RecordingEffectC {
        // Forwarding to the EffectI version shows what an effect that does not handle the
        // notification returns.
        int notify_param_changed(int gizmo_id, int param_id, int extra) override
        {
            return EffectI::notify_param_changed(gizmo_id, param_id, extra);
        }
    } effect;
    ListGroupC group(&effect, 1);
    EXPECT_EQ(group.notify_parent(2, 3), 0);
}

}  // namespace
