// PlaySectorMusic: the table of music and ambient sound per sector and room.
#include "game/world/sector_music.h"

// The requests reach the sound system once its engines play music; until then the game is
// silent and nothing is asked for.
void PlaySectorMusic(int32_t, int32_t) {}
