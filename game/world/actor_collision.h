// Collision of actors with moving blocks, doors and each other: the swept-box tests with
// their push-out, riding and standing on blocks, passing through open doors, and the contact
// rules between the hero, his arm and the enemies.
#pragma once

#include <cstdint>

class CActor;
class CEnemy;
class CRoom;
class CWorld;

// The tag of the hero's body; only he collides with the final boss's arm.
constexpr float HeroBodyTag = 50.0f;

// Tests a's motion since its previous position against b's boxes and returns the side bits
// of a against b (SideLeft..SideBottom, SideStanding when a rests on b). With push the two
// are set apart: b is moved when moveB is set, a otherwise; a's velocity stops on the axis
// it was blocked on. A corner reached only diagonally counts on both axes.
int32_t CollideWithBlock(CActor* a, CActor* b, bool push, bool moveB);

// Tests the actor against every block of the current room. Without push: true as soon as
// one block touches it, and nothing changes. With push: the actor is moved out of the
// blocks, carried by the block it rides and, unless noStand, takes the first block it
// stands on as its platform; one it no longer stands on is left with its velocity passed
// on. True when it stands on a block. Only the hero's body collides with the final boss's
// arm. The room form works on the given room (its layer 2 for the riding's tile tests).
bool CollideWithBlocks(CActor* actor, uint32_t now, bool noStand, bool push);
bool CollideWithBlocks(CRoom* room, CActor* actor, uint32_t now, bool noStand, bool push);

// Tests the actor against the doors of the current room. Wall doors are 1-pixel strips,
// hatches 7-pixel strips; a closed door (or any door when solid) stops the actor. Returns
// the index of the open door the actor ran into (never with solid); otherwise 0 when solid
// and a door blocked it, -1 when none did. Standing on an open hatch ends the scan with -1
// so that the actor drops through. `now` and `unused` are not read. Doors without a link
// are neither walls nor passages.
int32_t CollideWithDoors(CActor* actor, bool solid, uint32_t now = 0, int32_t unused = 1);
int32_t CollideWithDoors(CRoom* room, CActor* actor, bool solid);

// Tests a against b, both of them moving, and returns the side bits of a against b; with
// push only a is set against b's swept box. SideStanding (with ay = 0) only with push.
int32_t CollideActors(CActor* a, CActor* b, bool push);

// The side bits of the enemy pushed out of the hero's body; 0 for an enemy out of play
// (hit points below 0).
int32_t EnemyTouchesHero(CWorld* world, CEnemy* enemy);

// The contact damage the hero's body takes now from the current room's enemies (the last
// damaging one in list order), 0 for none. Speakers, enemies out of play, lava while the
// fire suit is worn and the ReadMe boss in its first animation do no harm. With push the
// hero is moved out of them.
int32_t HeroContactDamage(CWorld* world, bool push);

// True when the hero's hand touches an enemy still in play (armFirst: the hand is the actor
// tested and moved). Unless the hand rests on the arm, each enemy touched stops the hand
// and takes a hit.
bool HeroAttackHitsEnemies(CWorld* world, bool armFirst, uint32_t now, bool push);

// Clears the platform of every actor of the world and the room that rides `block`, without
// passing its velocity on: for a block that is about to be destroyed.
void ReleaseRiders(CWorld* world, CRoom* room, const CActor* block);
