// Sector 8, the arena: one screen of 16-pixel cells walled all round, where the bikes ride.
#include "sample_world.h"
#include "tile_sets.h"

namespace makeworld {
namespace {

constexpr int kSector = 8;
constexpr int kColumns = 64; // the bikes' lasers stay within cells 1-62 and 1-40
constexpr int kRows = 42;

RoomPlan ArenaRoom()
{
    RoomPlan room;
    room.tileSize = 16;
    room.layers[kFarLayer].name = "far"; // no image

    TileLayer& grid = room.layers[kNearLayer];
    grid.name = "grid";
    grid.image = tiles::kArenaGridImage;
    grid.tiles = tiles::ArenaGridTable();
    grid.Resize(kColumns, kRows, 0);

    // The reader empties the inner cells itself; they are written empty all the same.
    TileLayer& main = room.layers[kMainLayer];
    main.name = "main";
    main.image = tiles::kArenaMainImage;
    main.tiles = tiles::ArenaMainTable();
    main.Resize(kColumns, kRows);
    main.Fill(0, 0, kColumns, 1, tiles::kArenaWall);
    main.Fill(0, kRows - 1, kColumns, 1, tiles::kArenaWall);
    main.Fill(0, 0, 1, kRows, tiles::kArenaWall);
    main.Fill(kColumns - 1, 0, 1, kRows, tiles::kArenaWall);
    return room;
}

} // namespace

SampleSector ArenaSector()
{
    // No door layer: the arena is entered and left without doors.
    SampleSector sector;
    sector.number = kSector;
    sector.links.roomCount = 1;
    sector.rooms[0] = ArenaRoom();
    return sector;
}

} // namespace makeworld
