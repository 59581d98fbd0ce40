// Fixture of the room-change tests: a sector 1 whose room 0 has a door of every kind and
// doors to every sort of target, a second sector, the arena, and the world in sector 1 room 0.
#pragma once

#include "game/actors/door.h"
#include "game/app/control_loop.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/world/room_test_files.h"

#include <string>

namespace test {

// Doors of sector 1 room 0. Doors 0-7 have kinds 0-7 and lead to door k of room 1.
enum RoomZeroDoor {
    ToRoomThree = 8,
    ToSectorAboveTwenty = 9, // "Sector:21 Room:2"
    ToSectorTwo = 10,        // room 1, door 1
    ToExit = 11,             // sector 0
    ToArena = 12,
    ToRoomPastCount = 13,    // room 40 of a sector of 8 rooms
    ToSectorPastCount = 14,  // sector 12 of 9
    ToSectorWithoutFile = 15,
    ToMissingArrivalDoor = 16, // door 9 of room 1, which has 9 doors
    ToRoomSeven = 17,
    RoomZeroDoors
};

class RoomChangeTest : public RoomFilesTest {
protected:
    // Sector 1: room 0 next to rooms 1, 3 and 7; room 1 next to rooms 0 and 2 and holding
    // one enemy; room 2 holding a save station, its door 1 leading back to room 1 through a
    // link above sector 20. Sector 2: rooms 0 and 1. The arena's text file. Then a fresh
    // profile's place (1, 0) and the world moved there without a door.
    void SetUp() override;

    // Sector 1's rooms that are loaded, as "AB.D....": a letter per loaded room.
    std::string Loaded(int sector = 1) const;
    // Door `index` of room `room` of the current sector; fails the test when it is missing.
    CDoor& Door(uint16_t room, uint16_t index) const;

    CWorld* world = nullptr;
    CProfile* profile = nullptr;
};

} // namespace test
