// CButton: a switch of a group that the hero's thrown hand presses; the front end's
// invisible buttons are CButtons too, with a state of their own.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

class CRoom;

// A switch rides the block given as its platform. The actor's time field is the game time
// of its last toggle.
class CButton : public CActor {
public:
    static constexpr uint16_t NoGroup = 0xFFFF;
    // The three one-frame animations of the switch sprite.
    static constexpr uint16_t UpAnimation = 0;
    static constexpr uint16_t PressedAnimation = 1;
    static constexpr uint16_t WrongOrderAnimation = 2;
    static constexpr uint32_t ToggleInterval = 1000; // ms between two toggles of one switch
    static constexpr uint32_t WrongOrderTime = 2000; // ms the wrong-order picture stays

    uint16_t group;          // 0xFFFF none
    uint16_t order;          // place in the group's pressing order
    uint8_t pressed;
    uint32_t wrongOrderTime; // game ms when the group was last reset for a wrong order
    CVector2 mountOffset;    // position relative to the block it is mounted on
    ButtonState state;
    ButtonState previousState;

    // Up, group and order 0, no mount offset, in the group-button state.
    CButton();
    ~CButton() override;

    // The switch's one state: (room, button, now, 0). Follows its block; a thrown hand (not
    // one resting on the arm) touching it toggles it, at most once a second. Releasing a
    // switch releases its whole group; pressing one while a lower-ordered switch of its
    // group is up resets the whole group, which shows the wrong-order picture for 2 s.
    // Switches of equal order in a group toggle together. Returns 0.
    static int32_t GroupButtonState(CRoom* room, CButton* button, uint32_t now, int32_t unused);

    // True when every switch of the room with this group is pressed, or none carries it.
    static bool GroupComplete(const CRoom& room, uint16_t group);
};
