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
    // Three screens by three. The fight rides down the shaft: the gun carrier, block 0, and
    // block 1, the boss's platform, whose place the game reads for the boss and the view; every
    // block after them rides along, so together they make the floors the hero stands on. Block
    // 1 itself is a keel a row under the west floor, so that the view, which keeps it at the
    // bottom edge, shows the floors whole. The carrier swings east as it goes down, two columns
    // every five rows: wherever a ride stops, the west open gun hangs over the west slot, and
    // the east one over the slot that stop is known by (the top stop's beside the bench, the
    // middle's just east of it, the bottom's at the far east post). A grate rides under the
    // guns: it stops their beams and the electrons the broken guns spray, and the hand goes
    // through it only at the slots. Posts stop a hero under the outer slots; the bench is
    // jumped onto to cross between the floors. The rides are short, so that a walk from slot to
    // slot fits in a stop.
    RoomShape s(96, 63);
    s.RightDoor(0, kNoGroup, 12); // 0: from room 0
    s.LeftDoor(0, kNoGroup, 12);  // 1: to sector 4
    s.Solid(0, 62, 96, 1, tiles::kRock);
    s.Solid(1, 61, 94, 1);
    s.Solid(87, 16, 8, 1, tiles::kWalkway);
    s.Solid(83, 17, 1, 44); // under the lift
    RoomPlan room = s.Build();
    const float ride = 2.5f;
    room.blocks.push_back(Block(1, 0, 17, 42, 1, ride)); // gun carrier
    room.blocks.push_back(Block(9, 17, 9, 59, 1, ride)); // the keel
    auto rider = [&room, ride](int column, int row, int columns) {
        room.blocks.push_back(Block(column, row, column, row + 42, columns, ride));
    };
    rider(1, 16, 18);  // out to the west door
    rider(19, 17, 26); // the west floor, a step down
    rider(45, 16, 14); // the bench
    rider(59, 18, 24); // the east floor, two steps down
    rider(18, 15, 1);  // west post
    rider(77, 17, 1);  // east post
    // The grate, with slots at columns 19-20, 43-45, 59-60 and 75-77.
    rider(1, 8, 18);
    rider(21, 8, 22);
    rider(46, 8, 13);
    rider(61, 8, 14);
    rider(78, 8, 5);
    while (room.blocks.size() < 34) { // fillers hidden in the floor
        const int k = static_cast<int>(room.blocks.size());
        room.blocks.push_back(Block(k, 61, k, 61, 1, 1.0f));
    }
    room.blocks.push_back(Block(83, 16, 83, 16, 4, 1.0f)); // lift that arrives without moving
    return room;
}

SectorPlan Links()
{
    return {25, {{0, 0, 2, 19, 0}, {0, 1, 3, 24, 0}, {24, 0, 3, 0, 1}, {24, 1, 4, 0, 1}}};
}


// The boss's texts hang below the raised boss and above the hero's hand: the intro's where the
// hero is held for it on the west floor, the beaten one a little east of the boss's place, whole
// in the view while he stands beside the boss when it is beaten and as he walks in along the
// floors.
const char* const kScript =
    "[0]: 1\n"
    "224 96 608 200 Video sector. Climb the ledge on the left. [*]\n"
    "[H]: 2\n"
    "600 330 1000 410 The VideoBoss. [n] Break the open guns, then send its shots back. [*]\n"
    "1100 330 1500 410 The VideoBoss is beaten. [n] You wear the fire suit. [*]\n";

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
