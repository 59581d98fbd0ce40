// CArm: the hero's weapon, the hand he throws at the cursor: its aim, the wind-up, the flight
// through its anchor slots and the way back to the arm.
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
    // Aim directions 0-6 with the hand on; direction + HandAway is the same pose without it.
    static constexpr int32_t HandAway = 7;
    // Milliseconds per wind-up step.
    static constexpr uint32_t WindUpStep = 31;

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
    CArm(const CArm&) = delete;
    CArm& operator=(const CArm&) = delete;

    // The usable slot count as far as the array reaches (a profile may ask for more).
    int32_t UsableCount() const;
    // Index of the n-th used usable slot counting from 0, -1 when there is none.
    int32_t FindUsedSlot(int32_t n) const;
    // Index of the first free usable slot, -1 when all are used.
    int32_t FirstFreeSlot() const;
    // Marks every usable slot free.
    void ClearSlots();
    // Stores the point and marks the slot used; an index outside the usable slots is ignored.
    void SetSlot(int32_t index, float x, float y);
    // Marks the slot free; an index outside the usable slots is ignored.
    void FreeSlot(int32_t index);

    // Where the hand sits for aim direction `direction` (0-13) of the arm sprite at `armAt`,
    // mirrored when facing left.
    static CVector2 HandPoint(const CVector2& armAt, int32_t facing, int32_t direction);
    // Puts the hand on the arm for the current aim direction.
    void PlaceHand(CHero* hero);
    // Sets the aim direction (the arm sprite's frame) from the cursor in screen pixels; with
    // the hand away the pose without it.
    static void AimAtCursor(const CVector2& cursor, CHero* hero, bool handOn);
    // Turns the aim one step away from an obstacle by the hero's motion and the `target`
    // direction; false when there is no step to take.
    static bool StepAim(CHero* hero, int32_t target);
    // True while the hand is off the arm: flying out or coming back.
    bool IsAway() const;

    // The states: (hero, now, hand stuck). Resting on the arm, reading fire and way-point.
    static int32_t IdleState(CHero* hero, uint32_t now, bool stuck);
    // The wind-up, one pose every 31 ms, then the release.
    static int32_t ShotStep6State(CHero* hero, uint32_t now, bool stuck);
    static int32_t ShotStep5State(CHero* hero, uint32_t now, bool stuck);
    static int32_t ShotStep4State(CHero* hero, uint32_t now, bool stuck);
    static int32_t ShotStep3State(CHero* hero, uint32_t now, bool stuck);
    static int32_t ShotStep2State(CHero* hero, uint32_t now, bool stuck);
    static int32_t ShotStep1State(CHero* hero, uint32_t now, bool stuck);
    // Flying on a damped spring through the used slots.
    static int32_t SwingState(CHero* hero, uint32_t now, bool stuck);
    // Coming back at full speed after the flight; a disturbance slows it to RetractState.
    static int32_t RetractMoveState(CHero* hero, uint32_t now, bool stuck);
    // Coming back at three quarters speed after a hit, through walls.
    static int32_t RetractState(CHero* hero, uint32_t now, bool stuck);

private:
    // The wind-up step at `step` (0 for step 6 .. 4 for step 2), moving on to `next`.
    static int32_t WindUp(CHero* hero, uint32_t now, bool stuck, int step, ArmState next);
    // The way home at `speed`; `move` tells the undisturbed return.
    static void Return(CHero* hero, uint32_t now, bool move);
};
