// CSector: a numbered sector of the world with its rooms and its per-frame update callback.
#pragma once

#include "game/actors/state.h"
#include "game/world/room.h"

#include <cstdint>

class CSector {
public:
    bool loaded;         // the room array exists
    CRoom* rooms;        // owned array of roomCount rooms; room n is element n
    uint16_t roomCount;  // the first number of the sector text file
    SectorUpdate update; // run once per adventure frame

    // Empty: no rooms.
    CSector();
    // Unloads the sector.
    ~CSector();
    CSector(const CSector&) = delete;
    CSector& operator=(const CSector&) = delete;

    // Unloads what the sector holds, reads its room count from the sector text file, creates
    // the rooms and loads the start room with the rooms its doors lead to. False, with
    // nothing created, when the file cannot be opened, its room count is 0 or cannot be read,
    // or the start room is not below the count.
    bool Load(uint16_t sector, uint16_t startRoom);
    // Makes `room` the hero's room after `previous` (-1 for none): loads it, clears the rooms
    // that previous's doors led to, and loads every room of this sector that room's doors
    // lead to. False, changing nothing, when the sector has no room of that number.
    bool LoadRoomAndNeighbours(uint16_t sector, uint16_t room, int32_t previous);
    // Clears and frees every room.
    void Unload();
};
