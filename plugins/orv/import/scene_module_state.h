// The three pieces of state the scene module keeps while it is loaded, shared by the importer, the scene
// parser and the scene player effect; none of them is saved.
#pragma once

#include "kit/time_base.h"

// The time base custom-attribute tracks are keyed with: (120, 4, 2), 2048 ticks per second, until a scene
// player effect's initialisation copies the document's time base into it.
extern TimeBaseC default_time_base;
// 1 once a scene player effect has been initialised; never cleared.
extern unsigned char scene_player_present;
// The importer's remembered answer to the reload question: -1 ask, 1 take the file's custom-attribute
// tracks, anything else keep the old ones.
extern int reload_answer;

// What a scene player effect's initialisation does to the state: copies the time base and sets the flag.
void note_scene_player_initialized(const TimeBaseC& time_base);
