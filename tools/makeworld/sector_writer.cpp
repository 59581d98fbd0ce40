// Sector writer: sector text files and map files.
#include "sector_writer.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace makeworld {

std::string EncodeSector(const SectorPlan& sector)
{
    // The links are copied so the plan stays const; the stable sort orders them by room, then
    // door, and keeps input order for equal pairs, so each room's lines form one run.
    std::vector<DoorLink> links = sector.links;
    std::stable_sort(links.begin(), links.end(), [](const DoorLink& a, const DoorLink& b) {
        return std::tie(a.room, a.door) < std::tie(b.room, b.door);
    });
    // The first line holds only the room count.
    std::string text = std::to_string(sector.roomCount) + "\n";
    char line[128];
    for (const DoorLink& l : links) {
        std::snprintf(line, sizeof line, "Room:%d Door:%d to Sector:%d Room:%d Door:%d\n", l.room, l.door,
                      l.targetSector, l.targetRoom, l.targetDoor);
        text += line;
    }
    return text;
}

void SectorMap::PlaceCells(int room, const std::vector<int>& cells)
{
    for (int cell : cells) {
        // Cells outside 0 to 99 are skipped, not clamped.
        if (cell < 0 || cell >= 100)
            continue;
        visited[cell] = '1';
        // This gives a digit only for rooms 0 to 9, so room 3 is stored as '3'.
        layout[cell] = static_cast<char>('0' + room);
    }
}

void SectorMap::PlaceRoom(int room, int firstCell, int columns, int rows)
{
    std::vector<int> cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (firstCell % 10 + c < 10)
                cells.push_back(firstCell + 10 * r + c);
    PlaceCells(room, cells);
}

std::string EncodeMap(const SectorMap& map)
{
    std::string text;
    // The visited grid is written first, then the layout, each as ten lines of ten characters.
    for (const std::string* grid : {&map.visited, &map.layout})
        for (int row = 0; row < 10; ++row)
            text += grid->substr(row * 10, 10) + "\n";
    return text;
}

} // namespace makeworld
