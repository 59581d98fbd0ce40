// The explicit motion step shared by the hero and the enemies, the hero's control laws and
// the enemies' step.
#include "game/world/motion.h"

#include "game/actors/enemy.h"
#include "game/actors/hero.h"
#include "game/actors/sprite.h"
#include "game/input/input.h"
#include "game/world/collision.h"

namespace {

// Input actions the controls read.
constexpr int kRightAction = 0;
constexpr int kLeftAction = 1;
constexpr int kJumpAction = 4;

// Walking.
constexpr float kWalkAcceleration = 2000.0f;
constexpr float kWalkBraking = 1000.0f;
constexpr float kWalkStopSpeed = 100.0f; // below this the hero stops dead when braking
// Jumping and steering in the air.
constexpr float kJumpSpeed = -448.0f;
constexpr float kJumpCutAbove = -375.0f; // released while rising faster than this
constexpr float kJumpCutSpeed = -180.0f; // also the hop of a crouched fall
constexpr float kAirAcceleration = 768.0f;
constexpr float kAirSpeedShare = 0.75f;
// Walking off an edge.
constexpr float kEdgeSpeed = 128.0f;
constexpr float kEdgeAcceleration = 512.0f;
// Speakers are the one kind of enemy the room reader does not name.
constexpr int32_t kSpeakerKind = 7;
// Enemies: the fall of one that walked off an edge, the jump as a multiple of the speed, and
// the NoteBat's dive.
constexpr float kWalkOffFall = 128.0f;
constexpr float kJumpSpeedFactor = 3.0f;
constexpr float kDiveSpeedFactor = 3.5f;
constexpr float kDiveDrift = 32.0f;
// The crouching animation of the hero's body.
constexpr uint16_t kCrouchAnimation = 1;

struct CHeldActions {
    bool right, left, jump;
};

CHeldActions ReadActions()
{
    const CInput* input = CInput::Instance();
    if (!input)
        return {false, false, false};
    return {input->IsActionDown(kRightAction), input->IsActionDown(kLeftAction),
            input->IsActionDown(kJumpAction)};
}

void WalkControl(CActor& body, const CHeldActions& held)
{
    const bool right = held.right && !held.left;
    const bool left = held.left && !held.right;
    if (right) {
        if (body.velocity.x < body.speed) {
            body.acceleration.x = kWalkAcceleration;
        } else {
            body.velocity.x = body.speed;
            body.acceleration.x = 0.0f;
        }
    } else if (left) {
        if (body.velocity.x > -body.speed) {
            body.acceleration.x = -kWalkAcceleration;
        } else {
            body.velocity.x = -body.speed;
            body.acceleration.x = 0.0f;
        }
    } else if (body.velocity.x > kWalkStopSpeed) {
        body.acceleration.x = -kWalkBraking;
    } else if (body.velocity.x < -kWalkStopSpeed) {
        body.acceleration.x = kWalkBraking;
    } else {
        body.velocity.x = 0.0f;
        body.acceleration.x = 0.0f;
    }
}

// Pushes toward the held direction up to `limit`; left is applied last, so it wins when both
// are held.
void Steer(CActor& body, const CHeldActions& held, float acceleration, float limit)
{
    if (held.right)
        body.acceleration.x = body.velocity.x < limit ? acceleration : 0.0f;
    if (held.left)
        body.acceleration.x = body.velocity.x > -limit ? -acceleration : 0.0f;
    if (!held.right && !held.left)
        body.acceleration.x = 0.0f;
}

void JumpControl(CHero& hero, const CHeldActions& held)
{
    CActor& body = hero.body;
    const bool begins = hero.previousState == &CHero::WalkState;
    body.acceleration.x = 0.0f;
    if (begins)
        body.velocity.y = kJumpSpeed;
    else if (!held.jump && body.velocity.y < kJumpCutAbove)
        body.velocity.y = kJumpCutSpeed;
    Steer(body, held, kAirAcceleration, kAirSpeedShare * body.speed);
    if (body.platform && !begins)
        hero.state = &CHero::WalkState;
}

void FallControl(CHero& hero, const CHeldActions& held)
{
    CActor& body = hero.body;
    Steer(body, held, kAirAcceleration, kAirSpeedShare * body.speed);
    if (body.currentAnimation == kCrouchAnimation && held.jump)
        body.velocity.y = kJumpCutSpeed;
}

void FallFromWalkControl(CHero& hero, const CHeldActions& held)
{
    CActor& body = hero.body;
    body.acceleration.x = 0.0f;
    if (hero.previousState == &CHero::WalkState) {
        // The first frame off the edge: a fixed start, whatever the walking speed was.
        body.velocity.y = kEdgeSpeed;
        if (body.velocity.x > 0.0f)
            body.velocity.x = kEdgeSpeed;
        else if (body.velocity.x < 0.0f)
            body.velocity.x = -kEdgeSpeed;
    }
    Steer(body, held, kEdgeAcceleration, kEdgeSpeed);
    if (body.currentAnimation == kCrouchAnimation && held.jump)
        body.velocity.y = kJumpCutSpeed;
    if (body.platform)
        hero.state = &CHero::WalkState;
}

} // namespace

float StepSeconds(uint32_t now, uint32_t then)
{
    // From the difference of the two times, so that the step keeps its precision however
    // long the clock has run, and across its wrap.
    return static_cast<float>(static_cast<int32_t>(now - then)) * 0.001f;
}

void MotionStep(CActor* actor, uint32_t now)
{
    const float dt = StepSeconds(now, actor->time);
    actor->previousPosition = actor->position;
    actor->velocity.y += actor->acceleration.y * dt;
    actor->velocity.x += actor->acceleration.x * dt;
    actor->position.x += actor->velocity.x * dt;
    actor->position.y += actor->velocity.y * dt;
    actor->time = now;
}

HeroControl HeroControlOf(const CHero* hero)
{
    if (hero->state == &CHero::WalkState)
        return HeroControl::Walk;
    if (hero->state == &CHero::JumpState)
        return HeroControl::Jump;
    if (hero->state == &CHero::FallState)
        return HeroControl::Fall;
    if (hero->state == &CHero::FallFromWalkState)
        return HeroControl::FallFromWalk;
    if (hero->state == &CHero::CrouchState)
        return HeroControl::Crouch;
    return HeroControl::None;
}

void ApplyHeroControl(CHero* hero, HeroControl law)
{
    const CHeldActions held = ReadActions();
    switch (law) {
    case HeroControl::Walk:
        WalkControl(hero->body, held);
        break;
    case HeroControl::Jump:
        JumpControl(*hero, held);
        break;
    case HeroControl::Fall:
        FallControl(*hero, held);
        break;
    case HeroControl::FallFromWalk:
        FallFromWalkControl(*hero, held);
        break;
    case HeroControl::Crouch:
        hero->body.velocity.x = 0.0f;
        hero->body.acceleration.x = 0.0f;
        break;
    case HeroControl::None:
        break;
    }
}

void HeroApplyControls(CHero* hero, uint32_t now, bool frozen)
{
    if (!frozen)
        ApplyHeroControl(hero, HeroControlOf(hero));
    MotionStep(&hero->body, now);
}

void IntegrateMotion(CEnemy* enemy, uint32_t now, int32_t)
{
    if (enemy->kind == kSpeakerKind || enemy->kind == EnemyLava || enemy->kind == EnemySpike)
        return;
    // Walked off an edge: it starts its fall at once.
    if (enemy->movementState == CEnemy::LandState &&
        enemy->previousMovementState == CEnemy::WalkCycleState)
        enemy->velocity.y = kWalkOffFall;
    MotionStep(enemy, now);
}

void EnemyJump(CEnemy* enemy)
{
    if (enemy->acceleration.y != 0.0f)
        return;
    const float s = enemy->speed;
    if (enemy->kind == EnemyBigBug) {
        // A BigBug's jump carries it to the other surface; on the ceiling gravity points up.
        const bool ceiling = enemy->subKind == 1 || enemy->subKind == 2;
        enemy->velocity.y = ceiling ? s : -s;
        enemy->acceleration.y = ceiling ? -Gravity : Gravity;
    } else {
        enemy->velocity.y = -kJumpSpeedFactor * s;
        enemy->acceleration.y = Gravity;
    }
    enemy->movementState = CEnemy::TurnState;
}

namespace {

// The velocity a crawler takes on when it turns off a surface, by that surface.
bool CrawlerTurn(CEnemy* enemy, const int32_t (&next)[4])
{
    const int32_t d = enemy->subKind;
    if (d < 0 || d > 3)
        return false;
    const float s = enemy->speed;
    const CVector2 velocities[4] = {CVector2(0.0f, -s), CVector2(s, 0.0f), CVector2(0.0f, s),
                                    CVector2(-s, 0.0f)};
    enemy->velocity = velocities[d];
    enemy->subKind = next[d];
    return true;
}

// Heads for (x, y) at the enemy's speed; the surface field tells whether it climbs.
void HeadFor(CEnemy* enemy, float x, float y, int32_t climbing, int32_t falling)
{
    CVector2 v = CVector2(x, y) - enemy->position;
    v.Normalize();
    enemy->velocity = v * enemy->speed;
    enemy->subKind = enemy->velocity.y < 0.0f ? climbing : falling;
}

} // namespace

void CrawlerTurnClockwise(CEnemy* enemy)
{
    static const int32_t next[4] = {1, 2, 3, 0};
    CrawlerTurn(enemy, next);
}

void CrawlerTurnCounterClockwise(CEnemy* enemy)
{
    static const int32_t next[4] = {3, 0, 1, 2};
    CrawlerTurn(enemy, next);
}

void HeadForPathPointA(CEnemy* enemy)
{
    HeadFor(enemy, static_cast<float>(enemy->brain.patrolMaxX),
            static_cast<float>(enemy->brain.patrolRightY), 0, 1);
}

void HeadForPathPointB(CEnemy* enemy)
{
    HeadFor(enemy, static_cast<float>(enemy->brain.patrolMinX),
            static_cast<float>(enemy->brain.patrolLeftY), 2, 3);
}

void NoteBatStartDive(CEnemy* enemy, bool leftward)
{
    enemy->velocity.y = kDiveSpeedFactor * enemy->speed;
    enemy->movementState = CEnemy::FrameBySpeedState;
    enemy->velocity.x = leftward ? -kDiveDrift : kDiveDrift;
    enemy->subKind = leftward ? 3 : 1;
}

void StopIfGrounded(CActor* actor)
{
    if (actor->acceleration.x == 0.0f && actor->acceleration.y == 0.0f)
        actor->velocity = CVector2(0.0f, 0.0f);
}
