// DiskThrow: patrols on foot, turning at walls and ledges and now and then looking both
// ways; it throws disks at the hero it sees ahead and at his swinging hand, and steers its
// disks in flight onto the hand.
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemies/setup_common.h"

#include "game/actors/arm.h"
#include "game/actors/enemy.h"
#include "game/actors/hero.h"
#include "game/world/collision.h"
#include "game/world/motion.h"
#include "game/world/room.h"
#include "game/world/walker_steps.h"
#include "game/world/world.h"

#include <cmath>
#include <cstdlib>

using namespace enemy_setup;

namespace {

constexpr Numbers kNumbers = {0, 1, 100, 500, 500, 5, 0, {5, 1, 2000}, {3, 10, 500},
                              {5, 1, 5000}, 300};
// tan 15° and tan 75° bound the aim sectors in DiskThrowAngle.
constexpr float kTan15 = 0.2679492f;
constexpr float kTan75 = 3.732051f;
// Angles are measured from this height above the feet.
constexpr float kHandUp = 66.0f;
// The aim frame of animation 1 for each aim sector.
constexpr uint16_t kAimFrame[7] = {3, 2, 1, 0, 5, 5, 4};
// The frame of animation 1 shown while looking about. DiskThrowLook counts down from it to 0 and
// back up.
constexpr uint16_t kLookFrame = 5;
// A memory coordinate equal to -1 reads as forgotten.
constexpr float kNotRemembered = -1.0f;
// The minimum gap between throws at the seen hero, timed on lastJumpTime. DiskThrowAttack times
// its throws separately, on stunTime.
constexpr uint32_t kThrowEveryMs = 500;
constexpr uint32_t kStandAfterThrowMs = 2000;
constexpr uint32_t kNearPeriodMs = 2000;
constexpr uint32_t kLookStepMs = 200;
constexpr float kSightReach = 512.0f;
constexpr float kSightBehind = 32.0f;

// True when RayCastTiles finds no tile along `along` from `from`.
bool Clear(const CVector2& from, const CVector2& along)
{
    CVector2 hit;
    return !RayCastTiles(from, along, hit);
}

void AimAt(CEnemy* e, float tx, float ty)
{
    e->currentAnimation = 1;
    e->currentFrame = kAimFrame[DiskThrowAngle(e, tx, ty)];
}

// Resetting tally restarts Forget's count.
void Remember(CEnemy* e, const CActor& seen)
{
    e->brain.memory.position = seen.position;
    e->brain.memory.velocity = seen.velocity;
    e->brain.tally = 0;
}

void BackToMove(CEnemy* e)
{
    e->brain.stuckStep = 0;
    e->brain.extraSlot = DiskThrowMove;
    e->brain.memory.speed = 0.0f;
}

// A swing counts here as well as the two retract states.
bool Retracting(ArmState s)
{
    return s == &CArm::SwingState || s == &CArm::RetractMoveState || s == &CArm::RetractState;
}

// Forgets the remembered point bit by bit while it stands near it.
void Forget(CEnemy* e, uint32_t now)
{
    // Forgetting takes two stages: m.y is cleared first, then m.x on the next call.
    CEnemyBrain& b = e->brain;
    CVector2& m = b.memory.position;
    if (m.x == kNotRemembered)
        return;
    const float d = e->facing == 0 ? m.x - e->position.x : e->position.x - m.x;
    // d is the distance ahead of the enemy. A point behind it gives a negative d, which also
    // counts as near. The tally grows at most once every 2 s.
    if (d < 150.0f && b.decideTime + kNearPeriodMs < now) {
        ++b.tally;
        b.decideTime = now;
    }
    if (m.y == kNotRemembered) {
        m.x = kNotRemembered;
        b.tally = 0;
    } else if (std::fabs(m.y - e->position.y) <= 32.0f || b.tally > 3) {
        m.y = kNotRemembered;
    }
}

} // namespace

// Animation 0 is the eight-frame walk on row 0. Animation 1 holds the six aim and look frames,
// from y 128.
bool CEnemy::SetupDiskThrow(int32_t x0, int32_t y0, int32_t xEnd, int32_t y1)
{
    kind = EnemyDiskThrow;
    Place(*this, static_cast<float>(x0), static_cast<float>(y0));
    LoadSheet(*this, "DiskThrowSprite.png");
    CreateAnimations(2);
    CutRow(animations[0], {512, 256}, 20, 8, 0, 0, 64, 128, 32, 0);
    CutRow(animations[1], {512, 256}, 0, 6, 0, 128, 64, 128, 32, 0);
    Box(animations[0], 16.0f, 16.0f, 96.0f, 0.0f);
    Box(animations[1], 16.0f, 16.0f, 96.0f, 0.0f);
    RoomRange(brain, xEnd, y0, y1);
    subKind = 0;
    Draw(*this, kNumbers);
    brain.SetBehaviour(this, 3);
    return true;
}

// The horizontal distance is clamped at 0, so a target behind or straight above gives d = 0.
// Sector 0 is within 15° of level, 1-3 go upward, and 6, 5, 4 go steeper downward. Example: a
// target 100 px ahead and 50 px above the hand height gives v = 50, which is over 26.8 but not
// over 100, so the sector is 1 and the frame is 2.
int32_t DiskThrowAngle(CEnemy* e, float tx, float ty)
{
    e->facing = tx >= e->position.x ? 0 : 1;
    const float d = std::fmax(e->facing == 0 ? tx - e->position.x : e->position.x - tx, 0.0f);
    const float hand = e->position.y - kHandUp;
    if (ty < hand) {
        const float v = hand - ty;
        return v <= d * kTan15 ? 0 : v <= d ? 1 : v <= d * kTan75 ? 2 : 3;
    }
    const float v = ty - hand;
    return v <= d * kTan15 ? 0 : v <= d ? 6 : v <= d * kTan75 ? 5 : 4;
}

// The eye is 62 px above the feet. The enemy aims 32 px above the hero's feet when he crouches, 64
// px otherwise. Facing right, the hero must lie from 32 px behind to 512 px ahead in x. Facing
// left, the same range is measured mirrored as `away`. A blocked ray in the first branch returns
// false at once.
bool DiskThrowSeesHero(CEnemy* e, CWorld* world, float& distance)
{
    const CHero& hero = world->hero;
    const CVector2 eye(e->position.x, e->position.y - 62.0f);
    const float up = hero.state == &CHero::CrouchState ? 32.0f : 64.0f;
    const CVector2 target(hero.body.position.x, hero.body.position.y - up);
    const CVector2 d = target - eye;
    if (d.x > -kSightBehind && d.x < kSightReach && e->facing == 0) {
        if (!Clear(eye, d))
            return false;
        Remember(e, hero.body);
        distance = d.x;
        return true;
    }
    const float away = e->position.x - hero.body.position.x;
    if (away <= -kSightBehind || away >= kSightReach)
        return false;
    if (e->facing == 1 && Clear(eye, d)) {
        Remember(e, hero.body);
        distance = away;
        return true;
    }
    return false;
}

// Two rays are cast 32 px ahead from 64 px above the feet. The shallow ray (10 down) finds walls
// and the steep ray (80 down) finds ground. stuckStep = 1 is what DiskThrowLook uses to end a
// look.
void DiskThrowPlanMove(CEnemy* e)
{
    e->brain.stuckStep = 1;
    const CVector2 eye(e->position.x, e->position.y - 64.0f);
    const float s = e->facing == 0 ? 1.0f : -1.0f;
    const bool wall = !Clear(eye, CVector2(32.0f * s, 10.0f));
    const bool ground = !Clear(eye, CVector2(32.0f * s, 80.0f));
    if (wall) {
        e->facing = e->facing == 0 ? 1 : 0;
    } else if (!ground) {
        // At a ledge it turns back, unless the hero was falling when it last saw him.
        if (e->brain.memory.velocity.y <= 0.0f)
            e->facing = e->facing == 0 ? 1 : 0;
        else
            e->brain.memory.velocity.y = 0.0f;
    }
}

void SetupProJ4Sprite(CActor* shot)
{
    LoadSheet(*shot, "ProJ4.png");
    shot->CreateAnimations(1);
    CutRow(shot->animations[0], {256, 32}, 1, 8, 0, 0, 32, 32, 16, 16);
    shot->animations[0].SetFrameRect(12.0f, 12.0f, 12.0f, 12.0f, 12.0f, 1);
}

// The disk leaves 20 px to the facing side, 90 px above the feet. It gets up to 9 px of vertical
// jitter and a speed of shotSpeed + 500 + 0..99; with shotSpeed 300 that is 800-899.
void ThrowDisk(CEnemy* e, float tx, float ty, uint32_t now)
{
    CActor* disk = new CActor();
    SetupProJ4Sprite(disk);
    const float side = e->facing == 0 ? 20.0f : -20.0f;
    const CVector2 start(e->position.x + side, e->position.y - 90.0f);
    disk->position = disk->previousPosition = start;
    const float r = static_cast<float>(rand() % 10);
    const float dy = rand() % 2 == 0 ? ty - (start.y - r) : ty - (start.y + r);
    const float speed = static_cast<float>(rand() % 100) + static_cast<float>(e->brain.shotSpeed) + 500.0f;
    disk->velocity = AimShot(tx - start.x, dy, speed);
    // A nonzero speed marks the disk for homing in DiskThrowAttack.
    disk->speed = 1.0f;
    LaunchShot(disk, now);
}

int32_t DiskThrowMove(CEnemy* e, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    if (!world)
        return 0;
    CEnemyBrain& b = e->brain;
    float distance = 0.0f;
    const bool seen = DiskThrowSeesHero(e, world, distance);
    if (!seen)
        Forget(e, now);
    if (seen) {
        const CVector2 hero = world->hero.body.position;
        StopIfGrounded(e);
        e->movementState = CEnemy::GroundState;
        AimAt(e, hero.x, hero.y - 64.0f);
        // A lastJumpTime that DiskThrowAttack has pushed into the future fails the first test, so
        // the enemy throws at once.
        if (!(b.lastJumpTime <= now && now <= b.lastJumpTime + kThrowEveryMs)) {
            b.lastJumpTime = now;
            ThrowDisk(e, hero.x, hero.y - 82.0f, now);
        }
        return 0;
    }
    // After a throw the enemy stands for 2 s. A lastJumpTime pushed up to 2 s ahead lengthens that
    // wait.
    if (!(b.lastJumpTime + kStandAfterThrowMs < now))
        return 0;
    e->currentAnimation = 0;
    e->movementState = CEnemy::WalkCycleState;
    DiskThrowPlanMove(e);
    // The look starts on kLookFrame, counting down (memory.speed 0), with the starting facing kept
    // in memory.facing.
    if (InFireWindow(e, now)) {
        b.lastStopTime = now;
        e->movementState = CEnemy::GroundState;
        e->currentAnimation = 1;
        e->currentFrame = kLookFrame;
        b.stuckStep = 0;
        b.memory.speed = 0.0f;
        b.memory.facing = e->facing;
        b.extraSlot = DiskThrowLook;
    } else if (e->facing == 0) {
        WalkerStepRight(e, now);
    } else {
        WalkerStepLeft(e, now);
    }
    return 0;
}

// The look steps every 200 ms. Frames count 5 → 0, then the enemy turns and counts back up to 5,
// which sets stuckStep. It repeats once more to turn back. At frame 5 with its first facing, it
// then walks again, about 21 steps (≈4.2 s) in all. Seeing the hero ends the look at once.
int32_t DiskThrowLook(CEnemy* e, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    if (!world)
        return 0;
    CEnemyBrain& b = e->brain;
    StopIfGrounded(e);
    if (!(b.lastStopTime + kLookStepMs < now))
        return 0;
    b.lastStopTime = now;
    float distance = 0.0f;
    if (DiskThrowSeesHero(e, world, distance) ||
        (e->facing == b.memory.facing && b.stuckStep == 1 && e->currentFrame == kLookFrame)) {
        BackToMove(e);
        return 0;
    }
    if (b.memory.speed == 0.0f) {
        if (e->currentFrame > 0)
            --e->currentFrame;
        if (e->currentFrame == 0) {
            b.memory.speed = 1.0f;
            e->facing = e->facing == 0 ? 1 : 0;
        }
    } else {
        if (e->currentFrame < kLookFrame)
            ++e->currentFrame;
        if (e->currentFrame == kLookFrame) {
            b.memory.speed = 0.0f;
            b.stuckStep = 1;
        }
    }
    return 0;
}

int32_t DiskThrowAttack(CEnemy* e, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    CRoom* room = world ? world->CurrentRoom() : nullptr;
    if (!room)
        return 0;
    CEnemyBrain& b = e->brain;
    const CArm& arm = world->hero.arm;
    const CVector2 hand = arm.position;
    if (arm.state != &CArm::IdleState) {
        // Disks home on the hand until the first one it has batted away.
        const float speed = static_cast<float>(b.shotSpeed) + 800.0f;
        // Each disk is re-aimed at 8 px above the hand, at shotSpeed + 800. A shot with zero speed
        // earlier in the list stops homing for every shot after it.
        for (CActor* p : room->projectiles) {
            if (p->speed == 0.0f)
                break;
            p->velocity = AimShot(hand.x - p->position.x, hand.y - 8.0f - p->position.y, speed);
        }
    }
    const CVector2 eye(e->position.x, e->position.y - 64.0f);
    const CVector2 d = hand - eye;
    const int32_t facingHand = hand.x <= e->position.x ? 1 : 0;
    const bool clear = Clear(eye, d);
    // The enemy must face the hand, with a clear line to it under 512 px. stunTime serves as this
    // throw clock, allowing at most one throw at a swinging hand every 500 ms.
    if (e->facing == facingHand && clear && d.Length() < kSightReach) {
        BackToMove(e);
        b.tally = 0;
        if (now - b.stunTime > kThrowEveryMs && arm.state == &CArm::SwingState) {
            ThrowDisk(e, hand.x, hand.y, now);
            b.stunTime = now;
        }
        if (Retracting(arm.state)) {
            StopIfGrounded(e);
            e->movementState = CEnemy::GroundState;
            AimAt(e, hand.x, hand.y);
            float distance = 0.0f;
            if (!DiskThrowSeesHero(e, world, distance))
                b.lastJumpTime = now + static_cast<uint32_t>(rand() % 2000);
        }
        return 0;
    }
    const float dx = hand.x - e->position.x, dy = hand.y - e->position.y;
    // The hand must be within 128 px either side and from 128 px above to 10 px below the feet.
    // The remembered x is then set 512 px past the hand, on the far side of it from the hand's
    // direction: to its left when the hand is right of the enemy.
    if (dx > -128.0f && dx < 128.0f && dy > -128.0f && dy < 10.0f && clear) {
        Remember(e, arm);
        b.memory.position.x = hand.x > e->position.x ? hand.x - 512.0f : hand.x + 512.0f;
    }
    return 0;
}
