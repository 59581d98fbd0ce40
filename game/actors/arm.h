// CArm: the hero's weapon, the hand he throws at the cursor, with its anchor slots. This
// first version holds the data the world sets up and draws; aiming, throwing and the
// way-points come with the arm's own behaviour.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

// A point the hand can fly to: room pixels and whether the slot is in use.
struct CAnchorSlot {
    float x;
    float y;
    uint8_t used;
};

class CArm : public CActor {
public:
    static constexpr int SlotCount = 3;

    int32_t firedDirection;     // the aim direction when the hand was thrown
    int32_t returnSignX;        // +1 or -1: travel toward the arm while returning
    int32_t returnSignY;
    int32_t returnSpeed;        // pixels per second
    uint8_t wayPointLatch;      // 1 once the way-point action was released
    CVector2 expectedVelocity;  // the velocity the flight set last
    CAnchorSlot* slots;         // owned array of SlotCount slots
    uint16_t usableSlots;       // slots the profile allows
    ArmState state;
    ArmState previousState;
    float damping;
    CVector2 approach;          // from the hand to its target when the target was chosen

    // Three free slots of which one is usable, idle, return speed 750, latch 1, tag 1.0,
    // damping 15.
    CArm();
    // Frees the slot array.
    ~CArm() override;

    // The hand resting on the arm: (hero, now, hand stuck). Not built yet: does nothing.
    static int32_t IdleState(CHero* hero, uint32_t now, bool stuck);
};
