// The sample world: every file of the game folder that makeworld writes, by sector and by concern.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "room_writer.h"
#include "sector_writer.h"
#include "world_folder.h"

namespace makeworld {

// The whole folder; false when any file could not be written or a room fails its checks.
bool WriteSampleWorld(const WorldFolder& folder);

// One sector of the sample world: its links, its rooms by number, and for the adventure
// sectors its map and room texts.
struct SampleSector {
    int number = 0;
    SectorPlan links;
    std::map<int, RoomPlan> rooms;
    std::optional<SectorMap> map;
    std::string script; // Script.txt; empty when the sector has none
};

SampleSector FrontEndSector(); // 7
SampleSector ArenaSector();    // 8
SampleSector ReadMeSector();   // 1
SampleSector SoundSector();    // 2
SampleSector VideoSector();    // 3
SampleSector OsSector();       // 4
std::vector<SampleSector> SampleSectors();

// Writes the sector's text file, rooms, map and texts; false when a file could not be written
// or a room fails its checks (that room is reported and not written).
bool WriteSector(const WorldFolder& folder, const SampleSector& sector);

// Each returns false when one of its files could not be written.
bool WriteStartupFiles(const WorldFolder& folder); // world and graphics settings, splash, icon
bool WriteCredits(const WorldFolder& folder);
bool WriteTileSets(const WorldFolder& folder);     // GameData\Sector0\ images
bool WriteHeroArt(const WorldFolder& folder);      // status band, hero, arm, health, cursor
bool WriteRoomObjectArt(const WorldFolder& folder); // doors, switches, keys, upgrades, stations
bool WriteEnemyArt(const WorldFolder& folder);     // enemies, shots and bosses
bool WritePageArt(const WorldFolder& folder);      // room texts, front end, pages and arena labels
bool WriteSoundFiles(const WorldFolder& folder);   // sound lists, effects, loops, music, script

// The strongest frequency (Hz) of the generated music track (0 to 10), of effect n, and of
// the default playlist's track Sound\bossy.wav.
double MusicSignature(int track);
double EffectSignature(int sfx);
inline constexpr double kDefaultTrackSignature = 523;

// Game paths of a sector's files.
std::string SectorFolder(int sector);   // "GameData\SectorN\"
std::string RoomFileName(int sector, int room);

} // namespace makeworld
