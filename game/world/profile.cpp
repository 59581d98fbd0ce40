// CProfile: the new-game reset, the restore point, the sector map rows and the play clock.
#include "game/world/profile.h"

#include "game/actors/hero.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/sound/sound_system.h"
#include "game/world/world.h"
#include "platform/crt/crt.h"
#include "platform/win32/win32.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint16_t kFrontEnd = 7;
constexpr uint16_t kArena = 8;

// The next character that is not white space, or EOF.
int NextToken(FILE* file)
{
    int c;
    do
        c = std::fgetc(file);
    while (c != EOF && std::isspace(c));
    return c;
}

} // namespace

CProfile* CProfile::Instance()
{
    static CProfile* profile = new CProfile();
    return profile;
}

CProfile::CProfile()
    : savedSector(1), savedRoom(0), savedDoor(1), readMeBeaten(0), soundBossBeaten(0),
      videoBossBeaten(0), spareFlag(0), roomRewardTaken(0), armUpgrade(0), fireSuit(0),
      healthUpgrades(0), creditsSeen(0), mouseSensitivity(3), musicVolume(5), effectsVolume(5),
      musicMuted(0), effectsMuted(0), soundEngine(0), keys{}, openedDoors(), bindings{},
      armSlots(1), crashSeen(0), visited{}, layout{}, playTime(0), clockStart(0)
{
    Reset(true);
}

void CProfile::Reset(bool keepHero)
{
    CWorld* world = keepHero ? nullptr : GameWorld();
    spareFlag = readMeBeaten = soundBossBeaten = videoBossBeaten = roomRewardTaken = 0;
    savedSector = 1;
    savedRoom = 0;
    savedDoor = 1;
    openedDoors.clear();
    openedDoors.shrink_to_fit();

    musicVolume = effectsVolume = 5;
    healthUpgrades = fireSuit = armUpgrade = creditsSeen = 0;
    mouseSensitivity = 3;
    musicMuted = effectsMuted = soundEngine = 0;
    clockStart = playTime = 0;

    std::memset(keys, 0, sizeof(keys));
    crashSeen = 0;
    armSlots = 1;

    if (world) {
        CHero& hero = world->hero;
        ReplaceTexture(hero.body, "art assests\\HeroSprite.png");
        ReplaceTexture(hero.armSprite, "art assests\\ArmSprite.png");
        hero.arm.usableSlots = armSlots;
        hero.ResetHealth();
    }

    if (CInput* input = CInput::Instance()) {
        input->SetDefaultBindings();
        std::memcpy(bindings[0], input->GetBindings(), sizeof(bindings[0]));
        std::memcpy(bindings[1], input->GetBindings(), sizeof(bindings[1]));
        // The cursor speed follows the profile's value, not whatever the last profile set.
        input->SetMouseSensitivity(static_cast<int8_t>(mouseSensitivity));
    }

    for (int s = 1; s <= MapSectors; ++s)
        LoadSectorMap(s);
    // A new game plays through DirectMusic, whatever engine the last profile chose; a load
    // that stops early relies on this to leave the engine matching the byte it saves. While
    // the application is still being built no profile has chosen one, and the sound system
    // is not asked for, so that the first use of the profile cannot create it.
    CControlLoop* app = BuiltApp();
    if (app && app->sound)
        app->sound->SetEngine(SoundEngineDirectMusic);
}

void CProfile::SetPosition(uint16_t sector, uint16_t room)
{
    savedSector = sector;
    savedRoom = room;
    savedDoor = -1;
}

char* CProfile::SectorRow(const CWorld* world, char (*rows)[MapCells])
{
    if (!world)
        return nullptr;
    uint16_t sector = world->currentSector;
    if (sector == kFrontEnd)
        sector = savedSector;
    // The saved sector comes from a save file: anything but 1-4 has no row.
    if (sector < 1 || sector > MapSectors)
        return nullptr;
    return rows[sector - 1];
}

char* CProfile::GetSectorLayout(const CWorld* world)
{
    return SectorRow(world, layout);
}

char* CProfile::GetSectorVisited(const CWorld* world)
{
    return SectorRow(world, visited);
}

void CProfile::LoadSectorMap(int s)
{
    if (s < 1 || s > MapSectors)
        return;
    std::string path = "GameData\\SectorX\\Map.txt";
    path[path.find('X')] = static_cast<char>('0' + s);
    FILE* file = GameFileOpen(path.c_str(), "r");
    if (!file) {
        std::memset(visited[s - 1], 0, MapCells);
        return;
    }
    char* rows[] = {visited[s - 1], layout[s - 1]};
    for (char* row : rows)
        for (int i = 0; i < MapCells; ++i) {
            const int c = NextToken(file);
            if (c == EOF) {
                std::fclose(file);
                return;
            }
            row[i] = static_cast<char>(c);
        }
    std::fclose(file);
}

void CProfile::StartPlayClock()
{
    if (clockStart == 0)
        clockStart = GetTickCount();
}

uint32_t CProfile::UpdatePlayTime()
{
    const uint32_t now = GetTickCount();
    const CWorld* world = GameWorld();
    if (world && world->currentSector != kFrontEnd && world->currentSector != kArena &&
        clockStart != 0) {
        playTime += now - clockStart;
        clockStart = now;
    }
    return playTime;
}

std::string CProfile::FormatPlayTime()
{
    return PlayTimeText(UpdatePlayTime());
}

std::string PlayTimeText(uint32_t ms)
{
    const unsigned hours = ms / 3600000u;
    const unsigned minutes = (ms % 3600000u) / 60000u;
    const unsigned seconds = (ms % 60000u) / 1000u;
    char text[32];
    std::snprintf(text, sizeof(text), "%u'%02u\"%02u", hours, minutes, seconds);
    return text;
}
