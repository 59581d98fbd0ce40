// Sector 3, the Video sector: an entrance with a save station and the VideoBoss's shaft.
#include "room_shapes.h"
#include "sample_world.h"

namespace makeworld {
namespace {

constexpr int kSector = 3;
constexpr uint16_t kDiskThrow = 9;
constexpr int16_t kSaveStation = 0;

// The DiskThrow patrols a floor of its own over the station, between a post and the east wall:
// that floor hides the hall below from it, so the hero at the station, walked out of it or put
// back there after a death is out of its sight and its disks' reach. It sees him over the post
// when he jumps on the climb to the high west door, and he can go up to it over the post. The
// climb is two jumps of 128 pixels, each with room to rise before the edge above. The step is
// seven tiles wide: a jump from against its side, holding the direction, stays on it (about 170
// pixels of air steering), and it stops short of the ledge's and the walkway's undersides and of
// where the station and a death put him.
RoomPlan Room0()
{
    RoomShape s(39, 21);
    s.LeftDoor(0);                       // 0: from sector 2
    s.LeftDoor(0, kNoGroup, 8);          // 1: into the shaft, over the ledge
    s.Platform(1, 12, 5);                // the ledge under door 1
    s.Solid(7, 16, 7, 4, tiles::kPlatform); // the step up to it
    s.Solid(15, 12, 23, 1, tiles::kWalkway); // the DiskThrow's floor
    s.Solid(19, 10, 1, 2, tiles::kWall);      // the post that keeps it there
    RoomPlan room = s.Build();
    room.items = {{20, 19, kSaveStation}};
    room.enemies = {{34, 11, 34, 11, kDiskThrow}};
    return room;
}

// Blocks of no group: a group without switches would start a block again as soon as the boss
// has stopped it.
RoomBlockRecord Block(int x0, int y0, int x1, int y1, int columns, float seconds)
{
    RoomBlockRecord b;
    b.x0 = x0, b.y0 = y0, b.x1 = x1, b.y1 = y1;
    b.columns = static_cast<uint16_t>(columns), b.rows = 1;
    b.seconds = seconds, b.group = kNoGroup;
    return b;
}

RoomPlan Room24()
{
    // Three screens by three. The boss fight rides down the shaft on block 1; the game finds
    // its gun carrier, its platform and its lift by their places in the block list. The
    // platform spans the guns' row, from the left wall to the lift, so that the hero can walk
    // under every gun and throw his hand at it.
    RoomShape s(96, 63);
    s.RightDoor(0, kNoGroup, 12); // 0: from room 0
    s.LeftDoor(0, kNoGroup, 12);  // 1: to sector 4
    s.Clear(0, 16, 1, 3);         // the left opening reaches lower, for a hero on the carrier
    s.Solid(0, 62, 96, 1, tiles::kRock);
    s.Solid(1, 61, 94, 1);
    s.Solid(66, 16, 29, 1, tiles::kWalkway);
    RoomPlan room = s.Build();
    room.blocks.push_back(Block(1, 0, 1, 42, 1, 4.0f));   // gun carrier
    room.blocks.push_back(Block(1, 16, 1, 58, 61, 4.0f)); // boss and hero carrier
    for (int k = 0; k < 32; ++k)                             // fillers hidden in the floor
        room.blocks.push_back(Block(2 + k, 61, 2 + k, 61, 1, 1.0f));
    room.blocks.push_back(Block(62, 16, 62, 16, 4, 1.0f)); // lift that arrives without moving
    return room;
}

SectorPlan Links()
{
    return {25, {{0, 0, 2, 19, 0}, {0, 1, 3, 24, 0}, {24, 0, 3, 0, 1}, {24, 1, 4, 0, 1}}};
}


// The boss's texts hang just west of the boss's place on its platform, below the raised boss
// and above the hero's hand: whole in the view while the hero is held for the intro and while
// he is near the boss when it is beaten, and in the view of a hero coming in at the west door
// from sector 4 (the screen's first 1024 pixels).
const char* const kScript =
    "[0]: 1\n"
    "224 96 608 200 Video sector. Climb the ledge on the left. [*]\n"
    "[H]: 2\n"
    "600 210 1000 290 The VideoBoss. [n] Break the open guns, then send its shots back. [*]\n"
    "600 210 1000 290 The VideoBoss is beaten. [n] You wear the fire suit. [*]\n";

SectorMap Map()
{
    SectorMap map;
    map.PlaceRoom(0, 0);
    map.PlaceRoom(24, 1, 3, 3);
    return map;
}

} // namespace

SampleSector VideoSector()
{
    SampleSector sector;
    sector.number = kSector;
    sector.links = Links();
    sector.rooms[0] = Room0();
    sector.rooms[24] = Room24();
    sector.map = Map();
    sector.script = kScript;
    return sector;
}

} // namespace makeworld
