// The ReadMe's sheet: the note on its post that it sleeps as (also the marker of sector 1's
// room texts) and its awake frames.
#pragma once

#include "world_folder.h"

namespace makeworld {

bool WriteReadMeArt(const WorldFolder& folder);

} // namespace makeworld
