// Fixture of the room-change tests.
#include "tests/world/room_change_fixture.h"

#include <sstream>

namespace test {

namespace {

using makeworld::RoomPlan;

// Hatches and wall doors of room 1 stand in different cells, so a wrong door shows.
makeworld::RoomDoor RoomOneDoor(int k)
{
    // Door k stands at cell (3 + k, 4 + k), so each door has its own cell. The third field is 2
    // when k is a hatch index and 0 otherwise.
    return {3 + k, 4 + k, static_cast<uint16_t>(CDoor::IsHatch(static_cast<uint16_t>(k)) ? 2 : 0)};
}

std::string Link(int room, int door, int sector, int targetRoom, int targetDoor)
{
    // Builds one link line, such as Link(0, 3, 1, 1, 3) giving "Room:0 Door:3 to Sector:1 Room:1
    // Door:3".
    std::ostringstream line;
    line << "Room:" << room << " Door:" << door << " to Sector:" << sector
         << " Room:" << targetRoom << " Door:" << targetDoor << "\n";
    return line.str();
}

} // namespace

void RoomChangeTest::SetUp()
{
    RoomFilesTest::SetUp();
    // The first line is the sector's room count, 8, which is also the length of the Loaded()
    // string.
    std::string links = "8\n";
    for (int k = 0; k < 8; ++k)
        links += Link(0, k, 1, 1, k);
    // Each named door of room 0 gets one link. The bad targets (sector 0, room 40, sector 12,
    // sector 3 without a file, door 9) are kept here for TargetsThatCannotBeReachedChangeNothing.
    links += Link(0, ToRoomThree, 1, 3, 0) + Link(0, ToSectorAboveTwenty, 21, 2, 0) +
             Link(0, ToSectorTwo, 2, 1, 1) + Link(0, ToExit, 0, 0, 0) +
             Link(0, ToArena, 8, 0, 0) + Link(0, ToRoomPastCount, 1, 40, 0) +
             Link(0, ToSectorPastCount, 12, 0, 0) + Link(0, ToSectorWithoutFile, 3, 0, 0) +
             Link(0, ToMissingArrivalDoor, 1, 1, 9) + Link(0, ToRoomSeven, 1, 7, 0);
    for (int k = 0; k < 8; ++k)
        links += Link(1, k, 1, 0, k);
    // Room 1's door 8 leads to room 2. Room 2's door 1 names sector 21, which
    // ALinkAboveSectorTwenty... expects to resolve to room 1 of this same sector.
    links += Link(1, 8, 1, 2, 0) + Link(2, 0, 1, 1, 8) + Link(2, 1, 21, 1, 0) +
             Link(3, 0, 1, 0, ToRoomThree) + Link(7, 0, 1, 0, ToRoomSeven);
    WriteSector(1, links);

    RoomPlan zero = BasicRoom(32, 21);
    for (int k = 0; k < RoomZeroDoors; ++k)
        zero.doors.push_back({k, 16, static_cast<uint16_t>(k < 8 ? k : 0)});
    WriteRoom(1, 0, makeworld::EncodeRoom(zero));
    RoomPlan one = BasicRoom(32, 21);
    for (int k = 0; k < 8; ++k)
        one.doors.push_back(RoomOneDoor(k));
    one.doors.push_back({31, 16, 0});
    // Room 1's single enemy is the one the tests reach through enemies.at(0).
    one.enemies.push_back({10, 19, 20, 19, 0});
    WriteRoom(1, 1, makeworld::EncodeRoom(one));
    RoomPlan two = BasicRoom(32, 21);
    two.doors.push_back({0, 16, 0});
    two.doors.push_back({31, 16, 0});
    // This item is the one FrontEndExitTest expects the hero to stand on when the save names room
    // 2.
    two.items.push_back({14, 19, 0, 0});
    WriteRoom(1, 2, makeworld::EncodeRoom(two));
    // Rooms 3 and 7 have one door back to room 0 and no item, so a save in room 3 has no station
    // to arrive at.
    for (int r : {3, 7}) {
        RoomPlan room = BasicRoom(32, 21);
        room.doors.push_back({0, 16, 0});
        WriteRoom(1, r, makeworld::EncodeRoom(room));
    }

    // Sector 2's room 1, door 1, links back to sector 1's door 10, and it is the target of
    // ToSectorTwo.
    WriteSector(2, "2\n" + Link(0, 0, 2, 1, 0) + Link(1, 0, 2, 0, 0) + Link(1, 1, 1, 0, 10));
    for (int r = 0; r < 2; ++r) {
        RoomPlan room = BasicRoom(32, 21);
        room.doors.push_back({31, 16, 0});
        if (r == 1)
            room.doors.push_back({0, 16, 0});
        WriteRoom(2, r, makeworld::EncodeRoom(room));
    }
    // The arena's text file is only a room count, and no room files are written for it.
    WriteSector(8, "1\n");

    world = app->world;
    profile = CProfile::Instance();
    profile->savedSector = 1;
    profile->savedRoom = 0;
    profile->readMeBeaten = 0;
    // crashSeen = 1 keeps room 7 from opening the crash page in every test except the one that
    // clears it.
    profile->crashSeen = 1;
    // An explicit target with throughDoor false puts the world in room 0 without using a door. The
    // tests then pass -2, -2 and true to follow the link of the door they walk through.
    ASSERT_TRUE(world->ChangeRoom(0, 1, 0, false));
    ASSERT_EQ(world->currentSector, 1);
    ASSERT_EQ(world->currentRoom, 0);
}

std::string RoomChangeTest::Loaded(int sector) const
{
    const CSector& s = world->sectors[sector];
    std::string text;
    for (int r = 0; r < s.roomCount; ++r)
        text += s.rooms[r].loaded ? char('A' + r) : '.';
    return text;
}

CDoor& RoomChangeTest::Door(uint16_t room, uint16_t index) const
{
    CRoom* r = world->GetRoom(world->currentSector, room);
    EXPECT_TRUE(r && r->loaded && index < r->doorCount) << "room " << room << " door " << index;
    // On a failed lookup the check has already failed, and the shared static dummy is returned so
    // the test does not crash; any writes to it persist between calls.
    static CDoor none;
    return r && r->loaded && index < r->doorCount ? r->doors[index] : none;
}

} // namespace test
