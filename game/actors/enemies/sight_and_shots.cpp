// What several kinds share: looking for the hero along a clear line, and the shots they
// launch into the room.
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemies/setup_common.h"

#include "game/actors/enemy.h"
#include "game/actors/hero.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/world/collision.h"
#include "game/world/room.h"
#include "game/world/world.h"

#include <cmath>
#include <cstdlib>

using namespace enemy_setup;

namespace {

// What the 1024-pixel view shows on either side of a hero kept at its centre.
constexpr float kViewReach = 544.0f;
constexpr float kViewWidth = 1024.0f;
constexpr float kEyeUp = 64.0f;
// memory.position.x at this value means the enemy holds no sighting of the hero; any other value
// lets it see the hero while facing away.
constexpr float kNotRemembered = -1.0f;

void Remember(CEnemy* e, const CActor& hero)
{
    e->brain.memory.position = hero.position;
    e->brain.memory.velocity = hero.velocity;
    e->brain.tally = 0;
}

} // namespace

// Side 0 means the hero is to the right. The reach widens when the room edge beyond the hero is
// near, where the view can no longer stay centred on the hero: that edge 200 px from the hero
// gives reach 1024 - 200 = 824 instead of 544.
bool CanSeeHero(CEnemy* e, CWorld* world, float& distance)
{
    const CActor& hero = world->hero.body;
    const CVector2 eye(e->position.x, e->position.y - kEyeUp);
    const CVector2 d = hero.position - e->position;
    if (d.x == 0.0f)
        return false;
    const int32_t side = d.x > 0.0f ? 0 : 1;
    float edge = hero.position.x;
    if (side == 0) {
        const CRoom* room = world->CurrentRoom();
        const float roomWidth = room ? static_cast<float>(room->layers[CollisionLayer].width) *
                                           static_cast<float>(TileSize)
                                     : 0.0f;
        edge = roomWidth - hero.position.x;
    }
    const float reach = edge < kViewReach ? kViewWidth - edge : kViewReach;
    const float away = side == 0 ? d.x : e->position.x - hero.position.x;
    if (!(away < reach))
        return false;
    CVector2 hit;
    const bool clear = !RayCastTiles(eye, d, hit);
    // It sees the hero only along a clear line and when it either faces the hero or holds a
    // sighting; otherwise, with a clear line, it may still turn towards a hero in its walk state.
    const bool looking = e->facing == side || e->brain.memory.position.x != kNotRemembered;
    if (looking && clear) {
        Remember(e, hero);
        distance = away;
        e->facing = side;
        return true;
    }
    if (!looking && clear && world->hero.state == &CHero::WalkState)
        e->facing = side;
    return false;
}

void SetupProJ2Sprite(CActor* shot, bool animated)
{
    LoadSheet(*shot, "ProJ2.png");
    shot->CreateAnimations(1);
    CAnimation& a = shot->animations[0];
    CutRow(a, {256, 32}, 32, animated ? 8 : 1, 0, 0, 32, 32, 16, 16);
    a.SetFrameRect(12.0f, 12.0f, 12.0f, 12.0f, 12.0f, 1);
    // A random start frame keeps animated shots out of step.
    shot->currentFrame = animated ? static_cast<uint16_t>(rand() % 8) : 0;
}

// Splits speed along dx, dy: dx 3, dy 4 and speed 10 give vx 10 / sqrt(16/9 + 1) = 6 and vy
// sqrt(100 - 36) = 8, positive because dy is. With dx 0 all the speed goes to vy, negative unless
// dy is positive.
CVector2 AimShot(float dx, float dy, float speed)
{
    float vx = 0.0f;
    if (dx != 0.0f) {
        vx = speed / std::sqrt(dy * dy / (dx * dx) + 1.0f);
        if (dx < 0.0f)
            vx = -vx;
    }
    // fmax keeps rounding from taking the root of a small negative number.
    float vy = std::sqrt(std::fmax(speed * speed - vx * vx, 0.0f));
    if (!(dy > 0.0f))
        vy = -vy;
    return CVector2(vx, vy);
}

CRoom* EnemyRoom()
{
    CWorld* world = GameWorld();
    return world ? world->CurrentRoom() : nullptr;
}

void LaunchShot(CActor* shot, uint32_t now)
{
    shot->time = now;
    CRoom* room = EnemyRoom();
    // Without a room the shot is deleted, so the caller must not use it after this call.
    if (!room) {
        delete shot;
        return;
    }
    room->projectiles.push_back(shot);
}
