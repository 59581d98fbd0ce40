// CBlock: a moving platform between two end points, as the room reader creates it.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

class CBlock : public CActor {
public:
    CVector2 step;       // (B - A) / travel time, pixels per millisecond
    uint16_t rows;       // size in tiles
    uint16_t columns;
    int32_t wait;        // ms the block rests at each end
    uint32_t startDelay; // ms before a delayed block first moves
    int32_t endAX;       // end points in pixels: the block moves from A to B and back
    int32_t endBX;
    int32_t endAY;
    int32_t endBY;
    uint16_t group;      // 0xFFFF none; the group decides what drives the block
    uint8_t active;      // the block may move by itself
    uint32_t travelTime; // ms from one end to the other
    BlockState state;
    BlockState previousState;

    // Inactive, no group, wait 1000 ms, in the wait state.
    CBlock();
    ~CBlock() override;

    // The states the room reader gives a block: (room, block, now). The block's movement is
    // not built yet: both do nothing.
    static int32_t WaitState(CRoom* room, CBlock* block, uint32_t now);
    static int32_t SetupChainMember(CRoom* room, CBlock* block, uint32_t now);
};
