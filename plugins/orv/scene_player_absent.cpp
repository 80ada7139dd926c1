// Creating the scene player effect in a build that lacks the effect's library: no effect is made, so the
// host leaves such an effect out of its layer.
#include "plugins/orv/scene_player_desc.h"

RootObjectI* create_scene_player_effect() { return nullptr; }
