// CRoomItem: construction by type and placement.
#include "game/actors/room_item.h"

CRoomItem::CRoomItem(int32_t type_, int32_t a, int32_t b)
    : valueA(0), valueB(-1), keyIndex(0), collected(0), actor(), type(0),
      state(DoNothingState), previousState(DoNothingState)
{
    if (type_ == 1) {
        type = 1;
        keyIndex = static_cast<int8_t>(a);
        collected = b > 0 ? 1 : 0;
    } else if (type_ == 0 || type_ == 2) {
        type = type_;
        valueA = a;
        valueB = b;
    }
}

CRoomItem::~CRoomItem() = default;

void CRoomItem::SetPosition(float x, float y)
{
    actor.position = CVector2(x, y);
    actor.previousPosition = actor.position;
}
