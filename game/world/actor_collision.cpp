// Swept-box collision of actors with moving blocks, doors and each other, and the contact
// rules between the hero, his arm and the enemies.
#include "game/world/actor_collision.h"

#include "game/actors/arm.h"
#include "game/actors/block.h"
#include "game/actors/button.h"
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/actors/hero.h"
#include "game/app/control_loop.h"
#include "game/world/collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"

#include <algorithm>

namespace {

// The final boss's arm is a block of this group.
constexpr uint16_t kColonelArmGroup = 666;
// Kinds the contact rules single out.
constexpr int32_t kReadMeKind = 3;
constexpr int32_t kSpeakerKind = 7;
// A block passes this many times its velocity (pixels per ms) to what it pushes up from
// below.
constexpr float kBlockLift = 2000.0f;
// How far the jump's first frame lifts the actor off the block it leaves.
constexpr float kJumpOffBlock = 20.0f;
// Doors: wall doors are 32 x 128 and stop actors at a strip 1 px wide in their middle;
// hatches are 128 x 32 and stop them at a strip 9 to 16 px below their top.
constexpr float kWallStripX = 16.0f;
constexpr float kWallHeight = 128.0f;
constexpr float kHatchWidth = 128.0f;
constexpr float kHatchStripTop = 9.0f;
constexpr float kHatchStripBottom = 16.0f;

// An actor's boxes in one frame: C now, P before its motion, and their sweeps.
struct CSweep {
    CFrameRect extents; // l, t, r, b of the current animation
    CFrameRect c;       // current box
    CFrameRect p;       // previous box
    float left, right;  // horizontal sweep extents
    float top, bottom;  // vertical sweep extents
    float dx, dy;       // motion since the previous position
};

CSweep SweepOf(const CActor& actor)
{
    CSweep s;
    actor.GetFrameRect(s.extents);
    s.c = ActorBox(actor);
    s.p = PreviousActorBox(actor);
    s.left = std::min(s.p.left, s.c.left);
    s.right = std::max(s.p.right, s.c.right);
    s.top = std::min(s.p.top, s.c.top);
    s.bottom = std::max(s.p.bottom, s.c.bottom);
    s.dx = actor.position.x - actor.previousPosition.x;
    s.dy = actor.position.y - actor.previousPosition.y;
    return s;
}

// Strict overlap of two extents on one axis.
bool Overlap(float lo0, float hi0, float lo1, float hi1)
{
    return lo0 < hi1 && hi0 > lo1;
}

float CentreX(const CFrameRect& r)
{
    return (r.left + r.right) * 0.5f;
}
float CentreY(const CFrameRect& r)
{
    return (r.top + r.bottom) * 0.5f;
}

CFrameRect Extents(const CActor& actor)
{
    CFrameRect e;
    return actor.GetFrameRect(e);
}

// Sets `moved` beside `fixed`, on the side its centre lies; never pulls it back.
void PushSideways(CActor& fixed, CActor& moved)
{
    const CFrameRect f = ActorBox(fixed);
    const CFrameRect m = ActorBox(moved);
    const CFrameRect e = Extents(moved);
    if (CentreX(m) > CentreX(f))
        moved.position.x = std::max(moved.position.x, f.right + e.left);
    else
        moved.position.x = std::min(moved.position.x, f.left - e.right);
}

// The block a pushes the actor b up or down; centres by the current boxes. Pushed down, b
// also takes a's own downward move and is flung by a's upward speed.
void PushBVertically(CActor& a, CActor& b)
{
    const CFrameRect ab = ActorBox(a);
    const CFrameRect bb = ActorBox(b);
    const CFrameRect e = Extents(b);
    if (CentreY(bb) > CentreY(ab)) {
        b.position.y = ab.bottom + e.top;
        const float down = a.position.y - a.previousPosition.y;
        if (down > 0.0f)
            b.position.y += down;
        if (b.velocity.y < 0.0f)
            b.velocity.y = 0.0f;
        else
            b.velocity.y += a.velocity.y * kBlockLift;
    } else {
        b.position.y = ab.top - e.bottom;
        if (b.velocity.y > 0.0f)
            b.velocity.y = 0.0f;
    }
}

// The actor a set on top of or below the block b; centres by the previous positions. Below
// a block that moves down, a is only kept from overlapping it, not stopped.
void PushAVertically(CActor& a, CActor& b)
{
    const CFrameRect bb = ActorBox(b);
    const CFrameRect e = Extents(a);
    if (CentreY(PreviousActorBox(b)) > CentreY(PreviousActorBox(a))) {
        a.position.y = bb.top - e.bottom;
        if (a.velocity.y > 0.0f)
            a.velocity.y = 0.0f;
    } else if (b.position.y - b.previousPosition.y > 0.0f) {
        a.position.y = std::max(a.position.y, bb.bottom + e.top);
    } else {
        a.position.y = bb.bottom + e.top;
        if (a.velocity.y < 0.0f)
            a.velocity.y = 0.0f;
    }
}

int32_t BlockSidesX(CActor& a, CActor& b, const CSweep& s, bool push, bool moveB)
{
    if (push && s.dx != 0.0f) {
        if (moveB)
            PushSideways(a, b);
        else
            PushSideways(b, a);
        a.velocity.x = 0.0f;
    }
    return s.dx > 0.0f ? SideRight : s.dx < 0.0f ? SideLeft : SideLeft | SideRight;
}

int32_t BlockSidesY(CActor& a, CActor& b, const CSweep& s, bool push, bool moveB)
{
    if (push && s.dy != 0.0f) {
        if (moveB)
            PushBVertically(a, b);
        else
            PushAVertically(a, b);
    }
    return s.dy > 0.0f ? SideBottom : s.dy < 0.0f ? SideTop : SideTop | SideBottom;
}

// The side bits of CollideActors on one axis; with push a is set against b's sweep.
int32_t ActorSidesX(CActor& a, const CSweep& s, const CSweep& b, bool push)
{
    if (s.dx == 0.0f)
        return SideLeft | SideRight;
    if (push) {
        a.velocity.x = 0.0f;
        a.position.x = s.dx > 0.0f ? b.left - s.extents.right : b.right + s.extents.left;
    }
    return s.dx > 0.0f ? SideRight : SideLeft;
}

int32_t ActorSidesY(CActor& a, const CSweep& s, const CSweep& b, bool push)
{
    if (s.dy == 0.0f)
        return SideTop | SideBottom;
    if (push) {
        a.velocity.y = 0.0f;
        a.position.y = s.dy > 0.0f ? b.top - s.extents.bottom : b.bottom + s.extents.top;
    }
    return s.dy > 0.0f ? SideBottom : SideTop;
}

CRoom* CurrentRoomOfApp()
{
    CControlLoop* app = GetApp();
    return app && app->world ? app->world->CurrentRoom() : nullptr;
}

// The actor carried by the block it rides: along with the block's move in x, its origin on
// the block's top edge, then out of the walls again.
void Ride(CRoom* room, CActor* actor, const CBlock& block, uint32_t now)
{
    const CTileLayer& layer = room->layers[CollisionLayer];
    const float dx = block.position.x - block.previousPosition.x;
    actor->position.x += dx;
    actor->lastStepX += dx;
    CollideWithTiles(layer, actor, now, true, true);
    actor->acceleration.y = 0.0f;
    const float top = block.animations && block.animationCount ? block.animations[0].box.top : 0.0f;
    actor->position.y = block.position.y - top;
    CollideWithTiles(layer, actor, now, true, true);
}

bool IsWallDoor(uint16_t kind)
{
    return kind == 0 || kind == 1 || kind == 4 || kind == 5;
}

} // namespace

int32_t CollideWithBlock(CActor* a, CActor* b, bool push, bool moveB)
{
    const CSweep s = SweepOf(*a);
    const CSweep t = SweepOf(*b);
    int32_t sides = 0;
    if (Overlap(s.left, s.right, t.left, t.right) &&
        Overlap(s.p.top, s.p.bottom, t.p.top, t.p.bottom))
        sides |= BlockSidesX(*a, *b, s, push, moveB);
    if (Overlap(s.p.left, s.p.right, t.p.left, t.p.right) &&
        Overlap(s.top, s.bottom, t.top, t.bottom))
        sides |= BlockSidesY(*a, *b, s, push, moveB);

    // A diagonal move can meet the block at a corner that neither axis sweep reaches.
    CFrameRect fullA, fullB;
    if (sides == 0 && RectsOverlap(BoundingRect(s.c, s.p, fullA), BoundingRect(t.c, t.p, fullB))) {
        sides |= BlockSidesX(*a, *b, s, push, moveB);
        sides |= BlockSidesY(*a, *b, s, push, moveB);
        if (push && s.dy != 0.0f)
            a->velocity.y = 0.0f;
    }

    // Resting on b: a 1-pixel strip under a's sweep touches b.
    if (!(sides & (SideLeft | SideRight)) && Overlap(s.p.left, s.p.right, t.p.left, t.p.right) &&
        Overlap(s.bottom, s.bottom + 1.0f, t.top, t.bottom)) {
        sides |= SideStanding;
        if (push)
            a->acceleration.y = 0.0f;
    }
    return sides;
}

bool CollideWithBlocks(CRoom* room, CActor* actor, uint32_t now, bool noStand, bool push)
{
    if (!room)
        return false;
    const bool hadPlatform = actor->platform != nullptr;
    bool standing = false;
    for (size_t i = 0; i < room->blocks.size(); ++i) {
        CBlock* block = room->blocks[i];
        if (block->group == kColonelArmGroup && actor->tag != HeroBodyTag)
            continue;
        const int32_t sides = CollideWithBlock(actor, block, push, false);
        if (!push) {
            if (sides != 0)
                return true;
            continue;
        }
        if (actor->platform == block)
            Ride(room, actor, *block, now);
        if (!noStand && (CollideWithBlock(actor, block, false, false) & SideStanding)) {
            // Of two blocks side by side, the first in the list carries the actor.
            if (!standing)
                actor->platform = block;
            actor->velocity.y = 0.0f;
            actor->acceleration.y = 0.0f;
            standing = true;
        }
    }
    if (push && !standing && hadPlatform) {
        actor->LeavePlatform(true);
        if (noStand) {
            // The jump's first frame: lifted clear of the block it leaves.
            actor->position.y -= kJumpOffBlock;
            actor->previousPosition.y = actor->position.y + 1.0f;
        }
    }
    return standing;
}

bool CollideWithBlocks(CActor* actor, uint32_t now, bool noStand, bool push)
{
    return CollideWithBlocks(CurrentRoomOfApp(), actor, now, noStand, push);
}

int32_t CollideWithDoors(CRoom* room, CActor* actor, bool solid)
{
    if (!room || !room->doors)
        return -1;
    const CSweep s = SweepOf(*actor);
    const int32_t blocked = solid ? 0 : -1;
    for (uint16_t i = 0; i < room->doorCount; ++i) {
        const CDoor& door = room->doors[i];
        if (!door.linked)
            continue;
        const bool passable = door.opening && door.state == &CDoor::OpenState && !solid;
        const float x = door.position.x;
        const float y = door.position.y;
        if (IsWallDoor(door.kind)) {
            const float strip = x + kWallStripX;
            if (!Overlap(s.left, s.right, strip, strip + 1.0f) ||
                !Overlap(s.p.top, s.p.bottom, y, y + kWallHeight))
                continue;
            if (passable) {
                actor->velocity.x = strip >= actor->previousPosition.x ? 1.0f : -1.0f;
                return i;
            }
            if (strip > actor->previousPosition.x)
                actor->position.x = strip - s.extents.right;
            else
                actor->position.x = strip + 1.0f + s.extents.left;
            actor->velocity.x = 0.0f;
            return blocked;
        }
        const float top = y + kHatchStripTop;
        const float bottom = y + kHatchStripBottom;
        if (!Overlap(s.p.left, s.p.right, x, x + kHatchWidth))
            continue;
        if (Overlap(s.top, s.bottom, top, bottom)) {
            if (passable)
                return i;
            if (actor->velocity.y != 0.0f) {
                actor->position.y =
                    actor->velocity.y > 0.0f ? top - s.extents.bottom : bottom + s.extents.top;
                actor->velocity.y = 0.0f;
                actor->acceleration.y = 0.0f;
            }
            return blocked;
        }
        if (Overlap(s.top + 1.0f, s.bottom + 1.0f, top, bottom)) {
            // Standing on the hatch: an open one lets the actor fall through.
            if (passable)
                return -1;
            actor->acceleration.y = 0.0f;
        }
    }
    return -1;
}

int32_t CollideWithDoors(CActor* actor, bool solid, uint32_t, int32_t)
{
    return CollideWithDoors(CurrentRoomOfApp(), actor, solid);
}

int32_t CollideActors(CActor* a, CActor* b, bool push)
{
    const CSweep s = SweepOf(*a);
    const CSweep t = SweepOf(*b);
    const bool prevX = Overlap(s.p.left, s.p.right, t.p.left, t.p.right);
    int32_t sides = 0;
    if (Overlap(s.left, s.right, t.left, t.right) &&
        Overlap(s.p.top, s.p.bottom, t.p.top, t.p.bottom))
        sides |= ActorSidesX(*a, s, t, push);
    if (prevX && Overlap(s.top, s.bottom, t.top, t.bottom))
        sides |= ActorSidesY(*a, s, t, push);

    CFrameRect fullA, fullB;
    if (sides == 0 && RectsOverlap(BoundingRect(s.c, s.p, fullA), BoundingRect(t.c, t.p, fullB))) {
        sides |= ActorSidesX(*a, s, t, push);
        sides |= ActorSidesY(*a, s, t, push);
    }

    if (push && prevX && s.bottom < t.bottom && s.bottom + 1.0f > t.top) {
        sides |= SideStanding;
        a->acceleration.y = 0.0f;
    }
    return sides;
}

int32_t EnemyTouchesHero(CWorld* world, CEnemy* enemy)
{
    if (enemy->hitPoints < 0)
        return 0;
    return CollideActors(enemy, &world->hero.body, true);
}

int32_t HeroContactDamage(CWorld* world, bool push)
{
    CRoom* room = world->CurrentRoom();
    if (!room)
        return 0;
    const bool fireSuit = CProfile::Instance()->fireSuit != 0;
    int32_t damage = 0;
    for (size_t i = 0; i < room->enemies.size(); ++i) {
        CEnemy* e = room->enemies[i];
        if (e->kind == kSpeakerKind || e->hitPoints < 0)
            continue;
        if (CollideActors(&world->hero.body, e, push) == 0)
            continue;
        if (e->kind == kReadMeKind) {
            // The ReadMe boss hurts only once it has left its first animation.
            if (e->currentAnimation != 0)
                damage = e->contactDamage;
        } else if (!(e->kind == EnemyLava && fireSuit)) {
            damage = e->contactDamage;
        }
    }
    return damage;
}

bool HeroAttackHitsEnemies(CWorld* world, bool armFirst, uint32_t now, bool push)
{
    CRoom* room = world->CurrentRoom();
    if (!room)
        return false;
    CArm& arm = world->hero.arm;
    bool hit = false;
    for (size_t i = 0; i < room->enemies.size(); ++i) {
        CEnemy* e = room->enemies[i];
        if (e->hitPoints < 0)
            continue;
        const int32_t contact = armFirst ? CollideActors(&arm, e, push) : CollideActors(e, &arm, push);
        if (contact == 0)
            continue;
        hit = true;
        // A hand resting on the arm touches without striking.
        if (arm.state != &CArm::IdleState) {
            arm.velocity = CVector2(0.0f, 0.0f);
            e->TakeHit(static_cast<int32_t>(i), world, now);
        }
    }
    return hit;
}

void ReleaseRiders(CWorld* world, CRoom* room, const CActor* block)
{
    auto release = [block](CActor* actor) {
        if (actor->platform == block)
            actor->LeavePlatform(false);
    };
    if (world)
        release(&world->hero.body);
    if (!room)
        return;
    for (CEnemy* e : room->enemies)
        release(e);
    for (CButton* s : room->switches)
        release(s);
}
