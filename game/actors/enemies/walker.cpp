// The ground walker shared by the Bit, Bit1, Byte, BigBug and GridBug: it idles, chooses a
// direction, walks to the ends of its range, stops and jumps at random, hops over walls and
// lets the Bit crawl round corners. And the fire trigger of the shooters and divers.
#include "game/actors/enemies/behaviours.h"

#include "game/actors/enemy.h"
#include "game/world/motion.h"
#include "game/world/walker_steps.h"
#include "game/world/world.h"
#include "platform/win32/win32.h"

#include <cstdlib>

namespace {

// Only the first idle walker to reach the middle of its idle looks about, until some idle
// ends.
bool idleTurnDone = false;

// Bit1: the heights relative to it within which it turns to face the hero.
constexpr float kBit1BandBelow = 128.0f;
constexpr float kBit1BandAboveRight = -128.0f;
constexpr float kBit1BandAboveLeft = -50.0f;
constexpr uint32_t kLookWindowMs = 100;

const CVector2* HeroPosition()
{
    CWorld* world = GameWorld();
    return world ? &world->hero.body.position : nullptr;
}

void StopAndIdle(CEnemy* e)
{
    StopIfGrounded(e);
    e->brain.thinkSlot = WalkerIdle;
}

// What the walker does after a decision draw while it walks freely.
void ActOnDecision(CEnemy* e, int32_t d)
{
    if (d == 2 || d == 3)
        StopAndIdle(e);
    if (d == 1 || d == 3)
        EnemyJump(e);
}

// The side a walk state walks to, and what it mirrors.
struct Side {
    float (*step)(CEnemy*, uint32_t);
    float (*backStep)(CEnemy*, uint32_t);
    EnemyState self;
    EnemyState other;
    int32_t facing;
    float bit1BandAbove;
    void (*crawlerTurn)(CEnemy*);
    bool (*atEnd)(const CEnemy&);
};

bool AtRightEnd(const CEnemy& e)
{
    return static_cast<float>(e.brain.patrolMaxX) <= e.position.x;
}
bool AtLeftEnd(const CEnemy& e)
{
    return e.position.x <= static_cast<float>(e.brain.patrolMinX);
}

int32_t Walk(CEnemy* e, uint32_t now, const Side& side)
{
    CEnemyBrain& b = e->brain;
    if (e->acceleration.y == 0.0f && e->kind == EnemyBit && b.stuckStep == 0) {
        b.stuckStep = 1;
        e->subKind = 0;
    }
    const float v = side.step(e, now);
    if (v == -1.0f)
        return 0;
    e->facing = side.facing;
    if (e->kind == EnemyBit1) {
        if (const CVector2* hero = HeroPosition()) {
            const float dy = hero->y - e->position.y;
            if (dy > side.bit1BandAbove && dy < kBit1BandBelow)
                e->facing = hero->x < e->position.x ? 1 : 0;
        }
    }
    if (v == 0.0f && b.previousThinkSlot == side.self) {
        // Blocked: it was walking and stood still last frame.
        if (e->kind == EnemyBit) {
            b.stuckStep = 1;
            side.crawlerTurn(e);
            b.previousThinkSlot = WalkerIdle;
            return 0;
        }
        if (b.jumpNumber <= 0) {
            // A walker that never jumps keeps pressing against the wall.
        } else if (b.stuckStep == 0) {
            if (e->acceleration.y == 0.0f) {
                EnemyJump(e);
                b.stuckStep = 1;
            }
        } else if (b.stuckStep == 1) {
            if (e->velocity.y == 0.0f)
                b.stuckStep = 2;
        } else if (b.stuckStep == 2) {
            const int32_t d = WalkerDecide(e, now);
            if (d == 0) {
                b.thinkSlot = side.other;
                side.backStep(e, now);
            } else {
                ActOnDecision(e, d);
            }
        }
    } else {
        if (e->kind != EnemyBit)
            b.stuckStep = 0;
        if (e->kind != EnemyBit && side.atEnd(*e)) {
            if (rand() % 4 == 3) {
                b.lastStopTime = now;
                b.thinkSlot = WalkerIdle;
            } else {
                b.thinkSlot = side.other;
            }
        } else {
            ActOnDecision(e, WalkerDecide(e, now));
        }
    }
    b.previousThinkSlot = side.self;
    return 0;
}

const Side kRight = {WalkerStepRight, WalkerStepLeft, WalkerRight, WalkerLeft, 0,
                     kBit1BandAboveRight, CrawlerTurnCounterClockwise, AtRightEnd};
const Side kLeft = {WalkerStepLeft, WalkerStepRight, WalkerLeft, WalkerRight, 1,
                    kBit1BandAboveLeft, CrawlerTurnClockwise, AtLeftEnd};

} // namespace

void ResetIdleTurn()
{
    idleTurnDone = false;
}

int32_t WalkerDecide(CEnemy* e, uint32_t now)
{
    CEnemyBrain& b = e->brain;
    int32_t r = -2;
    if (b.decideTime + b.decideInterval < now) {
        r = rand() % 100;
        b.decideTime = now;
    }
    bool jump = false;
    if (r == b.jumpNumber && now > b.jumpInterval + b.lastJumpTime) {
        b.tally = 0;
        srand(GetTickCount() + static_cast<uint32_t>(b.jumpNumber));
        b.previousThinkSlot = b.thinkSlot;
        b.lastJumpTime = now;
        jump = true;
    }
    if (r == b.stopNumber && now > b.stopInterval + b.lastStopTime) {
        b.lastStopTime = now;
        b.stopNumber = rand() % 50 + rand() % 50;
        return jump ? 3 : 2;
    }
    return jump ? 1 : 0;
}

int32_t WalkerRight(CEnemy* e, uint32_t now, int32_t)
{
    return Walk(e, now, kRight);
}

int32_t WalkerLeft(CEnemy* e, uint32_t now, int32_t)
{
    return Walk(e, now, kLeft);
}

int32_t WalkerIdle(CEnemy* e, uint32_t now, int32_t)
{
    CEnemyBrain& b = e->brain;
    if (e->kind == EnemyBit && b.stuckStep != 0)
        e->acceleration.y = 0.0f;
    if (b.idleTime + b.lastStopTime < now) {
        idleTurnDone = false;
        const int32_t d = WalkerDecide(e, now);
        e->facing = rand() % 2 != 0 ? 0 : 1;
        if (d == 0)
            b.thinkSlot = e->facing == 0 ? WalkerRight : WalkerLeft;
        else if (d == 1 || d == 3)
            EnemyJump(e);
    } else {
        e->currentAnimation = 0;
        e->currentFrame = 0;
        StopIfGrounded(e);
        const uint32_t half = b.idleTime / 2 + b.lastStopTime;
        if (half < now && now < half + kLookWindowMs && !idleTurnDone) {
            e->facing = e->facing == 0 ? 1 : 0;
            idleTurnDone = true;
        }
    }
    b.previousThinkSlot = WalkerIdle;
    return 0;
}

bool InFireWindow(CEnemy* e, uint32_t now)
{
    CEnemyBrain& b = e->brain;
    int32_t r = -2;
    if (b.fireDrawTime + b.fireDrawInterval < now) {
        r = rand() % 1000;
        b.fireDrawTime = now;
    }
    if (now > b.shotInterval + b.lastShotTime && b.fireWindowLow <= r && r <= b.fireWindowHigh) {
        if (b.fireCount > b.fireCountNeeded) {
            b.lastShotTime = now;
            b.fireCount = 0;
            return true;
        }
        ++b.fireCount;
    }
    return false;
}
