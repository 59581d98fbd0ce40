// Sector 1, the ReadMe sector: the first rooms of the adventure, with every kind of door.
//
//   map row 0:  R0 R0 R1 R4 R5 R7      R0 is two screens wide
//   map row 1:     R3 R6 R2            below R0's right half, R1 and R4
//
// The way to the ReadMe: room 0's save station (where the hero also comes back after a death),
// room 0's east door into room 1, room 1's east door into room 4. The way round below: room 0's
// open floor hatch down to room 3, key 1 across room 3's pit (falling in is the way to die),
// room 3's key door into room 6, whose save station keeps that sequence done, then room 2 and
// its ceiling hatch up into room 4.
//
// The rooms along row 0 are joined by wall doors; the hatches lead down to row 1 and back.
// Enemies start at least 8 tiles from every door and station, so that the hero sees them coming.
#include "room_shapes.h"
#include "sample_world.h"

namespace makeworld {
namespace {

constexpr int kSector = 1;
constexpr uint16_t kKey1 = 101; // key door group of the key found in room 3
constexpr uint16_t kCleared = 666;

// Enemy codes and item kinds of the room files.
constexpr uint16_t kByteWalker = 0, kBit = 1, kBit1 = 2, kByteShooter = 3;
constexpr int16_t kSaveStation = 0, kHealthUpgrade = 1, kKey0Item = 100, kKey1Item = 101;

RoomPlan Room0()
{
    // The new game's first room: the hero arrives through door 1 from the front end.
    RoomShape s(64, 21);
    s.RightDoor(0);         // 0: to room 1
    s.LeftDoor(1);          // 1: from the front end, never opens
    s.FloorHatch(56, 2);    // 2: open hatch down to room 3
    s.Platform(34, 16, 4);  // a climb of platforms on the second screen
    s.Platform(40, 12, 4);
    s.Platform(46, 8, 3);
    s.Solid(50, 17, 2, 3, tiles::kRock); // a low wall to jump over
    RoomPlan room = s.Build();
    room.enemies = {{32, 19, 44, 19, kByteWalker}};
    // The station stands where the hero walks in; it walks him out toward door 0, on his way.
    // The game's respawn spot (512, 640) lies inside it, and the marker that the game plants at
    // x 704 for the first texts just east of it. The upgrade waits on the top platform.
    room.items = {{17, 19, kSaveStation}, {47, 7, kHealthUpgrade, 0}};
    return room;
}

RoomPlan Room1()
{
    RoomShape s(32, 21);
    s.LeftDoor(0);        // 0: to room 0
    s.LeftHighDoor(1);    // 1: to room 2, opened for good when the ReadMe is beaten
    s.RightDoor(0);       // 2: to room 4
    s.FloorHatch(24, 2);  // 3: open hatch down to room 6
    RoomPlan room = s.Build();
    room.enemies = {{14, 19, 22, 19, kByteWalker}, {15, 19, 0, 19, kBit}};
    return room;
}

RoomPlan Room2()
{
    RoomShape s(32, 21);
    s.RightDoor(0);                        // 0: to room 1's high door
    s.CeilingHatch(24, 6, kCleared);       // 1: up to room 4, opens when the room is cleared
    s.LeftDoor(0);                         // 2: to room 6
    RoomPlan room = s.Build();
    room.enemies = {{16, 19, 29, 19, kBit1}};
    room.items = {{4, 19, kKey0Item}, {26, 19, kHealthUpgrade, 1}};
    return room;
}

RoomPlan Room3()
{
    // Below room 0's hatch: a climb back up, a pit with a moving floor and key 1 beyond it.
    RoomShape s(32, 21);
    s.CeilingHatch(24, 2);       // 0: open hatch up to room 0
    s.RightDoor(5, kKey1);       // 1: key door to room 6, closes again behind the hero
    s.Clear(3, 20, 6, 1);        // the pit: falling in leaves the room
    RoomPlan room = s.Build();
    RoomBlockRecord bridge;      // shuttles across the pit, flush with the floor
    bridge.x0 = 3, bridge.y0 = 20, bridge.x1 = 6, bridge.y1 = 20;
    bridge.columns = 3, bridge.rows = 1, bridge.seconds = 2.0f, bridge.group = 1;
    room.blocks = {bridge};
    room.items = {{1, 19, kKey1Item}};
    return room;
}

RoomPlan Room4()
{
    // The ReadMe's room; the boss is added by the game, not by the file.
    RoomShape s(32, 21);
    s.LeftDoor(0);          // 0: to room 1
    s.RightDoor(1);         // 1: to room 5, opened by the ReadMe's defeat
    s.FloorHatch(24, 3);    // 2: down to room 2, opened by the ReadMe's defeat
    return s.Build();
}

RoomPlan Room5()
{
    // Kept in the older file layout, which knows doors and the first four enemy kinds only.
    RoomShape s(32, 21);
    s.LeftDoor(0);
    s.RightDoor(0);
    s.Platform(8, 16, 4);
    s.Platform(18, 13, 5);
    RoomPlan room = s.Build();
    room.enemies = {{12, 19, 0, 19, kBit}, {19, 12, 22, 12, kByteWalker}};
    room.olderLayout = true;
    return room;
}

RoomPlan Room6()
{
    // The hero walks in from room 3 into the station, which walks him out toward door 0, the
    // way on; a death in this room or in room 2 brings him back here, past the pit.
    RoomShape s(32, 21);
    s.RightDoor(4, kCleared);         // 0: to room 2, opens when the room is cleared
    s.LeftDoor(0);                    // 1: to room 3's key door
    s.CeilingHatch(24, 7, kKey1);     // 2: key hatch up to room 1
    RoomPlan room = s.Build();
    // Past the station, between the stairs and door 0; the Byte that shoots patrols the
    // stairs' middle platform.
    room.enemies = {{17, 11, 21, 11, kByteShooter}, {18, 19, 22, 19, kByteWalker}, {21, 19, 0, 19, kBit}};
    room.items = {{4, 19, kSaveStation}};
    return room;
}

RoomPlan Room7()
{
    // The station here always walks the hero out west, so the way on lies west of it: he comes
    // in high on the ledge, drops over the step to the station, and leaves by the low west door.
    RoomShape s(32, 21);
    s.LeftHighDoor(0); // 0: from room 5, over the ledge and the step
    s.LeftDoor(0);     // 1: to sector 2
    RoomPlan room = s.Build();
    room.items = {{20, 19, kSaveStation}};
    return room;
}

SectorPlan Links()
{
    return {8,
            {{0, 0, 1, 1, 0}, {0, 1, 7, 0, 1}, {0, 2, 1, 3, 0},
             {1, 0, 1, 0, 0}, {1, 1, 1, 2, 0}, {1, 2, 1, 4, 0}, {1, 3, 1, 6, 2},
             {2, 0, 1, 1, 1}, {2, 1, 1, 4, 2}, {2, 2, 1, 6, 0},
             {3, 0, 1, 0, 2}, {3, 1, 1, 6, 1},
             {4, 0, 1, 1, 2}, {4, 1, 1, 5, 0}, {4, 2, 1, 2, 1},
             {5, 0, 1, 4, 1}, {5, 1, 1, 7, 0},
             {6, 0, 1, 2, 2}, {6, 1, 1, 3, 1}, {6, 2, 1, 1, 3},
             {7, 0, 1, 5, 1}, {7, 1, 2, 0, 1}}};
}


// Texts stand low in the room: a page is uncovered only when the hero comes near it. Each
// panel and its marker (a note on a post at the panel's lower right) keep off the platforms,
// the steps and the stations, which would cover them. Room 0's first two texts share one
// marker's place, so the first is the second's double: the hero walks in (or is put back at the
// station) within reach of the second, which takes over at once and hides the first's marker;
// one marker stands there.
const char* const kScript =
    "[0]: 4\n"
    "40 416 440 560 Welcome to the sample file system. [n] Walk with A and D. [*]\n"
    "40 416 440 560 Welcome to the sample file system. [n] Walk with A and D. [*]\n"
    // Between the first marker and the lowest platform of the climb.
    "772 416 1076 560 Save at the station to come back there. [n] Aim with the mouse, throw your hand "
    "with the left button. [*]\n"
    // Under the climb's middle platform, its marker short of the low wall.
    "1224 424 1536 560 Jump for the heart up there. [n] Then throw your hand down into the hatch. [*]\n"
    // The first page under the ledge and west of the step.
    "[1]: 2\n"
    "40 432 256 560 Jump with Space, crouch with S. [*]\n"
    "608 416 928 560 The ReadMe sleeps behind the door on the right. [*]\n"
    // East of the steps down from the hatch, and west of the step by the key.
    "[3]: 2\n"
    "488 424 808 560 Ride the moving floor over the pit to the key. [n] Fall, and you are lost. [*]\n"
    "40 420 288 540 Now throw your hand at the door on the right. [*]\n"
    // The sleeping ReadMe (x 304-464) already bars the way: the page that wakes it must be
    // reached left of it, and not from the west door (x 55) or the hatch (x 832), so that the
    // first page is read first; the two stand side by side. The last page shows above the
    // fight, out of reach of the ReadMe's hops. Once it is beaten the game sets that page
    // beside it by the page's width, left of it (right of it from x 352 west), so the page is
    // narrow enough to stand whole wherever it was beaten.
    "[4]: 3\n"
    "64 416 280 560 Something sleeps here. [*]\n"
    "312 416 520 560 Read me! [n] Hit it while it is open. [*]\n"
    "560 144 816 232 Three hits while it is open. [n] Beaten, it opens the doors. [*]\n"
    // Past the first platform and under the second.
    "[5]: 1\n"
    "392 456 712 560 The clock is ticking. Go right. [*]\n"
    // Above the station; its marker stands on the stairs' middle platform.
    "[6]: 1\n"
    "288 180 640 320 Clear the room to open the door on the right. [*]\n";

SectorMap Map()
{
    SectorMap map;
    map.PlaceRoom(0, 0, 2);
    map.PlaceRoom(1, 2);
    map.PlaceRoom(4, 3);
    map.PlaceRoom(5, 4);
    map.PlaceRoom(7, 5);
    map.PlaceRoom(3, 11);
    map.PlaceRoom(6, 12);
    map.PlaceRoom(2, 13);
    return map;
}

} // namespace

SampleSector ReadMeSector()
{
    SampleSector sector;
    sector.number = kSector;
    sector.links = Links();
    sector.rooms[0] = Room0();
    sector.rooms[1] = Room1();
    sector.rooms[2] = Room2();
    sector.rooms[3] = Room3();
    sector.rooms[4] = Room4();
    sector.rooms[5] = Room5();
    sector.rooms[6] = Room6();
    sector.rooms[7] = Room7();
    sector.map = Map();
    sector.script = kScript;
    return sector;
}

} // namespace makeworld
