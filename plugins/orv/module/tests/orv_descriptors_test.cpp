// The scene module's two class descriptors and its module state at load.
#include <gtest/gtest.h>

#include <cstring>

#include "kit/importable.h"
#include "plugins/orv/module/orv_class_ids.h"
#include "plugins/orv/module/scene_importer_desc.h"
#include "plugins/orv/import/scene_module_state.h"
#include "plugins/orv/module/scene_player_desc.h"

namespace {

// Both descriptors are driven through the common ClassDescC interface against one table row each,
// so a difference between them shows up as a failure naming the row.
TEST(OrvDescriptors, AnswerTheirClasses)
{
    struct Row {
        PluginClass::ClassDescC* desc;
        int type;
        ClassUidC uid;
        uint32_t family;
        const char* name;
        const char* description;
        const char* help;
        int extensions;
    };
    // Type 2 is the importer and type 1 the effect; the last field is the extension count, 1 for
    // the importer and 0 for the effect.
    const Row rows[] = {
        {&g_scene_importer_desc, 2, ClassUidC(0x7031F600, 0x748B4C00), 0x2000000, "ORV 3D Scene",
         "Importer for ORV 3D scenes", "res://orvhelp.html", 1},
        {&g_scene_player_desc, 1, ClassUidC(0x0B492400, 0x52474F00), 0x1000000, "ORV Player", "ORV Player",
         "res://enginehelp.html", 0},
    };
    for (const Row& row : rows) {
        PluginClass::ClassDescC* d = row.desc;
        EXPECT_EQ(d->get_class_type(), row.type) << row.name;
        EXPECT_EQ(d->get_class_uid(), row.uid) << row.name;
        EXPECT_EQ(d->get_class_family().value, row.family) << row.name;
        EXPECT_STREQ(d->get_name(), row.name);
        EXPECT_STREQ(d->get_description(), row.description);
        EXPECT_STREQ(d->get_help_path(), row.help);
        EXPECT_EQ(d->get_extension_count(), row.extensions);
        // The index equal to the extension count is the first one past the end: 1 for the
        // importer, 0 for the effect, whose every index must answer null.
        EXPECT_EQ(d->get_extension(row.extensions), nullptr) << row.name;
        EXPECT_EQ(d->get_required_device_count(), 1);
        EXPECT_EQ(*d->get_required_device_uid(0), ClassUidC(0, 10000));
        // Index 1 is past the single required device, yet the result is dereferenced: an
        // out-of-range index must yield a pointer to the null id, never a null pointer.
        EXPECT_EQ(*d->get_required_device_uid(1), ClassUidC(0, 0));
        // Two calls must give the same address, so the id lives in the module and is not a
        // temporary.
        EXPECT_EQ(d->get_required_device_uid(0), d->get_required_device_uid(0)) << "a module-held id";
    }
    EXPECT_STREQ(g_scene_importer_desc.get_extension(0), "ORV");
    // A negative index must answer null as well, not wrap round to a valid slot.
    EXPECT_EQ(g_scene_importer_desc.get_extension(-1), nullptr);
    // One author and one web address; a copyright each.
    EXPECT_STREQ(g_scene_importer_desc.get_author(), g_scene_player_desc.get_author());
    EXPECT_STREQ(g_scene_importer_desc.get_url(), g_scene_player_desc.get_url());
    EXPECT_STRNE(g_scene_importer_desc.get_copyright(), g_scene_player_desc.get_copyright());
}

TEST(OrvDescriptors, ImporterDescriptorCreatesAnEmptyImporter)
{
    RootObjectI* object = g_scene_importer_desc.create();
    // create returns a RootObjectI; the cast checks that it implements ImportableI, and ASSERT
    // ends the test before a null importer would be used.
    ImportableI* importer = dynamic_cast<ImportableI*>(object);
    ASSERT_TRUE(importer);
    EXPECT_EQ(importer->get_class_uid(), kSceneImporterUid);
    // A new importer, with no file read, reports zero for each of the four counts in its info
    // text.
    EXPECT_STREQ(importer->get_info(), "0 meshes, 0 cameras, 0 materials, 0 lights");
    release_object(object);
}

// The module state checked at load: a time base of 2048 ticks per second, no scene player present
// and a reload answer of -1.
TEST(OrvModuleState, StartsWithTheDefaultTimeBase)
{
    EXPECT_DOUBLE_EQ(default_time_base.ticks_per_second(), 2048.0);
    EXPECT_EQ(scene_player_present, 0);
    EXPECT_EQ(reload_answer, -1);
}

}  // namespace
