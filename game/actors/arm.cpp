// CArm: construction of the weapon arm and its idle state.
#include "game/actors/arm.h"

CArm::CArm()
    : firedDirection(0), returnSignX(1), returnSignY(1), returnSpeed(750), wayPointLatch(1),
      expectedVelocity(), slots(new CAnchorSlot[SlotCount]{}), usableSlots(1),
      state(&CArm::IdleState), previousState(DoNothingState), damping(15.0f), approach()
{
    tag = 1.0f;
}

CArm::~CArm()
{
    delete[] slots;
}

int32_t CArm::IdleState(CHero*, uint32_t, bool)
{
    return 0;
}
