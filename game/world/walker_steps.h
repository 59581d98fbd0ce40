// Two pieces of movement logic between the collision routines and the actors: the enemy
// shots against the hero and his hand, and the single walking steps of the ground walkers.
#pragma once

#include <cstdint>
#include <vector>

class CActor;
class CEnemy;
class CHero;

// Tests each shot of the list once against the hero: the hand knocks away a shot whose path
// meets it this frame (reflected, its speed field 0 as the mark of a deflected shot); a shot
// that reaches his body (narrowed by 20 pixels on either side and 10 at the top) is deleted
// and taken from the list. True when one reached him. `now` is not read.
bool HeroVsProjectiles(std::vector<CActor*>& shots, CHero* hero, uint32_t now = 0);

// One walking step: the walking velocity to the left or the right (a BigBug in the air gets a
// third of it); a Bit presses against its surface, clings to it and turns round its corners.
// Returns the velocity along the way the enemy had before, or -1.0 when a Bit cannot step.
float WalkerStepLeft(CEnemy* enemy, uint32_t now);
float WalkerStepRight(CEnemy* enemy, uint32_t now);
