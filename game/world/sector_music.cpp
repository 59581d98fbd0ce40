// PlaySectorMusic: the table of music and ambient sound per sector and room.
#include "game/world/sector_music.h"

#include "game/sound/sound_system.h"
#include "game/world/profile.h"

bool SkipMusicRequest = true;

namespace {

// Sector 1 room 666 is no real room: a request for it silences the ReadMe sector.
constexpr int32_t kSilentRoom = 666;

void Request(CSoundSystem* sound, int32_t music, int32_t ambient)
{
    sound->PlayMusic(music);
    sound->PlayAmbient(ambient);
}

void RequestAmbientFirst(CSoundSystem* sound, int32_t ambient, int32_t music)
{
    sound->PlayAmbient(ambient);
    sound->PlayMusic(music);
}

// The ReadMe sector: its tune until the boss is beaten, then only a few rooms change.
void ReadMeSectorMusic(CSoundSystem* sound, int32_t room)
{
    if (!CProfile::Instance()->readMeBeaten) {
        Request(sound, MusicReadMeSector, AmbientStop);
        return;
    }
    switch (room) {
    case 7:
        Request(sound, MusicReadMeBeaten, AmbientReadMeBeaten);
        break;
    case 5:
        RequestAmbientFirst(sound, AmbientReadMeBeaten, MusicStop);
        break;
    case kSilentRoom:
        RequestAmbientFirst(sound, AmbientStop, MusicStop);
        break;
    default:
        break;
    }
}

} // namespace

void PlaySectorMusic(int32_t sector, int32_t room)
{
    CSoundSystem* sound = CSoundSystem::Instance();
    if (sound && sound->IsFmod() && SkipMusicRequest) {
        SkipMusicRequest = false;
        return;
    }
    SkipMusicRequest = false;
    if (!sound)
        return;
    switch (sector) {
    case 7:
        Request(sound, MusicFrontEnd, AmbientStop);
        break;
    case 1:
        ReadMeSectorMusic(sound, room);
        break;
    case 2:
        Request(sound, MusicSoundSector, AmbientSoundSector);
        break;
    case 3:
        Request(sound, MusicVideoSector, AmbientVideoSector);
        break;
    case 4:
        if (room == 5)
            Request(sound, MusicReadMeSector, AmbientStop);
        else
            Request(sound, MusicColonelSector, AmbientColonelSector);
        break;
    case 8:
        Request(sound, MusicStop, AmbientStop);
        break;
    default:
        break;
    }
}
