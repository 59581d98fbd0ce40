// Sector writer: the sector text file with its door links, and the sector's map file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace makeworld {

// Door `door` of room `room` leads to door `targetDoor` of room `targetRoom` of `targetSector`.
struct DoorLink {
    int room = 0;
    int door = 0;
    int targetSector = 0;
    int targetRoom = 0;
    int targetDoor = 0;
};

struct SectorPlan {
    int roomCount = 0;
    std::vector<DoorLink> links;
};

// The sector text file: the room count, then one link line per door. The lines of a room are
// written together (rooms and doors ascending), since a lookup reads only a room's first run.
std::string EncodeSector(const SectorPlan& sector);

// The map of a sector: ten by ten cells, each one screen of a room.
struct SectorMap {
    std::string visited = std::string(100, '0'); // '0' no room, '1' a room not yet seen
    std::string layout = std::string(100, '.');  // '0' + the room that covers the cell

    // Marks the columns x rows cells from firstCell (row-major, ten to a row) as room `room`.
    // Cells past the grid are ignored.
    void PlaceRoom(int room, int firstCell, int columns = 1, int rows = 1);
    // Marks single cells, for rooms whose cells are not a rectangle.
    void PlaceCells(int room, const std::vector<int>& cells);
};

// The map file: the ten rows of the visited grid, then the ten rows of the layout.
std::string EncodeMap(const SectorMap& map);

} // namespace makeworld
