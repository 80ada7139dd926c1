// The scene player effect's class descriptor: its row and its module-global instance.
#include "plugins/orv/module/scene_player_desc.h"

#include "plugins/orv/module/orv_class_ids.h"
#include "plugins/orv/module/orv_module_texts.h"
#include "plugins/orv/player/scene_player_create.h"

namespace {

// The importer's row layout, but with a null extension list and a count of 0, so the effect offers
// no files; the name and the description are the same text.
constexpr ClassInfoC kScenePlayerInfo = {PluginClass::kClassTypeEffect,
                                         &kScenePlayerEffectUid,
                                         kFamilyEffect,
                                         "ORV Player",
                                         "ORV Player",
                                         kOrvAuthorText,
                                         kOrvEffectCopyrightText,
                                         kOrvUrlText,
                                         "res://enginehelp.html",
                                         nullptr,
                                         0,
                                         &kOpenGLDeviceUid,
                                         1};

}  // namespace

// Built by static initialisation when the module loads; orv_module.cpp lists it at index 0, before
// the importer.
ScenePlayerDescC g_scene_player_desc;

ScenePlayerDescC::ScenePlayerDescC() : ClassInfoDescI(kScenePlayerInfo) {}

// Creation goes through create_scene_player_effect, so this file needs only that function's
// declaration and not the effect's class.
RootObjectI* ScenePlayerDescC::create() { return create_scene_player_effect(); }
