// CButton: construction, the switch's state and its group rules.
#include "game/actors/button.h"

#include "game/actors/arm.h"
#include "game/app/control_loop.h"
#include "game/sound/sound_system.h"
#include "game/world/actor_collision.h"
#include "game/world/room.h"
#include "game/world/world.h"

namespace {

CArm* HeroHand()
{
    CControlLoop* app = GetApp();
    return app && app->world ? &app->world->hero.arm : nullptr;
}

void PlayEffect(int32_t effect)
{
    if (CSoundSystem* sound = CSoundSystem::Instance())
        sound->PlaySfx(effect);
}

void Show(CButton& button, uint16_t animation, bool pressed)
{
    button.currentAnimation = animation;
    button.currentFrame = 0;
    button.pressed = pressed ? 1 : 0;
}

// A thrown or winding-up hand touching the switch, once its last toggle is more than a
// second ago. A hand resting on the arm does not press anything.
bool StruckByHand(CButton& button, uint32_t now)
{
    CArm* hand = HeroHand();
    if (!hand || hand->state == &CArm::IdleState)
        return false;
    if (CollideActors(hand, &button, false) == 0)
        return false;
    return button.time + CButton::ToggleInterval < now;
}

// After `button` has toggled: the rest of its group follows it. Releasing releases them all;
// switches of the same order work as one. False when it was pressed while a lower-ordered
// switch of its group is still up.
bool GroupFollows(CRoom& room, const CButton& button)
{
    for (size_t i = 0; i < room.switches.size(); ++i) {
        CButton* other = room.switches[i];
        if (!other || other == &button || other->group != button.group)
            continue;
        if (!button.pressed) {
            Show(*other, CButton::UpAnimation, false);
            continue;
        }
        if (other->order < button.order && !other->pressed)
            return false;
        if (other->order == button.order)
            Show(*other, button.currentAnimation, true);
    }
    return true;
}

// Every switch of the group up, showing the wrong-order picture from now on.
void ResetForWrongOrder(CRoom& room, uint16_t group, uint32_t now)
{
    for (CButton* other : room.switches) {
        if (!other || other->group != group)
            continue;
        Show(*other, CButton::WrongOrderAnimation, false);
        other->wrongOrderTime = now;
    }
}

} // namespace

CButton::CButton()
    : group(0), order(0), pressed(0), wrongOrderTime(0), mountOffset(), state(GroupButtonState),
      previousState(DoNothingState)
{
}

CButton::~CButton() = default;

int32_t CButton::GroupButtonState(CRoom* room, CButton* button, uint32_t now, int32_t)
{
    if (!button)
        return 0;
    if (button->platform) {
        button->previousPosition = button->position;
        button->position = button->platform->position + button->mountOffset;
    }
    if (button->currentAnimation == WrongOrderAnimation &&
        button->wrongOrderTime + WrongOrderTime < now)
        button->currentAnimation = UpAnimation;

    if (!StruckByHand(*button, now))
        return 0;
    button->time = now;
    if (button->pressed) {
        Show(*button, UpAnimation, false);
    } else {
        Show(*button, PressedAnimation, true);
        PlayEffect(SfxSwitch);
    }
    // A switch without a group toggles alone.
    if (room && button->group != NoGroup && !GroupFollows(*room, *button))
        ResetForWrongOrder(*room, button->group, now);
    return 0;
}

bool CButton::GroupComplete(const CRoom& room, uint16_t group)
{
    for (const CButton* button : room.switches)
        if (button && button->group == group && !button->pressed)
            return false;
    return true;
}
