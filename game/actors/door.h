// CDoor: a passage to a door of another room, as the room reader creates it.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

class CDoor : public CActor {
public:
    uint16_t targetSector; // the door this one leads to
    uint16_t targetRoom;
    uint16_t targetDoor;
    uint16_t kind;         // 0-7: wall door or hatch, how it starts and opens
    uint16_t group;        // 0xFFFF none; 100-103 key doors; 666 opens when the room is cleared
    uint8_t opening;       // set while the door animates open and its closing clock runs
    uint32_t closingDelay; // ms
    uint32_t openTime;     // game ms when the opening flag was set
    DoorState state;
    DoorState previousState;
    // False until the room reader finds the door's link. A door without one keeps its index
    // in the room but leads nowhere: drawing, collision, updates and room changes skip it.
    bool linked;

    // Closed, unlinked, no group, closing delay 5000 ms.
    CDoor();
    ~CDoor() override;

    // The door's two states; they take the door, now, 0 and the door's index in its room.
    // The door's behaviour in them is not built yet: both do nothing.
    static int32_t ClosedState(CDoor* door, uint32_t now, int32_t unused, int32_t index);
    static int32_t OpenState(CDoor* door, uint32_t now, int32_t unused, int32_t index);
};
