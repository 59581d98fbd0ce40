// Motion of the adventure's actors: one explicit time step, the hero's controls and the
// enemies' step.
#pragma once

#include <cstdint>

class CActor;
class CEnemy;
class CHero;

// Seconds from `then` to `now` (game milliseconds); negative when `then` is later.
float StepSeconds(uint32_t now, uint32_t then);

// One step from the actor's time to `now`: velocity grows by acceleration, position by the
// new velocity; the previous position is kept and `now` becomes the actor's time.
void MotionStep(CActor* actor, uint32_t now);

// The control laws of the hero's states.
enum class HeroControl { None, Walk, Jump, Fall, FallFromWalk, Crouch };
// The law of the hero's current state; None for a state that reads no input.
HeroControl HeroControlOf(const CHero* hero);
// Applies one law with the input actions held now (right 0, left 1, jump 4): the hero's
// acceleration and velocity, and for the jump and the fall from an edge, the walking state
// once he stands on a block. Nothing moves.
void ApplyHeroControl(CHero* hero, HeroControl law);

// Unless frozen, turns the held input actions into the hero's acceleration and velocity as
// his state allows; then the step. A frozen hero keeps moving as he was.
void HeroApplyControls(CHero* hero, uint32_t now, bool frozen);

// The step of an enemy. Speakers, lava and spikes never move. `unused` is always 0.
void IntegrateMotion(CEnemy* enemy, uint32_t now, int32_t unused);

// Stops the actor (velocity 0) when both components of its acceleration are exactly 0.
void StopIfGrounded(CActor* actor);

// Enemy movement operations (speed is the enemy's speed).
// Starts a jump of an enemy that stands (vertical acceleration exactly 0): a BigBug towards
// the other surface at its speed, every other kind upwards at three times it; the movement
// state becomes the jump's rise.
void EnemyJump(CEnemy* enemy);
// A crawler turns onto the next surface, clockwise or not, with the velocity its old surface
// gives; surfaces outside 0..3 change nothing.
void CrawlerTurnClockwise(CEnemy* enemy);
void CrawlerTurnCounterClockwise(CEnemy* enemy);
// Velocity towards the right end (patrolMaxX, patrolRightY) or the left end (patrolMinX,
// patrolLeftY) of the enemy's line; the surface field records whether it rises or sinks.
void HeadForPathPointA(CEnemy* enemy);
void HeadForPathPointB(CEnemy* enemy);
// Starts a NoteBat's dive: down at 3.5 times its speed, drifting to the side of the dive.
void NoteBatStartDive(CEnemy* enemy, bool leftward);
