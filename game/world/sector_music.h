// PlaySectorMusic: the music and ambient sound of each sector and room.
#pragma once

#include <cstdint>

// One-shot: while FMOD is the engine the next music request is skipped and this cleared.
// True at program start, so the front end starts silent with FMOD; the crash screen's music
// obeys it too.
extern bool SkipMusicRequest;

// Requests the music and then the ambient sound (or the other way round where the table
// says so) of `room` of `sector` from the sound system. Sectors without music (0, 5, 6, the
// current sector -1) and sector 1's quiet rooms once the ReadMe is beaten request nothing.
void PlaySectorMusic(int32_t sector, int32_t room);
