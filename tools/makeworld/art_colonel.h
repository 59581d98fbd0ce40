// The colonel's sheets: the colonel, his attack arm and his bouncing shot.
#pragma once

#include "world_folder.h"

namespace makeworld {

bool WriteColonelArt(const WorldFolder& folder); // colonel, attackarm, ProJ5

} // namespace makeworld
