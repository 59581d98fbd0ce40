// CButton: a switch of a group, as the room reader creates it.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

class CButton : public CActor {
public:
    uint16_t group;       // 0xFFFF none
    uint16_t order;       // place in the group's pressing order
    CVector2 mountOffset; // position relative to the block it is mounted on
    ButtonState state;
    ButtonState previousState;

    // Group and order 0, no mount offset, in the group-button state.
    CButton();
    ~CButton() override;

    // The switch's one state: (room, button, now, 0). Pressing is not built yet: it does
    // nothing.
    static int32_t GroupButtonState(CRoom* room, CButton* button, uint32_t now, int32_t unused);
};
