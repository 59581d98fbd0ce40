// CRoomItem: a key, health upgrade or save station placed in a room.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

class CRoomItem {
public:
    int32_t valueA;  // health upgrade: its bit number; save station: its sector; key: 0
    int32_t valueB;  // health upgrade and save station: the room; key: -1
    int8_t keyIndex; // 0-3 for keys, 0 otherwise
    uint8_t collected;
    CActor actor;    // position, sprite and animation of the item
    int32_t type;    // 0 save station, 1 key, 2 health upgrade
    RoomItemState state;
    RoomItemState previousState;

    // Type 1 (key): key index a, collected when b > 0. Types 0 and 2: values a and b. Any
    // other type becomes a save station with values 0 and -1. The item does nothing yet.
    CRoomItem(int32_t type, int32_t a, int32_t b);
    ~CRoomItem();
    CRoomItem(const CRoomItem&) = delete;
    CRoomItem& operator=(const CRoomItem&) = delete;

    // Sets the actor's position and its previous position.
    void SetPosition(float x, float y);
};
