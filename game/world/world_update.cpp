// CWorld::Update: one game frame in its fixed order, the camera rule, the map marker and the
// out-of-room check.
#include "game/world/world.h"

#include "game/actors/block.h"
#include "game/actors/button.h"
#include "game/actors/death_effect.h"
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/actors/room_item.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/world/actor_collision.h"
#include "game/world/collision.h"
#include "game/world/motion.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/walker_steps.h"
#include "platform/win32/win32.h"

#include <algorithm>
#include <cmath>

namespace {

// The final boss's arm: blocks of this group run after everything else of the frame.
constexpr uint16_t kColonelArmGroup = 666;
constexpr uint16_t kNoBlockGroup = 0xFFFF;
// The final boss's bouncing shot and what each bounce adds to its speed, pixels per second.
constexpr float kBouncingShot = 7004.0f;
constexpr float kBounceGain = 50.0f;
// The room-of-fixed-shape camera rules.
constexpr float kCameraAboveBlock = 288.0f;
// Out-of-room margins, in cells of a fixed 32 pixels whatever the room's tile size.
constexpr float kOutCell = 32.0f;
constexpr float kOutLeftTop = 160.0f;
constexpr int kOutRight = 5;
constexpr int kOutBottom = 4;
// One map cell is one screen of a room below the status band.
constexpr int kMapCellWidth = 1024;
constexpr int kMapCellHeight = 672;

// Enemy kinds the passes treat apart.
constexpr int32_t kSpeakerKind = 7;
constexpr int32_t kVideoBossKind = 10;
constexpr int32_t kElectronGunKind = 11;

// The hand placed for the arm's aim and tested against the solid tiles and the room's
// blocks; true when it pokes into one.
bool HandBlocked(CWorld& world, uint32_t now)
{
    CArm& arm = world.hero.arm;
    arm.PlaceHand(&world.hero);
    arm.previousPosition = arm.position;
    const bool wall = CollideWithTiles(&arm, now, false, true) != 0;
    CRoom* room = world.CurrentRoom();
    for (size_t i = 0; room && i < room->blocks.size(); ++i)
        if (CollideActors(&arm, room->blocks[i], false) != 0)
            return true;
    return wall;
}

// Steps the aim away from what the resting hand pokes into while a step is left; true when
// it was still blocked when the steps ran out. `tried` tells whether a step was taken.
bool StepHandClear(CWorld& world, int32_t target, bool* tried)
{
    bool stepped = true;
    while (stepped && HandBlocked(world, world.gameTime)) {
        stepped = CArm::StepAim(&world.hero, target);
        if (tried)
            *tried = true;
    }
    return !stepped;
}

// The resting hand turned away from walls and blocks, or aimed at the cursor; a hand that is
// away only shows the aim. True when the resting hand is stuck where it is.
bool AimHand(CWorld& world)
{
    CHero& hero = world.hero;
    const CInput* input = CInput::Instance();
    const CVector2 cursor = input ? CVector2(input->cursorX, input->cursorY) : CVector2();
    if (hero.arm.IsAway()) {
        CArm::AimAtCursor(cursor, &hero, false);
        return false;
    }
    int32_t target = hero.armSprite.currentFrame;
    if (hero.state == &CHero::CrouchState && target == 5)
        target = 4;
    bool tried = false;
    StepHandClear(world, target, &tried);
    if (!tried)
        CArm::AimAtCursor(cursor, &hero, true);
    hero.arm.PlaceHand(&hero);
    return StepHandClear(world, target, nullptr);
}

// The hero is out of play once damage has taken his last health point.
bool HeroOutOfPlay(const CHero& hero)
{
    return hero.state == DoNothingState;
}

// Speakers, the VideoBoss and his guns hang in place: blocks neither push nor carry them.
bool HangsInPlace(int32_t kind)
{
    return kind == kSpeakerKind || kind == kVideoBossKind || kind == kElectronGunKind;
}

// Push-out from blocks never lets a jumping enemy stand on one; a BigBug flying to the
// ceiling or walking there looks for ground above it.
bool EnemyJumping(const CEnemy& e)
{
    return e.movementState == CEnemy::TurnState;
}
bool EnemyProbesFloor(const CEnemy& e)
{
    return !(e.kind == EnemyBigBug && (e.subKind == 1 || e.subKind == 2));
}

// A collision with tiles that only reports: the actor's vertical acceleration is kept and
// no time passes (the actor's own time is passed back).
int32_t WallTest(CActor* actor)
{
    const float ay = actor->acceleration.y;
    const int32_t wall = CollideWithTiles(actor, actor->time, true, true);
    actor->acceleration.y = ay;
    return wall;
}

// Truncation toward zero that stays defined for positions far outside any room.
int Truncate(float v)
{
    if (!(v > -1e9f))
        return -1000000000;
    if (v > 1e9f)
        return 1000000000;
    return static_cast<int>(v);
}

void SetCell(char* row, int cell, char value)
{
    if (cell >= 0 && cell < CProfile::MapCells)
        row[cell] = value;
}

// An enemy caught between the block and a wall is set against the block, which stops.
void PinchEnemies(CRoom* room, CBlock* block)
{
    for (size_t k = 0; k < room->enemies.size(); ++k) {
        CEnemy* e = room->enemies[k];
        if (HangsInPlace(e->kind))
            continue;
        const int32_t hit = CollideWithBlock(block, e, true, true);
        const int32_t wall = e->kind == EnemyLava ? 0 : WallTest(e);
        if (hit != 0 && wall != 0) {
            CollideWithBlock(block, e, true, false);
            block->state = CBlock::RestState;
        }
    }
}

// Moves every enemy and collides it with tiles, blocks and doors; one that touches the hero
// hurts him (lava through the hero's own contact test). False when that put the hero out of
// play: the frame ends.
bool EnemyMovementPass(CWorld& world)
{
    CHero& hero = world.hero;
    const uint32_t gameTime = world.gameTime;
    CRoom* room = world.CurrentRoom();
    for (size_t i = 0; room && i < room->enemies.size(); ++i) {
        CEnemy* e = room->enemies[i];
        if (e->kind == kSpeakerKind) {
            e->brain.thinkSlot(e, gameTime, 0);
            room = world.CurrentRoom();
            continue;
        }
        e->movementState(e, gameTime, 0);
        IntegrateMotion(e, gameTime, 0);
        if (!HangsInPlace(e->kind) && e->kind != EnemyLava)
            CollideWithTiles(e, gameTime, true, EnemyProbesFloor(*e));
        if (!HangsInPlace(e->kind))
            CollideWithBlocks(e, gameTime, EnemyJumping(*e), true);
        CollideWithDoors(e, true, gameTime, 1);
        if (EnemyTouchesHero(&world, e) && e->kind != EnemyLava) {
            hero.TakeDamage(e->contactDamage, gameTime);
            if (HeroOutOfPlay(hero))
                return false;
        }
        room = world.CurrentRoom();
    }
    return true;
}

// Every enemy but a speaker thinks, then runs its extra and its attack slot.
void EnemyBehaviourPass(CWorld& world)
{
    CRoom* room = world.CurrentRoom();
    for (size_t i = 0; room && i < room->enemies.size(); ++i) {
        CEnemy* e = room->enemies[i];
        if (e->kind == kSpeakerKind)
            continue;
        e->brain.thinkSlot(e, world.gameTime, 0);
        e->brain.extraSlot(e, world.gameTime, 0);
        e->brain.attackSlot(e, world.gameTime, 0);
        room = world.CurrentRoom();
    }
}

// True when the shot touches a block; the final boss's bouncing shot destroys every block
// it touches (its riders are let go first). His own arm is no target.
bool ShotHitsBlocks(CWorld& world, CRoom* room, CActor* shot)
{
    bool hit = false;
    for (size_t b = 0; b < room->blocks.size();) {
        CBlock* block = room->blocks[b];
        if (block->group != kColonelArmGroup && CollideActors(shot, block, true) != 0) {
            hit = true;
            if (shot->tag == kBouncingShot) {
                ReleaseRiders(&world, room, block);
                delete block;
                room->blocks.erase(room->blocks.begin() + static_cast<ptrdiff_t>(b));
                continue;
            }
        }
        ++b;
    }
    return hit;
}

} // namespace

void CWorld::Update()
{
    if (CInput* input = CInput::Instance())
        crossHair.position = CVector2(input->cursorX, input->cursorY);

    const uint32_t now = GetTickCount();
    const uint32_t dt = now - lastTick;
    lastTick = now;
    // Time spent on a page is dropped, not caught up later.
    if (AnyPageShown())
        return;
    gameTime += std::min(dt, MaxFrameTime);

    if (currentSector == ArenaSector) {
        UpdateLightCycle();
        return;
    }
    AdventureFrame();
}

void CWorld::AdventureFrame()
{
    // A sector whose text file could not be read has no rooms: nothing to run.
    if (!CurrentRoom())
        return;
    MarkMapPosition(this);
    if (hero.GetHealth() == 0)
        return;
    if (!BlocksPass())
        return;

    CRoom* room = CurrentRoom();
    sectors[currentSector].update(this, room, gameTime, 0);

    const bool frozen = currentSector == FrontEndSector || heroHeld;
    hero.state(&hero, gameTime, frozen);
    HeroApplyControls(&hero, gameTime, frozen);
    CollideWithTiles(&hero.body, gameTime, true, true);
    // On the jump's first frame the hero must not take the block he leaves as his platform.
    const bool leaving = hero.state == &CHero::JumpState && hero.previousState == &CHero::WalkState;
    CollideWithBlocks(&hero.body, gameTime, leaving, true);

    const int32_t door = CollideWithDoors(&hero.body, false, gameTime, 1);
    if (door != -1) {
        // A door to sector 0, or a room that cannot be entered, ends the game.
        if (!ChangeRoom(door, -2, -2, true))
            PostQuitMessage(0);
        return;
    }
    if (const int32_t damage = HeroContactDamage(this, true)) {
        hero.TakeDamage(damage, gameTime);
        if (HeroOutOfPlay(hero))
            return;
    }

    const CVector2 camera = CameraTarget();
    CGraphics::Instance()->CenterCamera(camera.x, camera.y);
    hero.PlaceArm();
    const bool stuck = AimHand(*this);
    CGraphics::Instance()->CenterCamera(camera.x, camera.y);
    hero.arm.state(&hero, gameTime, stuck);
    hero.arm.time = gameTime;
    if (hero.arm.state == &CArm::SwingState || hero.arm.state == &CArm::RetractMoveState) {
        // Walls stop the flying hand; a block or an enemy it touches disturbs the flight.
        CollideWithTiles(&hero.arm, gameTime, true, true);
        for (size_t i = 0; room && i < room->blocks.size(); ++i)
            if (CollideActors(&hero.arm, room->blocks[i], false) != 0)
                hero.arm.velocity.x = 0.0f;
        HeroAttackHitsEnemies(this, true, gameTime, false);
    }
    if (room && HeroVsProjectiles(room->projectiles, &hero, gameTime)) {
        hero.TakeDamage(1, gameTime);
        if (HeroOutOfPlay(hero))
            return;
    }
    hero.arm.time = gameTime;
    hero.arm.previousPosition = hero.arm.position;

    if (!EnemyMovementPass(*this))
        return;
    hurtSoundOn = true;
    EnemyBehaviourPass(*this);

    ProjectilesPass();
    ObjectsPass();
    CheckHeroInRoom(this);
}

// Runs each block's state and lets it push the hero and the enemies. A block that squeezes
// the hero against a wall or an enemy costs him a point and stops; one that pinches an
// enemy against a wall stops. False when the hero was crushed out of play: the frame ends.
// Every pass re-reads its list's size at each element: behaviours add and remove elements.
bool CWorld::BlocksPass()
{
    CRoom* room = CurrentRoom();
    for (size_t i = 0; room && i < room->blocks.size(); ++i) {
        CBlock* block = room->blocks[i];
        if (block->group != kColonelArmGroup)
            block->state(room, block, gameTime);
        const int32_t pushed = CollideWithBlock(block, &hero.body, true, true);
        const int32_t wall = WallTest(&hero.body);
        const float ay = hero.body.acceleration.y;
        const int32_t touch = HeroContactDamage(this, true);
        hero.body.acceleration.y = ay;
        if (pushed != 0 && (wall != 0 || touch != 0)) {
            hero.TakeDamage(1, gameTime);
            if (HeroOutOfPlay(hero))
                return false;
            CollideWithBlock(block, &hero.body, true, false);
            if (block->group != kNoBlockGroup) {
                SetBlockGroupState(block->group, CBlock::RestState);
            } else {
                block->previousState = block->state;
                block->state = CBlock::RestState;
            }
        }
        if (block->group != kColonelArmGroup)
            PinchEnemies(room, block);
        room = CurrentRoom();
    }
    return true;
}

// Moves the room's shots; a shot that hits a wall is removed, except the final boss's
// bouncing shot, which turns back and speeds up along the wall.
void CWorld::ProjectilesPass()
{
    CRoom* room = CurrentRoom();
    for (size_t i = 0; room && i < room->projectiles.size();) {
        CActor* shot = room->projectiles[i];
        shot->Step(gameTime);
        const bool hitBlock = ShotHitsBlocks(*this, room, shot);
        const CVector2 v0 = shot->velocity;
        const int32_t sides = CollideWithTiles(shot, gameTime, true, true);
        if (sides != 0 && shot->tag == kBouncingShot) {
            // A corner ends with the floor-or-ceiling rule's values.
            if (sides & (SideLeft | SideRight)) {
                shot->velocity.x = -v0.x;
                shot->velocity.y = v0.y > 0.0f ? v0.y + kBounceGain : v0.y - kBounceGain;
            }
            if (sides & (SideTop | SideBottom)) {
                shot->velocity.y = -v0.y;
                shot->velocity.x = v0.x > 0.0f ? v0.x + kBounceGain : v0.x - kBounceGain;
            }
        } else if (sides != 0 || hitBlock) {
            delete shot;
            room->projectiles.erase(room->projectiles.begin() + static_cast<ptrdiff_t>(i));
            // The shot that moved into this place is handled next.
            continue;
        }
        ++i;
    }
}

// Switches, room items, doors, pending death effects, the final boss's arm.
void CWorld::ObjectsPass()
{
    CRoom* room = CurrentRoom();
    if (!room)
        return;
    for (size_t i = 0; i < room->switches.size(); ++i)
        room->switches[i]->state(room, room->switches[i], gameTime, 0);
    for (size_t i = 0; i < room->items.size(); ++i)
        room->items[i]->state(room->items[i], gameTime, 0);
    for (uint16_t k = 0; room->doors && k < room->doorCount; ++k) {
        CDoor& door = room->doors[k];
        if (door.linked)
            door.state(&door, gameTime, 0, k);
    }
    // An effect that removes itself leaves the next one in its place, which runs next.
    for (size_t k = 0; k < deathEffects.size();) {
        CDeathEffect* effect = deathEffects[k];
        effect->state(static_cast<int32_t>(k), gameTime, 0);
        if (k < deathEffects.size() && deathEffects[k] == effect)
            ++k;
    }
    if (currentSector == 4)
        for (size_t i = 0; i < room->blocks.size(); ++i)
            if (room->blocks[i]->group == kColonelArmGroup)
                room->blocks[i]->state(room, room->blocks[i], gameTime);
}

CVector2 CWorld::CameraTarget() const
{
    CVector2 target = hero.body.position;
    const CRoom* room = CurrentRoom();
    if (!room)
        return target;
    if (currentSector == 3 && currentRoom == 24) {
        // The room's second block sets the height; a room file without one follows the hero.
        if (room->blocks.size() > 1)
            target.y = room->blocks[1]->position.y - kCameraAboveBlock;
    } else if (currentSector == 4 && currentRoom == 4 && !cameraReleased) {
        // The final boss's brain actor sets the height; he is found by his kind, as the
        // enemies before him in the list may have gone. Without him it follows the hero.
        for (const CEnemy* e : room->enemies)
            if (e->kind == EnemyColonel) {
                target.y = e->brain.memory.position.y;
                break;
            }
    }
    return target;
}

void MarkMapPosition(CWorld* world)
{
    CProfile* profile = CProfile::Instance();
    const char* layout = profile->GetSectorLayout(world);
    if (!layout)
        return;
    const char roomChar = static_cast<char>('0' + world->currentRoom);
    int first = CProfile::MapCells;
    for (int i = 0; i < CProfile::MapCells; ++i)
        if (layout[i] == roomChar) {
            first = i;
            break;
        }

    char* visited = profile->GetSectorVisited(world);
    if (!visited)
        return;
    char* current = std::find(visited, visited + CProfile::MapCells, '2');
    if (current != visited + CProfile::MapCells)
        *current = '3';
    const uint16_t sector = world->currentSector;
    const uint16_t roomNumber = world->currentRoom;
    if (sector == FrontEndSector)
        return;

    if (sector == 2 && roomNumber == 14) {
        for (int offset : {0, 2, 10, 11, 12})
            SetCell(visited, first + offset, '3');
        SetCell(visited, first + 9, '2');
        return;
    }
    const CVector2& p = world->hero.body.position;
    int col = Truncate(p.x) / kMapCellWidth;
    int row = std::max(Truncate(p.y - static_cast<float>(HudHeight)) / kMapCellHeight, 0);
    int cell = first + 10 * row + col;
    if (sector == 2 && roomNumber == 10 && row >= 2 && row <= 4) {
        cell -= 10;
    } else if (sector == 4) {
        if (roomNumber == 3)
            row /= 2;
        else if (roomNumber == 0)
            col = 0;
        cell = first + 10 * row + col;
    }
    SetCell(visited, cell, '2');
}

void CheckHeroInRoom(CWorld* world)
{
    const CRoom* room = world->CurrentRoom();
    if (!room)
        return;
    const float w = static_cast<float>(room->layers[2].width);
    const float h = static_cast<float>(room->layers[2].height);
    const CVector2& p = world->hero.body.position;
    if (p.x < -kOutLeftTop || p.x > (w + kOutRight) * kOutCell || p.y < -kOutLeftTop ||
        p.y > (h + kOutBottom) * kOutCell)
        world->hero.TakeDamage(1, world->gameTime);
}
