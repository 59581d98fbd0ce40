// CBlock: a moving platform between two end points, driven by a timer, its switches, its
// group or a chain; group 666 is the final boss's arm.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

class CGraphics;

class CBlock : public CActor {
public:
    CVector2 step;            // (B - A) / travel time, pixels per millisecond
    uint16_t rows;            // size in pieces (tiles)
    uint16_t columns;
    int32_t wait;             // ms the block rests at each end
    uint32_t startDelay;      // ms before a delayed block first moves
    uint32_t triggerTime;     // when the next movement was triggered (shifted after a pause)
    CVector2 setupPosition;   // chain blocks: where the block stood when the chain was laid
    int32_t endAX;            // end points in pixels: the block moves from A to B and back
    int32_t endBX;
    int32_t endAY;
    int32_t endBY;
    uint16_t group;           // 0xFFFF none; the group decides what drives the block
    uint8_t active;           // the block may move by itself
    int32_t direction;        // 0 moving from A to B next, 1 from B to A
    uint32_t phaseStart;      // start of the current movement or rest
    uint32_t travelTime;      // ms from one end to the other
    uint32_t previousMoveTime; // time of the movement frame before the last one
    BlockState state;
    BlockState previousState;

    // Inactive, no group, wait 1000 ms, in the wait state.
    CBlock();
    ~CBlock() override;

    // Draws the block: the final boss's arm as one sprite, any other block piece by piece
    // (corner, edge and middle pieces), only the pieces the camera sees.
    void Draw(CGraphics& graphics);

    // The states (room, block, now); each returns 0.
    // Rests at an end until its wait is over, then starts as its group says.
    static int32_t WaitState(CRoom* room, CBlock* block, uint32_t now);
    // Runs from one end to the other, then waits.
    static int32_t MoveState(CRoom* room, CBlock* block, uint32_t now);
    // The pause after squeezing the hero; resumes the movement 1000 ms after its last step.
    static int32_t RestState(CRoom* room, CBlock* block, uint32_t now);
    // Runs along the chain's path and jumps back to its start.
    static int32_t ChainMoveState(CRoom* room, CBlock* block, uint32_t now);
    // Lays out the chain: the path over all blocks of the group, this block's place on it.
    static int32_t SetupChainMember(CRoom* room, CBlock* block, uint32_t now);
    // Follows the final boss (enemy kind 6666); stays put without him.
    static int32_t FollowColonelState(CRoom* room, CBlock* block, uint32_t now);

    // Applies the switches of the block's group (of the current room, or of `room`): a switch
    // up stops the block, all pressed (or none) start an inactive one. True when it has just
    // started the block. Blocks without a group and group moves never consult switches.
    static bool CheckSwitches(CBlock* block);
    static bool CheckSwitches(CRoom* room, CBlock* block);
    // Re-lays the chain when its leading block has wrapped back to its start.
    static int32_t RestartChain(CRoom* room, CBlock* block, uint32_t now);
};

// True when every block of the current room (or of `room`) with the group has the state;
// true also when there is none.
bool AllBlocksOfGroupInState(uint16_t group, BlockState state);
bool AllBlocksOfGroupInState(const CRoom* room, uint16_t group, BlockState state);

// Gives every block of the current room with the group the state, the old one kept as its
// previous state; a waiting block is not put to rest. A move starts at the world's game time.
// The room form works on `room` and starts moves at `now`.
void SetBlockGroupState(uint16_t group, BlockState state);
void SetBlockGroupState(CRoom* room, uint16_t group, BlockState state, uint32_t now);
