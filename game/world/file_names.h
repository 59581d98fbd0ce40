// Names of the data files of sectors and rooms, relative to the game folder.
#pragma once

#include <cstdint>
#include <string>

// "GameData\Sector<N>\Sector<N>.txt"; "ExitGame" for sector 0, which names no real file.
std::string SectorScriptFileName(uint16_t sector);
// "GameData\Sector<N>\S<N>_Room<RR>.map", the room number with at least two digits.
std::string RoomMapFileName(uint16_t sector, uint16_t room);
// "GameData\Sector0\", the folder of the tile-layer images.
const char* GetSharedArtFolder();
