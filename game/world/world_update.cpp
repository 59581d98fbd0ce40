// CWorld::Update: one game frame in its fixed order, the camera rule, the map marker and the
// out-of-room check.
//
// Steps marked "comes with ..." are the places where behaviours that do not exist yet are
// called once they are built; the order of the steps around them is already final.
#include "game/world/world.h"

#include "game/actors/block.h"
#include "game/actors/button.h"
#include "game/actors/death_effect.h"
#include "game/actors/door.h"
#include "game/actors/room_item.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/world/collision.h"
#include "game/world/motion.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "platform/win32/win32.h"

#include <algorithm>
#include <cmath>

namespace {

// The final boss's arm: blocks of this group run after everything else of the frame.
constexpr uint16_t kColonelArmGroup = 666;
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
        // The light-cycle rules (UpdateLightCycle) come with the arena.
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
    BlocksPass();

    CRoom* room = CurrentRoom();
    sectors[currentSector].update(this, room, gameTime, 0);

    const bool frozen = currentSector == FrontEndSector || heroHeld;
    hero.state(&hero, gameTime, frozen);
    HeroApplyControls(&hero, gameTime, frozen);
    CollideWithTiles(&hero.body, gameTime, true, true);
    // Comes with the collision against objects: the blocks (CollideWithBlocks), the doors
    // (CollideWithDoors, which leads to ChangeRoom or, for sector 0, the quit message) and
    // the enemies' contact damage (HeroContactDamage, then the dead check).

    const CVector2 camera = CameraTarget();
    CGraphics::Instance()->CenterCamera(camera.x, camera.y);

    // Comes with the hero and his arm: PlaceArm, the hand's aiming against walls and
    // blocks, the arm's state function and its hits on enemies; then the enemies' shots
    // against the hero (HeroVsProjectiles, then the dead check).
    hero.arm.time = gameTime;
    hero.arm.previousPosition = hero.arm.position;

    // Comes with the enemies: the movement pass (movement state, IntegrateMotion, tiles,
    // blocks, doors, touching the hero, then the dead check).
    hurtSoundOn = true;
    // Comes with the enemies: the behaviour pass (slots first, third, second).

    ProjectilesPass();
    ObjectsPass();
    CheckHeroInRoom(this);
}

// Runs each block's state. Every pass re-reads its list's size at each element: behaviours
// add and remove elements.
void CWorld::BlocksPass()
{
    CRoom* room = CurrentRoom();
    for (size_t i = 0; room && i < room->blocks.size(); ++i) {
        CBlock* block = room->blocks[i];
        if (block->group != kColonelArmGroup)
            block->state(room, block, gameTime);
        // Comes with the block collision: the hero crushed between the block and a wall
        // (TakeDamage(1), the dead check, the block's group put to rest) and enemies
        // pinched against a wall.
        room = CurrentRoom();
    }
}

// Moves the room's shots; a shot that hits a wall is removed, except the final boss's
// bouncing shot, which turns back and speeds up along the wall.
void CWorld::ProjectilesPass()
{
    CRoom* room = CurrentRoom();
    for (size_t i = 0; room && i < room->projectiles.size();) {
        CActor* shot = room->projectiles[i];
        shot->Step(gameTime);
        // Comes with the collision against objects: a shot that hits a block (CollideActors)
        // is removed; the bouncing shot also destroys the block.
        const bool hitBlock = false;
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
        // Comes with the final boss: the camera follows his brain actor; until he exists it
        // follows the hero.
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
