// Sector writer tests: link lines grouped by room, and the two grids of a map file.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/makeworld/sector_writer.h"

namespace makeworld {
namespace {

TEST(EncodeSector, WritesEachRoomsLinesTogether)
{
    // A lookup reads only the first run of a room's lines, so the order given must not matter.
    const SectorPlan sector{12, {{2, 1, 1, 0, 0}, {0, 0, 1, 2, 1}, {2, 0, 0, 0, 0}, {10, 3, 99, 7, 2}}};
    EXPECT_EQ(EncodeSector(sector),
              "12\n"
              "Room:0 Door:0 to Sector:1 Room:2 Door:1\n"
              "Room:2 Door:0 to Sector:0 Room:0 Door:0\n"
              "Room:2 Door:1 to Sector:1 Room:0 Door:0\n"
              "Room:10 Door:3 to Sector:99 Room:7 Door:2\n");
}

TEST(SectorMap, PlacesRoomsRowByRowAndStopsAtTheGridsEdge)
{
    SectorMap map;
    map.PlaceRoom(10, 8, 3, 2); // three columns wanted from column 8: only 8 and 9 exist
    map.PlaceCells(14, {0, 100, -1});
    EXPECT_EQ(map.layout.substr(8, 2), "::");
    EXPECT_EQ(map.layout.substr(18, 2), "::");
    EXPECT_EQ(map.layout[20], '.');
    EXPECT_EQ(map.layout[0], '>');
    EXPECT_EQ(map.visited.substr(8, 2), "11");
    EXPECT_EQ(map.visited.substr(18, 3), "110");
    EXPECT_EQ(std::count(map.visited.begin(), map.visited.end(), '1'), 5);
}

TEST(EncodeMap, WritesTenVisitedRowsThenTenLayoutRows)
{
    SectorMap map;
    map.PlaceRoom(3, 91);
    const std::string text = EncodeMap(map);
    ASSERT_EQ(text.size(), 20u * 11u);
    EXPECT_EQ(text.substr(9 * 11, 11), "0100000000\n");
    EXPECT_EQ(text.substr(19 * 11, 11), ".3........\n");
}

} // namespace
} // namespace makeworld
