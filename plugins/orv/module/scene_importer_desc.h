// SceneImporterDescC: the class descriptor of the scene importer "ORV 3D Scene".
#pragma once

#include "kit/class_info_desc.h"

// Answers from its row: importer (0x7031F600, 0x748B4C00) "ORV 3D Scene", "Importer for ORV 3D scenes",
// family 0x2000000, the module's author and web-address texts with the importer's copyright text, help
// page "res://orvhelp.html", the one extension "ORV", and the graphics device driver (0,10000) required.
class SceneImporterDescC : public ClassInfoDescI {
public:
    SceneImporterDescC();
    // A new, empty scene importer.
    RootObjectI* create() override;
};

// The module's importer descriptor, built when the module loads.
extern SceneImporterDescC g_scene_importer_desc;
