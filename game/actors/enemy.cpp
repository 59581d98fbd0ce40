// CEnemy and CEnemyBrain: construction, the behaviour table, the movement states and the
// hit. The kinds' set-ups and behaviours are in game/actors/enemies/.
#include "game/actors/enemy.h"

#include "game/actors/arm.h"
#include "game/actors/bosses/bosses.h"
#include "game/actors/death_effect.h"
#include "game/actors/enemies/behaviours.h"
#include "game/app/control_loop.h"
#include "game/sound/sound_system.h"
#include "game/world/actor_collision.h"
#include "game/world/collision.h"
#include "game/world/world.h"

#include <cstdlib>

namespace {

// Sound effects of a hit.
constexpr int32_t kSfxDeath = 2;
constexpr int32_t kSfxBlocked = 5;
// A Bit1 is hurt only by a hand more than this far behind it.
constexpr float kBit1FrontReach = 5.0f;
// The NoteBat's wing beat lifts and lowers it this much per frame.
constexpr float kHopBob = 3.0f;

// What the behaviour table leaves as it was.
constexpr int32_t kKeep = -1;
// A speed drawn afresh for every enemy of the kind.
constexpr int32_t kByteSpeed = -2;

// One row of the behaviour table. A slot whose variant mask is not 0 is written only for
// the variants of the mask (bit n for variant n).
struct BehaviourRow {
    int32_t kind;
    int32_t idleTime; // ms, or kKeep
    int32_t shotSpeed;
    int32_t speed;    // pixels per second, kKeep or kByteSpeed
    EnemyState movement;
    EnemyState think;
    uint32_t thinkVariants;
    EnemyState attack;
    EnemyState extra;
    uint32_t extraVariants;
};

// Bits 1 and 2 stand for variants 1 and 2: the Byte's think mask kVariant1 | kVariant2 is 6, so
// variants 1 and 2 get WalkerIdle, and only variant 2 gets ByteFireProJ1 as its extra slot.
constexpr uint32_t kVariant1 = 1u << 1;
constexpr uint32_t kVariant2 = 1u << 2;

// The colonel's bob force, kept in his brain actor.
constexpr float kColonelBob = 380.0f;

// Each kind has one row here. SetBehaviour stops at the row of the enemy's kind; a kind with no
// row keeps its slots and numbers.
const BehaviourRow kBehaviours[] = {
    {EnemyBit, 2000, 256, 75, CEnemy::WalkCycleState, WalkerIdle, kVariant1, DoNothingState,
     DoNothingState, 0},
    {EnemyBit1, 5000, 256, 75, CEnemy::WalkCycleState, WalkerIdle, kVariant1, DoNothingState,
     DoNothingState, 0},
    {EnemyByte, 3000, 256, kByteSpeed, CEnemy::WalkCycleState, WalkerIdle, kVariant1 | kVariant2,
     DoNothingState, ByteFireProJ1, kVariant2},
    {EnemyReadMe, 2000, 256, 200, CEnemy::WalkCycleState, WalkerIdle, kVariant1, DoNothingState,
     DoNothingState, 0},
    {EnemyFile, 2000, 256, 200, DoNothingState, DoNothingState, 0, DoNothingState, FileSpawnBits,
     0},
    {EnemyNoteBat, 0, 256, 150, CEnemy::HopState, NoteBatThink, 0, DoNothingState, DoNothingState,
     0},
    {EnemySoundBoss, kKeep, 256, 448, DoNothingState, SoundBossThink, 0, SoundBossAttack,
     DoNothingState, 0},
    {EnemySpeaker, 0, 256, 240, DoNothingState, SpeakerThink, 0, DoNothingState, DoNothingState,
     0},
    {EnemyBigBug, 3000, 256, 400, CEnemy::WalkCycleState, WalkerIdle, 0, DoNothingState,
     GridBugFlip, 0},
    {EnemyVideoBoss, 3000, 256, 400, DoNothingState, VideoBossThink, 0, VideoBossFlicker,
     DoNothingState, 0},
    {EnemyElectronGun, 3000, 256, 400, DoNothingState, ElectronGunThink, 0, DoNothingState,
     ElectronGunReset, 0},
    {EnemyDiskThrow, 3000, 256, 250, CEnemy::WalkCycleState, DoNothingState, 0, DiskThrowAttack,
     DiskThrowMove, 0},
    {EnemyLava, 0, 256, 240, DoNothingState, LavaThink, 0, DoNothingState, DoNothingState, 0},
    {EnemySpike, kKeep, kKeep, kKeep, DoNothingState, DoNothingState, 0, DoNothingState,
     DoNothingState, 0},
    {EnemyColonel, kKeep, kKeep, kKeep, DoNothingState, ColonelThink, 0, ColonelAttack,
     ColonelShoot, 0},
};

// A mask of 0 takes every variant; otherwise only variants 0 to 31 whose bit is set, so mask 6
// takes variant 2 and rejects variant 0.
bool ForVariant(uint32_t mask, int32_t variant)
{
    return mask == 0 || (variant >= 0 && variant < 32 && (mask & (1u << variant)) != 0);
}

// The unit vector of a crawler's forward direction on its surface.
CVector2 Forward(int32_t subKind)
{
    // subKind 1 gives +y, 2 gives -x, 3 gives -y, and 0 or any other value gives +x.
    switch (subKind) {
    case 1: return CVector2(0.0f, 1.0f);
    case 2: return CVector2(-1.0f, 0.0f);
    case 3: return CVector2(0.0f, -1.0f);
    default: return CVector2(1.0f, 0.0f);
    }
}

const CAnimation* CurrentAnimation(const CSprite& s)
{
    // Null when there are no animations or the index is out of range; the movement states then do
    // nothing.
    return s.animations && s.currentAnimation < s.animationCount
               ? &s.animations[s.currentAnimation]
               : nullptr;
}

} // namespace

// Every slot starts as DoNothingState and every number as 0, so an enemy does nothing until
// SetBehaviour fills its slots.
CEnemyBrain::CEnemyBrain()
    : memory(), idleTime(0), shotSpeed(0), stuckStep(0), bossFlag(0), bossTurnDone(0),
      jumpNumber(0), stopNumber(0), fireWindowLow(0), fireWindowHigh(0), readMeNumber(0),
      lastJumpTime(0), lastStopTime(0), lastShotTime(0), stunTime(0), decideTime(0),
      fireDrawTime(0), jumpInterval(0), stopInterval(0), shotInterval(0), decideInterval(0),
      fireDrawInterval(0), tally(0), fireCount(0), bossCounter(0), fireCountNeeded(0),
      patrolMinX(0), patrolMaxX(0), patrolRightY(0), patrolLeftY(0), thinkSlot(DoNothingState),
      previousThinkSlot(DoNothingState), attackSlot(DoNothingState),
      previousAttackSlot(DoNothingState), extraSlot(DoNothingState),
      previousExtraSlot(DoNothingState)
{
}

void CEnemyBrain::SetBehaviour(CEnemy* enemy, int32_t variant)
{
    // Horizontal velocity is cleared even when no row matches the kind. The attack slot has no
    // mask, so it is written for every variant.
    enemy->velocity.x = 0.0f;
    for (const BehaviourRow& row : kBehaviours) {
        if (row.kind != enemy->kind)
            continue;
        if (row.idleTime != kKeep)
            idleTime = static_cast<uint32_t>(row.idleTime);
        if (row.shotSpeed != kKeep)
            shotSpeed = static_cast<uint32_t>(row.shotSpeed);
        if (row.speed == kByteSpeed)
            enemy->speed = static_cast<float>(100 + rand() % 50);
        else if (row.speed != kKeep)
            enemy->speed = static_cast<float>(row.speed);
        enemy->movementState = row.movement;
        if (ForVariant(row.thinkVariants, variant))
            thinkSlot = row.think;
        attackSlot = row.attack;
        if (ForVariant(row.extraVariants, variant))
            extraSlot = row.extra;
        // These follow the table: a Bit1 starts with subKind 0, a ReadMe of variant 4 thinks with
        // ReadMeThink, and a colonel keeps his bob force of 380 in memory.acceleration.y.
        if (enemy->kind == EnemyBit1)
            enemy->subKind = 0;
        if (enemy->kind == EnemyReadMe && variant == 4)
            thinkSlot = ReadMeThink;
        if (enemy->kind == EnemyColonel)
            memory.acceleration.y = kColonelBob;
        return;
    }
}

// Contact damage is 1 and the movement state is the walk cycle until a set-up or SetBehaviour
// changes them.
CEnemy::CEnemy()
    : brain(), subKind(0), kind(0), hitPoints(0), contactDamage(1),
      movementState(CEnemy::WalkCycleState), previousMovementState(DoNothingState)
{
    acceleration = CVector2(0.0f, 0.0f);
    speed = 0.0f;
}

CEnemy::~CEnemy() = default;

// Steps the frame once the enemy has moved more than frameDelay pixels along its forward direction
// since the last step. It steps forward when moving the way it faces and back otherwise, wrapping
// at both ends. With frameDelay 8 and subKind 0, moving 9 px right while facing right advances one
// frame; facing left, it steps one back.
int32_t CEnemy::WalkCycleState(CEnemy* e, uint32_t, int32_t)
{
    e->previousMovementState = e->movementState;
    const CAnimation* a = CurrentAnimation(*e);
    if (!a || a->frameCount == 0)
        return 0;
    const float step = static_cast<float>(a->frameDelay);
    const CVector2 moved = e->position - CVector2(e->lastStepX, e->lastStepY);
    const float along = CVector2::Dot(moved, Forward(e->subKind));
    int32_t turn = 0;
    if (along > step)
        turn = e->facing == 0 ? 1 : -1;
    else if (-along > step)
        turn = e->facing == 0 ? -1 : 1;
    if (turn == 0)
        return 0;
    if (turn > 0)
        e->currentFrame = e->currentFrame + 1 >= a->frameCount ? 0 : e->currentFrame + 1;
    else
        e->currentFrame = e->currentFrame == 0 ? a->frameCount - 1 : e->currentFrame - 1;
    // The step point moves only on a frame change, so slow travel adds up across calls until it
    // passes frameDelay.
    e->lastStepX = e->position.x;
    e->lastStepY = e->position.y;
    return 0;
}

int32_t CEnemy::HopState(CEnemy* e, uint32_t, int32_t)
{
    e->previousMovementState = e->movementState;
    const CAnimation* a = CurrentAnimation(*e);
    if (!a || a->frameCount == 0)
        return 0;
    const float step = static_cast<float>(a->frameDelay);
    // The bob from the frames is taken off so that it does not count as travel: each frame sits 3
    // px further down than the one before, with frame 2 at the unbobbed height, so frame 4 at y
    // 106 gives 100.
    const float unbobbedY = e->position.y - kHopBob * e->currentFrame + 2.0f * kHopBob;
    const float dx = e->position.x - e->lastStepX;
    const float dy = unbobbedY - e->lastStepY;
    const int32_t s = e->subKind;
    // Only travel in the directions its subKind allows counts: 0 right or up, 1 right or down, 2
    // left or up, 3 left or down; while horizontal acceleration is nonzero, every call is due.
    const bool due = ((s == 0 || s == 1) && dx > step) || ((s == 2 || s == 3) && -dx > step) ||
                     ((s == 1 || s == 3) && dy > step) || ((s == 0 || s == 2) && -dy > step) ||
                     e->acceleration.x != 0.0f;
    if (!due)
        return 0;
    e->lastStepX = e->position.x;
    e->lastStepY = unbobbedY;
    // The facing flag is the direction of the ping-pong here.
    if (e->facing == 0) {
        // Frames run up to the last and back to 0, moving the bat 3 px down per step up and 3 px
        // up per step down; at the last frame it only turns, and from 0 it goes straight to frame
        // 1.
        if (e->currentFrame + 1 >= a->frameCount) {
            e->facing = 1;
        } else {
            ++e->currentFrame;
            e->position.y += kHopBob;
        }
    } else if (e->currentFrame == 0) {
        e->currentFrame = 1 < a->frameCount ? 1 : 0;
        e->position.y += kHopBob;
        e->facing = 0;
    } else {
        --e->currentFrame;
        e->position.y -= kHopBob;
    }
    // With its own time, so that the motion step after this still moves it by the whole frame.
    CollideWithTiles(e, e->time, true, true);
    CollideWithBlocks(e, e->time, false, true);
    return 0;
}

int32_t CEnemy::LandState(CEnemy* e, uint32_t, int32_t)
{
    e->previousMovementState = e->movementState;
    // Zero vertical acceleration counts as standing: the enemy returns to the walk cycle at frame
    // 0.
    if (e->acceleration.y == 0.0f) {
        e->currentFrame = 0;
        e->movementState = CEnemy::WalkCycleState;
    }
    return 0;
}

int32_t CEnemy::FrameBySpeedState(CEnemy* e, uint32_t, int32_t)
{
    e->previousMovementState = e->movementState;
    const CAnimation* a = CurrentAnimation(*e);
    if (!a || a->frameCount == 0)
        return 0;
    // One frame per call: falling steps towards frame 0, rising steps towards the last frame, and
    // each end holds.
    if (e->velocity.y > 0.0f && e->currentFrame > 0)
        --e->currentFrame;
    else if (e->velocity.y < 0.0f && e->currentFrame + 1 < a->frameCount)
        ++e->currentFrame;
    return 0;
}

int32_t CEnemy::GroundState(CEnemy* e, uint32_t, int32_t)
{
    e->previousMovementState = e->movementState;
    // It leaves for LandState as soon as vertical acceleration is nonzero, and LandState waits for
    // it to be 0 again.
    if (e->acceleration.y != 0.0f)
        e->movementState = CEnemy::LandState;
    return 0;
}

int32_t CEnemy::TurnState(CEnemy* e, uint32_t, int32_t)
{
    e->previousMovementState = e->movementState;
    // Only subKinds 0 and 2 leave this state: 0 once vy is not negative, 2 once it is not
    // positive; other subKinds stay.
    if ((e->subKind == 0 && e->velocity.y >= 0.0f) || (e->subKind == 2 && e->velocity.y <= 0.0f))
        e->movementState = CEnemy::LandState;
    return 0;
}

void CEnemy::TakeHit(int32_t index, CWorld* world, uint32_t now)
{
    // A Bit1 is hurt only from behind: facing right (0) at x 100, an arm at x 90 gives d -10,
    // below -5, and hurts; an arm at 97 plays the blocked sound and costs nothing.
    if (kind == EnemyBit1) {
        const float d = world->hero.arm.position.x - position.x;
        const bool behind = facing == 0 ? d < -kBit1FrontReach : d > kBit1FrontReach;
        if (!behind) {
            CSoundSystem::Instance()->PlaySfx(kSfxBlocked);
            return;
        }
        --hitPoints;
    } else {
        --hitPoints;
        if (kind == EnemyBigBug) {
            // The first hit costs a point and stuns the bug. A hit while stunned gives the point
            // back, flips the bug again and backdates lastStopTime by idleTime, so WalkerIdle's
            // wait is over at any later call.
            if (brain.extraSlot != GridBugFlip) {
                // A hit on a stunned bug rights it and costs nothing.
                brain.extraSlot = GridBugFlip;
                ++hitPoints;
                brain.lastStopTime = now - brain.idleTime;
            } else {
                brain.extraSlot = GridBugStunned;
            }
        }
    }
    // Death needs hit points below 0, so the File's 3 hit points give way on the fourth hit; a
    // ReadMe gets no death effect here.
    if (hitPoints < 0 && kind != EnemyReadMe) {
        world->deathEffects.push_back(CDeathEffect::New(index, now));
        CSoundSystem::Instance()->PlaySfx(kSfxDeath);
    }
}
