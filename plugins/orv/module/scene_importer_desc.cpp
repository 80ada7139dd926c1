// The scene importer's class descriptor: its row, its module-global instance and the module's maker texts.
#include "plugins/orv/module/scene_importer_desc.h"

#include <new>

#include "plugins/orv/module/orv_class_ids.h"
#include "plugins/orv/module/orv_module_texts.h"
#include "plugins/orv/import/scene_importer.h"

const char kOrvAuthorText[] = "Velmorix developers";
const char kOrvUrlText[] = "https://velmorix.example.org/";
const char kOrvImporterCopyrightText[] = "Copyright (c) Velmorix developers, scene importer";
const char kOrvEffectCopyrightText[] = "Copyright (c) Velmorix developers, scene player";

namespace {

// The importer's one extension, written without a dot; the row below gives its count as 1, which
// must stay equal to this array's length.
const char* const kSceneExtensions[] = {"ORV"};

// Being constexpr, the row is constant-initialised, so the global descriptor below can read it
// during static initialisation whatever order the module's initialisers run in. The two counts (1
// extension, 1 required device) must match the arrays they follow.
constexpr ClassInfoC kSceneImporterInfo = {PluginClass::kClassTypeImporter,
                                           &kSceneImporterUid,
                                           kFamilyImportable,
                                           "ORV 3D Scene",
                                           "Importer for ORV 3D scenes",
                                           kOrvAuthorText,
                                           kOrvImporterCopyrightText,
                                           kOrvUrlText,
                                           "res://orvhelp.html",
                                           kSceneExtensions,
                                           1,
                                           &kOpenGLDeviceUid,
                                           1};

}  // namespace

// Built by static initialisation when the module loads; orv_module.cpp lists its address as the
// module's class at index 1.
SceneImporterDescC g_scene_importer_desc;

SceneImporterDescC::SceneImporterDescC() : ClassInfoDescI(kSceneImporterInfo) {}

// With nothrow new, a failed allocation gives the caller a null object instead of an exception.
RootObjectI* SceneImporterDescC::create() { return new (std::nothrow) SceneImporterC(); }
