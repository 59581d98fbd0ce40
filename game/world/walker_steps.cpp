// HeroVsProjectiles and the walkers' single steps.
#include "game/world/walker_steps.h"

#include "game/actors/block.h"
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemy.h"
#include "game/actors/hero.h"
#include "game/app/control_loop.h"
#include "game/world/actor_collision.h"
#include "game/world/collision.h"
#include "game/world/room.h"
#include "game/world/world.h"

#include <cmath>

namespace {

// The body's box is narrowed by these before a shot counts as a hit.
constexpr float kBodySideMargin = 20.0f;
constexpr float kBodyTopMargin = 10.0f;
// The large hand reaches this many times its radius.
constexpr uint16_t kLargeHandFrame = 2;
constexpr float kLargeHandReach = 3.0f;
// A crawling Bit feels this far for its surface, and turns a corner this far on.
constexpr float kPress = 13.0f;
constexpr float kCornerStep = 8.0f;
constexpr float kAirStep = 0.33333334f;

float Radius(const CActor& a)
{
    return a.animations && a.animationCount > 0 ? a.animations[0].box.extra : 0.0f;
}

CVector2 Unit(CVector2 v)
{
    v.Normalize();
    return v;
}

// The press towards each surface: the unit vector from the Bit to it.
CVector2 TowardsSurface(int32_t d)
{
    switch (d) {
    case 0: return CVector2(0.0f, 1.0f);
    case 1: return CVector2(-1.0f, 0.0f);
    case 2: return CVector2(0.0f, -1.0f);
    default: return CVector2(1.0f, 0.0f);
    }
}

// Corner turns by surface: the new surface for the left and the right step, the offset from
// the previous position and the direction of the new velocity.
struct Corner {
    int32_t left, right;
    CVector2 offset, direction;
};
const Corner kCorners[4] = {
    {3, 1, CVector2(0.0f, kCornerStep), CVector2(0.0f, 1.0f)},
    {0, 2, CVector2(-kCornerStep, 0.0f), CVector2(-1.0f, 0.0f)},
    {1, 3, CVector2(0.0f, -kCornerStep), CVector2(0.0f, -1.0f)},
    {2, 0, CVector2(kCornerStep, 0.0f), CVector2(1.0f, 0.0f)},
};

// True when the Bit, pressed towards its surface, touches a tile, a door, the hero or a block.
bool FeelSurface(CEnemy* e, uint32_t now)
{
    CControlLoop* app = GetApp();
    CWorld* world = app ? app->world : nullptr;
    bool touch = CollideWithTiles(e, now, true, true) != 0;
    touch |= CollideWithDoors(e, true, now, 1) != -1;
    if (world) {
        touch |= CollideActors(e, &world->hero.body, true) != 0;
        if (CRoom* room = world->CurrentRoom())
            for (CBlock* block : room->blocks)
                touch |= CollideActors(e, block, true) != 0;
    }
    return touch;
}

// sign: -1 for the left step, +1 for the right.
float CrawlerStep(CEnemy* e, uint32_t now, float sign)
{
    const int32_t d = e->subKind;
    if (d < 0 || d > 3)
        return 0.0f;
    const bool onWall = d == 1 || d == 3;
    const float old = onWall ? e->velocity.y : e->velocity.x;
    const CVector2 towards = TowardsSurface(d);
    e->position += towards * kPress;
    if (onWall)
        e->velocity.x = towards.x;
    else
        e->velocity.y = towards.y;
    CEnemyBrain& b = e->brain;
    const float s = e->speed;
    if (FeelSurface(e, now)) {
        b.stuckStep = 1;
        e->acceleration.y = 0.0f;
        // Along the surface's forward direction for the right step, against it for the left.
        const float along = (d == 0 || d == 1 ? 1.0f : -1.0f) * sign * s;
        if (onWall)
            e->velocity = CVector2(0.0f, along);
        else
            e->velocity = CVector2(along, 0.0f);
        return old;
    }
    if (b.stuckStep != 0) {
        // It has passed the end of its surface and turns round the corner.
        const Corner& c = kCorners[d];
        e->subKind = sign < 0.0f ? c.left : c.right;
        e->position = e->previousPosition + c.offset;
        e->velocity = c.direction * s;
        b.stuckStep = 0;
        e->acceleration.y = 0.0f;
        return -1.0f;
    }
    b.lastStopTime = now;
    b.thinkSlot = WalkerIdle;
    return -1.0f;
}

float Step(CEnemy* e, uint32_t now, float sign)
{
    if (e->kind == EnemyBit)
        return CrawlerStep(e, now, sign);
    const float old = e->velocity.x;
    float v = e->speed;
    if (e->kind == EnemyBigBug && e->acceleration.y != 0.0f)
        v *= kAirStep;
    e->velocity.x = sign * v;
    return old;
}

} // namespace

bool HeroVsProjectiles(std::vector<CActor*>& shots, CHero* hero, uint32_t)
{
    CArm& hand = hero->arm;
    const float r0 = Radius(hand);
    const CVector2 a(hand.previousPosition.x, hand.previousPosition.y - r0);
    const float reach = hand.currentFrame == kLargeHandFrame ? kLargeHandReach * r0 : r0;
    const CVector2 handMove = hand.position - hand.previousPosition;

    CFrameRect body = ActorBox(hero->body);
    body.left += kBodySideMargin;
    body.right -= kBodySideMargin;
    body.top += kBodyTopMargin;

    bool reached = false;
    for (size_t i = 0; i < shots.size();) {
        CActor* p = shots[i];
        const float both = Radius(*p) + reach;
        const CVector2 p0 = p->previousPosition;
        const CVector2 v = p->position - p0;
        const CVector2 toHand = a - p0;
        const CVector2 w = Unit(v - handMove);
        const float d = CVector2::Dot(toHand, w);
        if (d > 0.0f) {
            const float e = CVector2::Dot(toHand, toHand) - d * d;
            if (e <= both * both) {
                const float t = d - std::sqrt(both * both - e);
                if (v.Length() > t) {
                    p->position = p0 + Unit(v) * t;
                    CVector2::Reflect(p->velocity, Unit(toHand));
                    p->speed = 0.0f;
                    hand.velocity = CVector2(0.0f, 0.0f);
                }
            }
        }
        if (RectsOverlap(body, ActorBox(*p))) {
            delete p;
            shots.erase(shots.begin() + static_cast<std::ptrdiff_t>(i));
            reached = true;
            continue;
        }
        ++i;
    }
    return reached;
}

float WalkerStepLeft(CEnemy* enemy, uint32_t now)
{
    return Step(enemy, now, -1.0f);
}

float WalkerStepRight(CEnemy* enemy, uint32_t now)
{
    return Step(enemy, now, 1.0f);
}
