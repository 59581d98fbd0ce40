// Sector 4, the OS sector: lava and spikes, the shaft down to the colonel, and the last room.
#include "room_shapes.h"
#include "sample_world.h"

namespace makeworld {
namespace {

constexpr int kSector = 4;
constexpr uint16_t kSpike = 12, kLava = 13;
constexpr int16_t kSaveStation = 0;

RoomPlan Room0()
{
    RoomShape s(64, 21);
    // The station walks the hero out toward door 0, so that door is the way on.
    s.LeftDoor(0);  // 0: to room 3
    s.RightDoor(0); // 1: from sector 3
    RoomPlan room = s.Build();
    room.items = {{52, 19, kSaveStation}};
    room.enemies = {{30, 19, 30, 19, kLava}, {40, 19, 4, 0, kSpike}}; // spikes: 4 tiles on the floor
    return room;
}

RoomPlan Room3()
{
    // Two screens tall: a floor at the top, a shaft on the left down to the lower door.
    RoomShape s(32, 42);
    s.RightDoor(0, kNoGroup, 16); // 0: from room 0
    s.RightDoor(0, kNoGroup, 37); // 1: to the colonel
    s.Solid(6, 20, 25, 1);
    // No spikes: a hero who walks or jumps off the floor's west end drifts down anywhere in the
    // shaft, and spikes stop him like a wall, so that he stands on them and bleeds.
    return s.Build();
}

RoomPlan Room4()
{
    // The colonel's arena, two screens by three; the fight ends on the lower floor.
    RoomShape s(64, 63);
    s.Solid(1, 1, 1, 61, tiles::kWall);
    s.Solid(62, 1, 1, 61, tiles::kWall);
    // The door stands high, above the heights he flies at; the room's first block, a ledge
    // under it, lets the hero down and lies out of his way.
    s.LeftDoor(0, kNoGroup, 6);
    s.Clear(1, 6, 1, 4);
    s.Solid(0, 23, 64, 1);
    // He grips only a hero on a block: a plate in the floor east of a low post, against which
    // the hero stands there however late his steps. The hanging wall beyond ends his flights and
    // charges west short of the plate, and the floor post east of it, down into row 25 where his
    // dive looks, ends the dive out of his arm's reach of the plate. A second plate against the
    // floor post's east side grips a hero caught there.
    s.Solid(35, 20, 1, 3, tiles::kWall);
    s.Clear(36, 23, 2, 1);
    s.Solid(39, 12, 1, 8, tiles::kWall);
    s.Solid(41, 20, 1, 6, tiles::kWall);
    s.Clear(42, 23, 1, 1);
    s.Solid(0, 52, 64, 11, tiles::kRock);
    s.Solid(2, 52, 60, 1, tiles::kGround);
    RoomPlan room = s.Build();
    RoomBlockRecord platform;
    platform.x0 = platform.x1 = 2, platform.y0 = platform.y1 = 10;
    platform.columns = 2, platform.rows = 1, platform.seconds = 1.0f, platform.group = 1;
    RoomBlockRecord plate = platform;
    plate.x0 = plate.x1 = 36, plate.y0 = plate.y1 = 23;
    plate.group = 2;
    RoomBlockRecord eastPlate = plate;
    eastPlate.x0 = eastPlate.x1 = 42;
    eastPlate.columns = 1, eastPlate.group = 3;
    room.blocks = {platform, plate, eastPlate};
    for (int k = 0; k <= 10; ++k) // eleven lava strips, so the colonel is the twelfth enemy
        room.enemies.push_back({2 + 5 * k, 51, 2 + 5 * k, 51, kLava});
    return room;
}

RoomPlan Room5()
{
    // Reached only when the colonel is beaten; it holds texts and nothing else.
    return RoomShape(32, 21).Build();
}

SectorPlan Links()
{
    return {6, {{0, 0, 4, 3, 0}, {0, 1, 3, 24, 1}, {3, 0, 4, 0, 0}, {3, 1, 4, 4, 0}, {4, 0, 4, 3, 1}}};
}


const char* const kScript =
    "[0]: 1\n"
    "96 96 480 200 OS sector. Lava cannot burn the fire suit. [*]\n"
    "[3]: 1\n"
    "320 384 704 488 Drop down the shaft on the left. [*]\n"
    "[4]: 2\n"
    "96 416 416 560 The colonel waits to the right. [*]\n"
    // The colonel carries this one beside him; until then it waits clear of the walls.
    "96 96 496 216 I am Colonel Kernel! [*]\n"
    "[5]: 1\n"
    "96 96 480 200 The end. Thank you for testing. [*]\n";

SectorMap Map()
{
    SectorMap map;
    map.PlaceRoom(3, 0);
    map.PlaceRoom(0, 2, 2);
    map.PlaceRoom(5, 5);
    map.PlaceRoom(4, 10, 2, 3);
    return map;
}

} // namespace

SampleSector OsSector()
{
    SampleSector sector;
    sector.number = kSector;
    sector.links = Links();
    sector.rooms[0] = Room0();
    sector.rooms[3] = Room3();
    sector.rooms[4] = Room4();
    sector.rooms[5] = Room5();
    sector.map = Map();
    sector.script = kScript;
    return sector;
}

} // namespace makeworld
