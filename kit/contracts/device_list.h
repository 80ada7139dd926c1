// Cross-module contract; being moved here from the player.
#pragma once
#include "player/device_list.h"
