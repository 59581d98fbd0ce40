// CBlock: construction and the states the room reader gives a block.
#include "game/actors/block.h"

CBlock::CBlock()
    : step(), rows(0), columns(0), wait(1000), startDelay(0), endAX(0), endBX(0), endAY(0),
      endBY(0), group(0xFFFF), active(0), travelTime(0), state(WaitState),
      previousState(DoNothingState)
{
}

CBlock::~CBlock() = default;

int32_t CBlock::WaitState(CRoom*, CBlock*, uint32_t)
{
    return 0;
}

int32_t CBlock::SetupChainMember(CRoom*, CBlock*, uint32_t)
{
    return 0;
}
