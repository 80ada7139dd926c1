// Creating the scene player effect, for its class descriptor, which sits above the effect's library.
#pragma once

class RootObjectI;

// A new ScenePlayerEffectC; null without memory.
RootObjectI* create_scene_player_effect();
