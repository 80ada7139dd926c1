// Cross-module contract; being moved here from the player.
#pragma once
#include "player/chunk_reader.h"
