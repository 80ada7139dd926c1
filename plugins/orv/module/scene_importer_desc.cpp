// The scene importer's class descriptor, its module-global instance and the module's maker texts.
#include "plugins/orv/module/scene_importer_desc.h"

#include <new>

#include "plugins/orv/module/orv_class_ids.h"
#include "plugins/orv/module/orv_module_texts.h"
#include "plugins/orv/import/scene_importer.h"

const char kOrvAuthorText[] = "Velmorix developers";
const char kOrvUrlText[] = "https://velmorix.example.org/";
const char kOrvImporterCopyrightText[] = "Copyright (c) Velmorix developers, scene importer";
const char kOrvEffectCopyrightText[] = "Copyright (c) Velmorix developers, scene player";

SceneImporterDescC g_scene_importer_desc;

RootObjectI* SceneImporterDescC::create() { return new (std::nothrow) SceneImporterC(); }
int SceneImporterDescC::get_class_type() { return PluginClass::kClassTypeImporter; }
ClassUidC SceneImporterDescC::get_class_uid() { return kSceneImporterUid; }
ClassFamilyC SceneImporterDescC::get_class_family() { return ClassFamilyC(kFamilyImportable); }
const char* SceneImporterDescC::get_name() { return "ORV 3D Scene"; }
const char* SceneImporterDescC::get_description() { return "Importer for ORV 3D scenes"; }
const char* SceneImporterDescC::get_author() { return kOrvAuthorText; }
const char* SceneImporterDescC::get_copyright() { return kOrvImporterCopyrightText; }
const char* SceneImporterDescC::get_url() { return kOrvUrlText; }
const char* SceneImporterDescC::get_help_path() { return "res://orvhelp.html"; }
int SceneImporterDescC::get_extension_count() { return 1; }
const char* SceneImporterDescC::get_extension(int index) { return index == 0 ? "ORV" : nullptr; }
int SceneImporterDescC::get_required_device_count() { return 1; }

const ClassUidC* SceneImporterDescC::get_required_device_uid(int index)
{
    return index == 0 ? &kOpenGLDeviceUid : &kNullClassUid;
}
