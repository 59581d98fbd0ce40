// The behaviours of the ordinary enemy kinds and hazards: the state functions the behaviour
// table puts into their slots, and the routines they share. Every state function takes
// (enemy, now, 0) and returns 0.
#pragma once

#include "game/actors/state.h"
#include "game/app/control_loop.h"
#include "game/app/vector2.h"

#include <cstdint>

class CActor;
class CEnemy;
class CRoom;
class CWorld;

// Ground walker (walker.cpp), the thinkSlot of the Bit, Bit1, Byte, BigBug and GridBug.
int32_t WalkerIdle(CEnemy* enemy, uint32_t now, int32_t unused);
int32_t WalkerRight(CEnemy* enemy, uint32_t now, int32_t unused);
int32_t WalkerLeft(CEnemy* enemy, uint32_t now, int32_t unused);
// A decision draw: 0 nothing, 1 jump, 2 stop, 3 stop and jump.
int32_t WalkerDecide(CEnemy* enemy, uint32_t now);
// The random trigger of every enemy that shoots or dives.
bool InFireWindow(CEnemy* enemy, uint32_t now);
// Clears the flag with which only one idle walker at a time looks about.
void ResetIdleTurn();

// Lava (lava.cpp).
int32_t LavaThink(CEnemy* enemy, uint32_t now, int32_t unused);
// The frame the next lava strip starts on alternates 0, 4, 0, ...; this starts it at 0.
void ResetLavaBeat();

// Byte (byte.cpp): the shooter's extraSlot.
int32_t ByteFireProJ1(CEnemy* enemy, uint32_t now, int32_t unused);

// NoteBat (note_bat.cpp): its thinkSlot states.
int32_t NoteBatThink(CEnemy* enemy, uint32_t now, int32_t unused);
int32_t NoteBatPatrolLeft(CEnemy* enemy, uint32_t now, int32_t unused);
int32_t NoteBatClimb(CEnemy* enemy, uint32_t now, int32_t unused);

// File (file.cpp): its extraSlot, which releases Bits.
int32_t FileSpawnBits(CEnemy* enemy, uint32_t now, int32_t unused);

// BigBug and GridBug (big_bug.cpp): the extraSlot states; TakeHit switches between them.
int32_t GridBugFlip(CEnemy* enemy, uint32_t now, int32_t unused);
int32_t GridBugStunned(CEnemy* enemy, uint32_t now, int32_t unused);

// DiskThrow (disk_throw.cpp).
int32_t DiskThrowMove(CEnemy* enemy, uint32_t now, int32_t unused);
int32_t DiskThrowLook(CEnemy* enemy, uint32_t now, int32_t unused);
int32_t DiskThrowAttack(CEnemy* enemy, uint32_t now, int32_t unused);
// The aim sector 0..6 towards the target; the enemy turns to it.
int32_t DiskThrowAngle(CEnemy* enemy, float tx, float ty);
bool DiskThrowSeesHero(CEnemy* enemy, CWorld* world, float& distance);
void DiskThrowPlanMove(CEnemy* enemy);
void ThrowDisk(CEnemy* enemy, float tx, float ty, uint32_t now);
void SetupProJ4Sprite(CActor* shot);

// Shared (sight_and_shots.cpp).
// True when the enemy sees the hero ahead within the view's reach, with nothing solid
// between; it then remembers him. `distance` receives the horizontal distance.
bool CanSeeHero(CEnemy* enemy, CWorld* world, float& distance);
// The shot sprite of "art assests\ProJ2.png": one frame, or all eight from a random one.
void SetupProJ2Sprite(CActor* shot, bool animated);
// The velocity of a shot of `speed` along (dx, dy).
CVector2 AimShot(float dx, float dy, float speed);
// Appends the shot to the current room's projectile list (deleting it when there is none).
void LaunchShot(CActor* shot, uint32_t now);
// The current room, or null without a world.
CRoom* EnemyRoom();
