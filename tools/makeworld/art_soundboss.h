// The SoundBoss's sheets: the boss, its speakers and the notes and shots they let fly.
#pragma once

#include "world_folder.h"

namespace makeworld {

bool WriteSoundBossArt(const WorldFolder& folder); // SoundBossSprite, speaker, ProJ2

} // namespace makeworld
