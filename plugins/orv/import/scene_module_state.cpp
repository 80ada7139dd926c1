// The scene module's state, built by the module's static initialisers.
#include "plugins/orv/import/scene_module_state.h"

TimeBaseC default_time_base(TimeBaseC::kDefaultBpm, TimeBaseC::kDefaultBeatFactor,
                            TimeBaseC::kDefaultTickDivisor);
unsigned char scene_player_present = 0;
int reload_answer = -1;

void note_scene_player_initialized(const TimeBaseC& time_base)
{
    // Field by field: the passed time base lives only for the initialisation.
    default_time_base = time_base;
    scene_player_present = 1;
}
