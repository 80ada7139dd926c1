// ScenePlayerDescC: the class descriptor of the scene player effect "ORV Player".
#pragma once

#include "kit/class_info_desc.h"

// Answers from its row: effect (0x0B492400, 0x52474F00) "ORV Player", with the same text as its
// description, family 0x1000000, the module's author and web-address texts with the effect's copyright
// text, help page "res://enginehelp.html", no extensions, and the graphics device driver (0,10000) required.
class ScenePlayerDescC : public ClassInfoDescI {
public:
    ScenePlayerDescC();
    // A new scene player effect (create_scene_player_effect).
    RootObjectI* create() override;
};

// The module's effect descriptor, built when the module loads.
extern ScenePlayerDescC g_scene_player_desc;
