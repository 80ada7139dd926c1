// Creating the scene player effect for its descriptor, in a module built with the effect's library.
#include <new>

#include "plugins/orv/module/scene_player_desc.h"
#include "plugins/orv/player/scene_player_effect.h"

RootObjectI* create_scene_player_effect() { return new (std::nothrow) ScenePlayerEffectC(); }
