// The scene player effect's class descriptor and its module-global instance.
#include "plugins/orv/module/scene_player_desc.h"

#include "plugins/orv/module/orv_class_ids.h"
#include "plugins/orv/module/orv_module_texts.h"
#include "plugins/orv/player/scene_player_create.h"

ScenePlayerDescC g_scene_player_desc;

RootObjectI* ScenePlayerDescC::create() { return create_scene_player_effect(); }
int ScenePlayerDescC::get_class_type() { return PluginClass::kClassTypeEffect; }
ClassUidC ScenePlayerDescC::get_class_uid() { return kScenePlayerEffectUid; }
ClassFamilyC ScenePlayerDescC::get_class_family() { return ClassFamilyC(kFamilyEffect); }
const char* ScenePlayerDescC::get_name() { return "ORV Player"; }
const char* ScenePlayerDescC::get_description() { return "ORV Player"; }
const char* ScenePlayerDescC::get_author() { return kOrvAuthorText; }
const char* ScenePlayerDescC::get_copyright() { return kOrvEffectCopyrightText; }
const char* ScenePlayerDescC::get_url() { return kOrvUrlText; }
const char* ScenePlayerDescC::get_help_path() { return "res://enginehelp.html"; }
int ScenePlayerDescC::get_extension_count() { return 0; }
const char* ScenePlayerDescC::get_extension(int) { return nullptr; }
int ScenePlayerDescC::get_required_device_count() { return 1; }

const ClassUidC* ScenePlayerDescC::get_required_device_uid(int index)
{
    return index == 0 ? &kOpenGLDeviceUid : &kNullClassUid;
}
