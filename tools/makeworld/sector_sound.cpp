// Sector 2, the Sound sector: a key hatch, the block and switch gallery, the enemy room and the
// SoundBoss's hall.
#include "room_shapes.h"
#include "sample_world.h"

namespace makeworld {
namespace {

constexpr int kSector = 2;
constexpr uint16_t kKey0 = 100;
constexpr uint16_t kCleared = 666;
constexpr uint16_t kGalleryExit = 20; // switch group of the gallery's exit

constexpr uint16_t kFile = 4, kNoteBat = 5, kGridBug = 10, kBigBug = 11, kSpike = 12;
constexpr int16_t kSaveStation = 0, kHealthUpgrade = 1;

RoomPlan Room0()
{
    RoomShape s(32, 21);
    // The station walks the hero out toward door 0, so door 0 is the way on.
    s.RightDoor(0);             // 0: to the gallery
    s.RightDoor(0, kNoGroup, 8); // 1: from sector 1 (whose door leads west), high in the wall
    s.FloorHatch(20, 7, kKey0); // 2: key hatch down to room 1; closes again after a while
    RoomPlan room = s.Build();
    room.items = {{9, 19, kSaveStation}};
    return room;
}

RoomPlan Room1()
{
    RoomShape s(32, 21);
    s.CeilingHatch(20, 2);   // 0: up to room 0
    s.RightDoor(5, kKey0);   // 1: key door that leads back to room 0 without a door of arrival
    RoomPlan room = s.Build();
    room.items = {{23, 7, kHealthUpgrade, 2}}; // on the platform under the hatch
    return room;
}

RoomBlockRecord Block(int x0, int y0, int x1, int y1, int columns, int rows, float seconds, int16_t group)
{
    RoomBlockRecord b;
    b.x0 = x0, b.y0 = y0, b.x1 = x1, b.y1 = y1;
    b.columns = static_cast<uint16_t>(columns), b.rows = static_cast<uint16_t>(rows);
    b.seconds = seconds, b.group = group;
    return b;
}

std::vector<RoomBlockRecord> GalleryBlocks()
{
    std::vector<RoomBlockRecord> b = {
        Block(10, 60, 10, 20, 3, 1, 6.0f, 1),   // lift from the floor to the ledge
        Block(16, 52, 24, 52, 3, 1, 2.0f, 100), // moves while switch 0 is pressed
        Block(14, 36, 14, 30, 2, 1, 1.5f, 200), // these two start together
        Block(18, 36, 18, 30, 2, 1, 1.5f, 200),
    };
    for (int x : {16, 20, 24}) // a chain, and one running the other way
        b.push_back(Block(x, 44, x, 44, 1, 1, 3.0f, 300));
    for (int x : {16, 20, 24})
        b.push_back(Block(x, 41, x, 41, 1, 1, 3.0f, 350));
    b.push_back(Block(26, 28, 29, 28, 2, 1, 1.0f, 10500)); // starts half a second late
    b.push_back(Block(26, 33, 29, 33, 2, 1, 1.0f, 50));    // starts from its second end point
    b.push_back(Block(14, 53, 14, 57, 1, 4, 2.0f, 2));     // crusher onto the floor, by the lift's foot
    return b;
}

RoomPlan Room10()
{
    // Three screens tall: a ledge at the top, a shaft of blocks, switches on the floor. The
    // exit's switches lie along the floor in the order the hero walks past them, five tiles
    // apart, each after a sign with its number: a throw from where he comes up to one never
    // reaches back to the one before, whose touch would pop the group up and shut the exit.
    // The last lies at the exit: walking up to the exit brings his hand within its reach, with
    // no throw to make beside that switch, where the hand winding up would touch it.
    RoomShape s(32, 63);
    s.LeftDoor(0, kNoGroup, 16);               // 0: from room 0
    s.RightDoor(1, kGalleryExit, 57);          // 1: to room 11, opened by switches 1-3
    s.Solid(1, 20, 9, 1);                      // the top ledge
    s.Solid(0, 62, 32, 1, tiles::kRock);       // the floor, two rows thick
    s.Solid(1, 61, 30, 1);
    RoomPlan room = s.Build();
    room.blocks = GalleryBlocks();
    room.switches = {
        {4, 60, 0, 0, 100, 0}, // under the ledge, off the way to the exit
        {20, 60, 0, 0, kGalleryExit, 1},
        {25, 60, 0, 0, kGalleryExit, 2},
        {30, 60, 0, 0, kGalleryExit, 3},
        {11, 59, 10, 60, 103, 0}, // rides the lift
    };
    // From the first sign to the exit the floor shows only the switches and their signs.
    TileLayer& near = room.layers[kNearLayer];
    near.tiles = tiles::SignTable();
    near.Fill(19, 60, 12, 1, kEmptyTile);
    for (const RoomSwitchRecord& b : room.switches) {
        near.Set(b.column, b.row, kEmptyTile);
        if (b.group == kGalleryExit)
            near.Set(b.column - 1, b.row, tiles::NumberSign(b.order));
    }
    return room;
}

RoomPlan Room11()
{
    RoomShape s(32, 21);
    s.LeftDoor(0);
    s.RightDoor(4, kCleared); // opens when the room is cleared
    RoomPlan room = s.Build();
    room.enemies = {{9, 8, 26, 6, kNoteBat}, {10, 19, 10, 19, kFile}, {14, 19, 14, 19, kGridBug},
                    {20, 19, 20, 19, kBigBug}};
    return room;
}

RoomPlan Room14()
{
    RoomShape s(32, 21);
    s.LeftDoor(0);
    s.RightDoor(0);
    s.Clear(14, 20, 3, 1); // a pit
    RoomPlan room = s.Build();
    room.enemies = {{8, 1, 6, 2, kSpike}}; // six tiles of spikes on the ceiling
    return room;
}

RoomPlan Room19()
{
    // The SoundBoss's hall, two screens by two. Door 0 is the exit the boss's defeat opens.
    RoomShape s(64, 42);
    s.RightDoor(1, kNoGroup, 28);
    s.LeftDoor(0, kNoGroup, 28);
    s.Solid(1, 32, 62, 9, tiles::kRock);
    s.Solid(1, 32, 62, 1, tiles::kGround);
    // The ceiling hangs 23 tiles over the floor, out of sight: a boss that sees open air
    // some 700 pixels over him leaps away to the top of the hall when a speaker breaks,
    // out of the hand's reach and raining notes on the hero; under this one he flees in low
    // hops, pressed against the hero beside him, and the hand's next throw reaches him.
    s.Solid(1, 1, 62, 8, tiles::kRock);
    return s.Build();
}

SectorPlan Links()
{
    return {20,
            {{0, 0, 2, 10, 0}, {0, 1, 1, 7, 1}, {0, 2, 2, 1, 0},
             {1, 0, 2, 0, 2}, {1, 1, 99, 0, 0}, // above sector 20: back to room 0 of this sector
             {10, 0, 2, 0, 0}, {10, 1, 2, 11, 0},
             {11, 0, 2, 10, 1}, {11, 1, 2, 14, 0},
             {14, 0, 2, 11, 1}, {14, 1, 2, 19, 1},
             {19, 0, 3, 0, 0}, {19, 1, 2, 14, 1}}};
}


const char* const kScript =
    "[0]: 1\n"
    "96 96 480 200 Sound sector. Rest at the save station. [*]\n"
    "[:]: 1\n"
    "352 320 736 424 Press the floor switches 1, 2 and 3 in order to open the exit. [*]\n"
    "[;]: 3\n"
    "288 96 736 200 Destroy every enemy in this room. [*]\n"
    "288 96 736 200 Health upgrade granted! [*]\n"
    "288 96 736 200 The exit is open. [*]\n"
    "[>]: 1\n"
    "96 96 480 200 Mind the gap. [*]\n"
    // The SoundBoss carries these beside him; until then they wait clear of the walls and
    // the ceiling.
    "[C]: 2\n"
    "96 320 352 416 I am the SoundBoss. [n] Break a speaker. [*]\n"
    "96 320 352 416 The SoundBoss is beaten. [*]\n";

SectorMap Map()
{
    SectorMap map;
    map.PlaceRoom(0, 0);
    map.PlaceRoom(1, 10);
    map.PlaceRoom(10, 1, 1, 2);
    map.PlaceRoom(11, 12);
    map.PlaceCells(14, {14, 16, 23, 24, 25, 26}); // the marker of room 14 follows a fixed pattern
    map.PlaceRoom(19, 17, 2, 2);
    return map;
}

} // namespace

SampleSector SoundSector()
{
    SampleSector sector;
    sector.number = kSector;
    sector.links = Links();
    sector.rooms[0] = Room0();
    sector.rooms[1] = Room1();
    sector.rooms[10] = Room10();
    sector.rooms[11] = Room11();
    sector.rooms[14] = Room14();
    sector.rooms[19] = Room19();
    sector.map = Map();
    sector.script = kScript;
    return sector;
}

} // namespace makeworld
