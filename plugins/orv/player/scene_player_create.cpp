// Creating the scene player effect for its descriptor.
#include "plugins/orv/player/scene_player_create.h"

#include <new>

#include "plugins/orv/player/scene_player_effect.h"

RootObjectI* create_scene_player_effect() { return new (std::nothrow) ScenePlayerEffectC(); }
