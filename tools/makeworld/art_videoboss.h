// The VideoBoss's sheets: the boss, its electron guns and their shots.
#pragma once

#include "world_folder.h"

namespace makeworld {

bool WriteVideoBossArt(const WorldFolder& folder); // VideoBoss, elctrongunSprite, ProJ3, ProJ6, electron

} // namespace makeworld
