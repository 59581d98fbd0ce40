// The checked look-ups and the hero and block commands the bosses share.
#include "game/actors/bosses/boss_common.h"

#include "game/actors/arm.h"
#include "game/actors/block.h"
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/actors/hero.h"
#include "game/app/control_loop.h"
#include "game/ui/text_menu.h"
#include "game/sound/sound_system.h"
#include "game/world/collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"

#include <algorithm>

namespace boss {

// Returns null both when there is no world and when the world has no current room.
CRoom* Room()
{
    CWorld* world = GameWorld();
    return world ? world->CurrentRoom() : nullptr;
}

// Unlike Door, this does not check whether the room is loaded, so a menu can be reached in a room
// that is not yet loaded.
CTextMenu* Menu(uint16_t sector, uint16_t roomNo)
{
    CWorld* world = GameWorld();
    CRoom* room = world ? world->GetRoom(sector, roomNo) : nullptr;
    return room ? room->textMenu : nullptr;
}

void SetMenuState(CTextMenu* menu, int32_t state)
{
    if (menu)
        menu->state = state;
}

CSprite* AnchorFromEnd(CTextMenu* menu, int fromEnd)
{
    // The size check rejects any fromEnd equal to or above the item count, so the index below
    // never wraps. With 3 items, fromEnd 1 picks index 3-1-1 = 1.
    if (!menu || fromEnd < 0 || menu->items.size() <= static_cast<size_t>(fromEnd))
        return nullptr;
    CMenuItem* item = menu->items[menu->items.size() - 1 - static_cast<size_t>(fromEnd)];
    return item ? item->description.anchor : nullptr;
}

CDoor* Door(uint16_t sector, uint16_t roomNo, uint16_t door)
{
    CWorld* world = GameWorld();
    CRoom* room = world ? world->GetRoom(sector, roomNo) : nullptr;
    // All four checks must pass before the array is indexed. The index is compared against
    // doorCount, not against the array itself.
    if (!room || !room->loaded || !room->doors || door >= room->doorCount)
        return nullptr;
    return &room->doors[door];
}

void OpenDoor(uint16_t sector, uint16_t roomNo, uint16_t door)
{
    // Changes only the live door. Its being open is kept after this only if KeepDoorOpen records
    // it in the profile.
    if (CDoor* d = Door(sector, roomNo, door))
        d->state = CDoor::OpenState;
}

void KeepDoorOpen(uint16_t sector, uint16_t roomNo, uint16_t door)
{
    CProfile* profile = CProfile::Instance();
    // Linear search over the profile, so each (sector, room, door) triple is stored at most once
    // no matter how often this is called.
    for (const DoorKey& k : profile->openedDoors)
        if (k.sector == sector && k.room == roomNo && k.door == door)
            return;
    profile->openedDoors.push_back(DoorKey{sector, roomNo, door});
}

CBlock* Block(CRoom* room, size_t index)
{
    return room && index < room->blocks.size() ? room->blocks[index] : nullptr;
}

void HoldHero(CHero& hero, bool placeHand)
{
    // Only x is restored from the previous frame, which undoes this frame's horizontal step.
    // Vertical motion is left alone, so he can still fall or land.
    hero.body.position.x = hero.body.previousPosition.x;
    hero.body.velocity.x = 0.0f;
    hero.body.acceleration.x = 0.0f;
    hero.PlaceArm();
    if (placeHand)
        hero.arm.PlaceHand(&hero);
    // Called every frame by a holding state, this keeps the hero at full health for as long as he
    // is held.
    hero.ResetHealth();
}

void CallHandBack(CHero& hero)
{
    // A hand already at rest is left alone, so previousState is not overwritten with the idle
    // state.
    if (hero.arm.state == &CArm::IdleState)
        return;
    hero.arm.previousState = hero.arm.state;
    hero.arm.state = &CArm::RetractState;
}

bool HeroOnFeet(const CHero& hero)
{
    return hero.state == &CHero::WalkState || hero.state == &CHero::CrouchState;
}

void HoldBlock(CBlock* block, uint32_t now, bool clearFlag)
{
    if (!block)
        return;
    // Unlike StopBlock, this restarts the wait by setting phaseStart to now.
    block->state = CBlock::WaitState;
    block->phaseStart = now;
    if (clearFlag)
        block->active = 0;
}

void StopBlock(CBlock* block, bool clearFlag)
{
    if (!block)
        return;
    block->state = CBlock::WaitState;
    if (clearFlag)
        block->active = 0;
}

void StartBlock(CBlock* block, uint32_t now, bool clearFlag)
{
    if (!block)
        return;
    // The movement goes on from where the block stands: a block stopped half-way would
    // otherwise jump back to the end it set out from, and whoever rides it with it.
    const float dx = static_cast<float>(block->endBX - block->endAX);
    const float dy = static_cast<float>(block->endBY - block->endAY);
    const float length2 = dx * dx + dy * dy;
    float along = 0.0f;
    // A zero-length segment leaves along at 0, which avoids dividing by zero.
    if (length2 > 0.0f)
        along = std::clamp(((block->position.x - static_cast<float>(block->endAX)) * dx +
                            (block->position.y - static_cast<float>(block->endAY)) * dy) /
                               length2,
                           0.0f, 1.0f);
    // direction 0 measures progress from A; any other value measures it from B.
    const float done = block->direction == 0 ? along : 1.0f - along;
    block->previousState = CBlock::WaitState;
    block->state = CBlock::MoveState;
    block->triggerTime = now - static_cast<uint32_t>(done * static_cast<float>(block->travelTime));
    if (clearFlag)
        block->active = 0;
}

CEnemy* LastOfKind(CRoom* room, int32_t kind)
{
    if (!room)
        return nullptr;
    // The loop walks backwards so the last match wins. Writing it as i-- > 0 avoids unsigned
    // underflow when the list is empty.
    for (size_t i = room->enemies.size(); i-- > 0;)
        if (room->enemies[i]->kind == kind)
            return room->enemies[i];
    return nullptr;
}

void Sfx(int32_t n)
{
    if (CSoundSystem* s = CSoundSystem::Instance())
        s->PlaySfx(n);
}

void Music(int32_t n)
{
    if (CSoundSystem* s = CSoundSystem::Instance())
        s->PlayMusic(n);
}

void Ambient(int32_t n)
{
    if (CSoundSystem* s = CSoundSystem::Instance())
        s->PlayAmbient(n);
}

bool Blocked(float fromX, float fromY, float dx, float dy)
{
    CVector2 hit;
    // The hit point is discarded; only whether the ray met a solid cell is returned.
    return RayCastTiles(CVector2(fromX, fromY), CVector2(dx, dy), hit);
}

} // namespace boss
