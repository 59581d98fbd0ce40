// CDoor: construction, the closed and open states, and the opening by switch group or by a
// cleared room.
#include "game/actors/door.h"

#include "game/actors/button.h"
#include "game/actors/hero.h"
#include "game/app/control_loop.h"
#include "game/sound/sound_system.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"

namespace {

CRoom* CurrentRoomOf(CWorld* world)
{
    return world ? world->CurrentRoom() : nullptr;
}

void PlayEffect(int32_t effect)
{
    if (CSoundSystem* sound = CSoundSystem::Instance())
        sound->PlaySfx(effect);
}

// The hand relative to the door: (door x - hand x, door y - hand y), strictly inside the
// ranges given.
bool HandWithin(const CWorld& world, const CDoor& door, float minDx, float maxDx, float minDy,
                float maxDy)
{
    const CVector2& hand = world.hero.arm.position;
    const float dx = door.position.x - hand.x;
    const float dy = door.position.y - hand.y;
    return minDx < dx && dx < maxDx && minDy < dy && dy < maxDy;
}

// The hand over the door itself, where a held key opens it.
bool HandAtKeyHole(const CWorld& world, const CDoor& door)
{
    if (door.IsHatch())
        return HandWithin(world, door, -128.0f, 0.0f, -32.0f, 0.0f);
    return HandWithin(world, door, -32.0f, 0.0f, -160.0f, 0.0f);
}

// The hand near an open door, where it sets the opening flag again: for a hatch, the strip
// just below it.
bool HandNearOpenDoor(const CWorld& world, const CDoor& door)
{
    if (door.IsHatch())
        return HandWithin(world, door, -128.0f, 0.0f, -48.0f, -16.0f);
    return HandWithin(world, door, -32.0f, 0.0f, -160.0f, 0.0f);
}

bool IsKeyGroup(uint16_t group)
{
    return group >= CDoor::FirstKeyGroup && group <= CDoor::LastKeyGroup;
}

// Whether the player holds the key of this key door. The profile's key bytes are what the
// player has collected; the status-band keys start out marked collected and are refreshed
// from the profile only at save stations, so they cannot tell.
bool KeyHeld(uint16_t group)
{
    return CProfile::Instance()->keys[group - CDoor::FirstKeyGroup] != 0;
}

uint16_t FrameCount(const CDoor& door)
{
    if (door.animations && door.currentAnimation < door.animationCount)
        return door.animations[door.currentAnimation].frameCount;
    return CDoor::ClosedFrame + 1;
}

// Steps the open door's animation through frames 0-5, one frame every 100 ms.
void Animate(CDoor& door, uint32_t now)
{
    if (now - door.time <= CDoor::FrameTime)
        return;
    door.time = now;
    const int last = FrameCount(door) - 2;
    door.currentFrame = door.currentFrame >= last ? 0 : static_cast<uint16_t>(door.currentFrame + 1);
}

} // namespace

CDoor::CDoor()
    : targetSector(0), targetRoom(0), targetDoor(0), kind(0), group(NoGroup), opening(0),
      closingDelay(5000), openTime(0), state(ClosedState), previousState(ClosedState),
      linked(false)
{
}

CDoor::~CDoor() = default;

bool CDoor::IsHatch(uint16_t kind)
{
    return kind == 2 || kind == 3 || kind == 6 || kind == 7;
}

bool CDoor::CheckSwitchGroup(CDoor* door, int32_t index)
{
    if (!door || !door->linked || door->group == NoGroup || door->kind == 5 || door->kind == 7)
        return false;
    CWorld* world = GameWorld();
    CRoom* room = CurrentRoomOf(world);
    if (!room)
        return false;

    if (door->kind == 4 || door->kind == 6) {
        if (door->group != ClearedRoomGroup || room->HasEnemies(false))
            return false;
        door->previousState = door->state;
        door->state = OpenState;
        door->kind = door->kind == 4 ? 0 : 2;
        CProfile::Instance()->openedDoors.push_back(
            DoorKey{world->currentSector, world->currentRoom, static_cast<uint16_t>(index)});
        PlayEffect(SfxDoorOpens);
        return true;
    }

    if (CButton::GroupComplete(*room, door->group)) {
        if (door->previousState != OpenState)
            PlayEffect(SfxDoorOpens);
        door->previousState = door->state;
        door->state = OpenState;
        return true;
    }
    // A switch door shuts again when a switch of its group pops up.
    door->previousState = door->state;
    door->state = ClosedState;
    return false;
}

int32_t CDoor::ClosedState(CDoor* door, uint32_t now, int32_t, int32_t index)
{
    if (!door || !door->linked)
        return 0;
    door->currentFrame = ClosedFrame;
    if (CheckSwitchGroup(door, index))
        return 0;
    if (!IsKeyGroup(door->group) || !KeyHeld(door->group))
        return 0;
    const CWorld* world = GameWorld();
    if (!world || !HandAtKeyHole(*world, *door))
        return 0;
    door->opening = 1;
    door->openTime = now;
    door->state = OpenState;
    door->previousState = ClosedState;
    door->currentFrame = 0;
    return 0;
}

int32_t CDoor::OpenState(CDoor* door, uint32_t now, int32_t, int32_t index)
{
    if (!door || !door->linked)
        return 0;
    if (door->opening) {
        if (now - door->openTime > door->closingDelay) {
            door->opening = 0;
            if (door->kind == 5 || door->kind == 7) {
                door->previousState = OpenState;
                door->state = ClosedState;
            }
        }
        Animate(*door, now);
    } else {
        if (door->currentFrame == ClosedFrame)
            door->currentFrame = 0;
        const CWorld* world = GameWorld();
        if (world && HandNearOpenDoor(*world, *door)) {
            door->opening = 1;
            door->openTime = now;
        }
    }
    CheckSwitchGroup(door, index);
    return 0;
}
