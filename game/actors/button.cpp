// CButton: construction and the switch's state.
#include "game/actors/button.h"

CButton::CButton()
    : group(0), order(0), mountOffset(), state(GroupButtonState), previousState(DoNothingState)
{
}

CButton::~CButton() = default;

int32_t CButton::GroupButtonState(CRoom*, CButton*, uint32_t, int32_t)
{
    return 0;
}
