// CDoor: construction and the two door states.
#include "game/actors/door.h"

CDoor::CDoor()
    : targetSector(0), targetRoom(0), targetDoor(0), kind(0), group(0xFFFF), opening(0),
      closingDelay(5000), openTime(0), state(ClosedState), previousState(ClosedState),
      linked(false)
{
}

CDoor::~CDoor() = default;

int32_t CDoor::ClosedState(CDoor*, uint32_t, int32_t, int32_t)
{
    return 0;
}

int32_t CDoor::OpenState(CDoor*, uint32_t, int32_t, int32_t)
{
    return 0;
}
