// Names of the data files of sectors and rooms.
#include "game/world/file_names.h"

std::string SectorScriptFileName(uint16_t sector)
{
    // Sector 0 returns a name, not a path; any other sector N gives its own script, e.g. sector 3
    // gives GameData\Sector3\Sector3.txt.
    if (sector == 0)
        return "ExitGame";
    const std::string n = std::to_string(sector);
    return "GameData\\Sector" + n + "\\Sector" + n + ".txt";
}

std::string RoomMapFileName(uint16_t sector, uint16_t room)
{
    const std::string n = std::to_string(sector);
    // Only rooms below 10 get a leading zero: room 7 of sector 3 gives S3_Room07.map, room 12
    // gives S3_Room12.map.
    const std::string r = (room < 10 ? "0" : "") + std::to_string(room);
    return "GameData\\Sector" + n + "\\S" + n + "_Room" + r + ".map";
}

const char* GetSharedArtFolder()
{
    return "GameData\\Sector0\\";
}
