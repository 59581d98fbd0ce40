// PlaySectorMusic: the music and ambient sound of each sector and room.
#pragma once

#include <cstdint>

// Requests the music and ambient sound of the room of the sector (-1: the current sector).
void PlaySectorMusic(int32_t sector, int32_t room);
