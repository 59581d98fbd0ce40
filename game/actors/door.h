// CDoor: a passage to a door of another room, as the room reader creates it, with its two
// states: closed, and open (animating and passable while its opening flag is set).
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

class CDoor : public CActor {
public:
    static constexpr uint16_t NoGroup = 0xFFFF;
    static constexpr uint16_t FirstKeyGroup = 100;  // groups 100-103 need key 0-3
    static constexpr uint16_t LastKeyGroup = 103;
    static constexpr uint16_t ClearedRoomGroup = 666;
    static constexpr uint16_t ClosedFrame = 6;      // frames 0-5 are the open door's animation
    static constexpr uint32_t FrameTime = 100;      // ms between frames of the open door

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

    // Kinds 2, 3, 6 and 7 are hatches in a floor or ceiling (128 x 32); the others wall
    // doors (32 x 128). The position is the top-left corner either way.
    static bool IsHatch(uint16_t kind);
    bool IsHatch() const { return IsHatch(kind); }

    // The door's two states; they take the door, now, 0 and the door's index in the current
    // room. Closed: shows the closed frame, opens by its switch group, a cleared room, or the
    // hand coming near with the door's key held. Open: animates while the opening flag is set
    // and clears the flag once the closing delay has passed (key doors of kinds 5 and 7 then
    // close); with the flag clear the hand coming near sets it again. A switch door closes
    // again when its group stops being complete. Doors without a link do nothing.
    static int32_t ClosedState(CDoor* door, uint32_t now, int32_t unused, int32_t index);
    static int32_t OpenState(CDoor* door, uint32_t now, int32_t unused, int32_t index);

    // Opens the door when its condition holds: for kinds 4 and 6 of group 666, the current
    // room has no real enemy left (the door then becomes kind 0 or 2 and is opened for good in
    // the profile); for kinds 0-3, every switch of the current room with the door's group is
    // pressed (or none carries it). True when it opened the door; a switch door whose group is
    // incomplete is closed and false returned. False for doors without a group or a link,
    // kinds 5 and 7, and when there is no current room.
    static bool CheckSwitchGroup(CDoor* door, int32_t index);
};
