// NoteBat: flies the sloped line between its two points back and forth, beating its wings,
// and dives at random, climbing back to the line afterwards.
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemies/setup_common.h"

#include "game/actors/enemy.h"
#include "game/world/motion.h"

using namespace enemy_setup;

namespace {

constexpr Numbers kNumbers = {0, 1, 100, 750, 250, 5, 0, {5, 1, 4000}, {5, 1, 1500},
                              {5, 1, 4000}, 500};
constexpr float kBrake = 512.0f;
constexpr float kClimb = -512.0f;

// The height of its line at x; the end heights at and beyond the ends.
float PathY(const CEnemy& e)
{
    const CEnemyBrain& b = e.brain;
    const float x = e.position.x;
    if (x <= static_cast<float>(b.patrolMinX))
        return static_cast<float>(b.patrolLeftY);
    if (x >= static_cast<float>(b.patrolMaxX))
        return static_cast<float>(b.patrolRightY);
    return static_cast<float>(b.patrolLeftY) +
           static_cast<float>(b.patrolRightY - b.patrolLeftY) /
               static_cast<float>(b.patrolMaxX - b.patrolMinX) *
               (x - static_cast<float>(b.patrolMinX));
}

// One leg of the patrol: towards the right end (sign +1) or the left end (-1).
struct Leg {
    float sign;
    EnemyState self, other;
    bool leftward;
    void (*aim)(CEnemy*);
    void (*aimOther)(CEnemy*);
};

int32_t Patrol(CEnemy* e, uint32_t now, const Leg& leg)
{
    CEnemyBrain& b = e->brain;
    if (e->velocity.x * leg.sign < 0.0f) {
        // Still flying the other way: it brakes and turns.
        e->acceleration = CVector2(kBrake * leg.sign, 0.0f);
        return 0;
    }
    e->acceleration.x = 0.0f;
    if (InFireWindow(e, now)) {
        NoteBatStartDive(e, leg.leftward);
        b.thinkSlot = NoteBatClimb;
        return 0;
    }
    b.previousThinkSlot = leg.self;
    if (b.stuckStep != 0)
        return 0;
    e->acceleration.y = 0.0f;
    const bool onLeg = leg.sign > 0.0f
                           ? e->velocity.x != 0.0f && e->position.x <= static_cast<float>(b.patrolMaxX)
                           : e->position.x >= static_cast<float>(b.patrolMinX);
    if (onLeg) {
        b.stuckStep = 0;
        leg.aim(e);
        return 0;
    }
    if (e->velocity.x == 0.0f)
        leg.aimOther(e);
    b.thinkSlot = leg.other;
    return 0;
}

const Leg kRightLeg = {1.0f, NoteBatThink, NoteBatPatrolLeft, false, HeadForPathPointA,
                       HeadForPathPointB};
const Leg kLeftLeg = {-1.0f, NoteBatPatrolLeft, NoteBatThink, true, HeadForPathPointB,
                      HeadForPathPointA};

} // namespace

bool CEnemy::SetupNoteBat(int32_t variant, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    kind = EnemyNoteBat;
    Place(*this, static_cast<float>(x0), static_cast<float>(y0));
    LoadSheet(*this, "NoteBatSprite.png");
    CreateAnimations(1);
    CutRow(animations[0], {1024, 128}, 8, 5, 0, 0, 128, 128, 64, 64);
    Box(animations[0], 19.0f, 19.0f, 12.0f, 12.0f);
    WalkerRange(brain, x0, y0, x1, y1);
    // It flies the line between its two points: each end keeps its own height.
    brain.patrolRightY = x1 > x0 ? y1 : y0;
    brain.patrolLeftY = x1 > x0 ? y0 : y1;
    Draw(*this, kNumbers);
    brain.SetBehaviour(this, variant);
    return true;
}

int32_t NoteBatThink(CEnemy* e, uint32_t now, int32_t)
{
    return Patrol(e, now, kRightLeg);
}

int32_t NoteBatPatrolLeft(CEnemy* e, uint32_t now, int32_t)
{
    return Patrol(e, now, kLeftLeg);
}

int32_t NoteBatClimb(CEnemy* e, uint32_t, int32_t)
{
    CEnemyBrain& b = e->brain;
    e->acceleration.y = kClimb;
    if (PathY(*e) >= e->position.y) {
        e->movementState = CEnemy::HopState;
        const bool atEnd = e->position.x <= static_cast<float>(b.patrolMinX) ||
                           e->position.x >= static_cast<float>(b.patrolMaxX);
        b.thinkSlot = atEnd || e->subKind == 1 ? NoteBatThink : NoteBatPatrolLeft;
        return 0;
    }
    const uint16_t last = e->animations && e->animations[0].frameCount > 0
                              ? static_cast<uint16_t>(e->animations[0].frameCount - 1)
                              : 0;
    if (e->velocity.y == 0.0f && e->currentFrame == last)
        NoteBatStartDive(e, e->subKind == 1);
    return 0;
}
