// The four bosses and their parts: the state functions the behaviour table and their own
// set-ups put into their slots, and SpawnRoomBoss, which adds the boss of a room after the
// room has been read. Every state function takes (enemy, now, 0) and returns 0.
#pragma once

#include <cstdint>

class CActor;
class CEnemy;
class CRoom;
class CWorld;

// Creates the boss of sector `sector` room `roomNo`, beaten or not as the profile says, and
// appends it with its parts to the room's enemy list. Other rooms are left as they are.
void SpawnRoomBoss(CRoom* room, uint16_t sector, uint16_t roomNo);

// ReadMe (readme.cpp), all in its thinkSlot.
int32_t ReadMeThink(CEnemy* e, uint32_t now, int32_t unused);
int32_t ReadMeWaitMusic(CEnemy* e, uint32_t now, int32_t unused);
int32_t ReadMeRise(CEnemy* e, uint32_t now, int32_t unused);
int32_t ReadMeIdle(CEnemy* e, uint32_t now, int32_t unused);
int32_t ReadMeHop(CEnemy* e, uint32_t now, int32_t unused);
int32_t ReadMeExposed(CEnemy* e, uint32_t now, int32_t unused);
int32_t ReadMeSink(CEnemy* e, uint32_t now, int32_t unused);
int32_t ReadMeDefeated(CEnemy* e, uint32_t now, int32_t unused);
int32_t ReadMeHopRight(CEnemy* e, uint32_t now, int32_t unused);
int32_t ReadMeHopLeft(CEnemy* e, uint32_t now, int32_t unused);

// SoundBoss and its speakers (sound_boss.cpp).
int32_t SoundBossThink(CEnemy* e, uint32_t now, int32_t unused);
int32_t SoundBossIntro(CEnemy* e, uint32_t now, int32_t unused);
int32_t SoundBossFight(CEnemy* e, uint32_t now, int32_t unused);
int32_t SoundBossHopState(CEnemy* e, uint32_t now, int32_t unused);
int32_t SoundBossFlee(CEnemy* e, uint32_t now, int32_t unused);
int32_t SoundBossDefeated(CEnemy* e, uint32_t now, int32_t unused);
int32_t SoundBossAttack(CEnemy* e, uint32_t now, int32_t unused);
int32_t SpeakerThink(CEnemy* e, uint32_t now, int32_t unused);
// Chooses the next hop: its speed and the planned gravity; then the hop state.
void SoundBossPlanHop(CEnemy* e, bool aggressive);

// VideoBoss and its electron guns (video_boss.cpp).
int32_t VideoBossThink(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossLift(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossWaitHero(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossIntro(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossRideDown(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossRideMiddle(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossRideUp(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossReadyGunsOuter(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossReadyGunsMiddle(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossReadyGunsInner(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossFight(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossNextPattern(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossBeaten(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossDying(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossDefeated(CEnemy* e, uint32_t now, int32_t unused);
int32_t VideoBossFlicker(CEnemy* e, uint32_t now, int32_t unused);
int32_t ElectronGunThink(CEnemy* e, uint32_t now, int32_t unused);
int32_t ElectronGunReset(CEnemy* e, uint32_t now, int32_t unused);
int32_t ElectronGunRetract(CEnemy* e, uint32_t now, int32_t unused);
int32_t ElectronGunOpen(CEnemy* e, uint32_t now, int32_t unused);
int32_t ElectronGunReady(CEnemy* e, uint32_t now, int32_t unused);
int32_t ElectronGunDeploy(CEnemy* e, uint32_t now, int32_t unused);
int32_t ElectronGunClose(CEnemy* e, uint32_t now, int32_t unused);
int32_t ElectronGunFire(CEnemy* e, uint32_t now, int32_t unused);
// Feeds the gun's beam of electrons, `height` above the gun; `index` is its list place.
void ElectronGunSweep(CWorld* world, CEnemy* gun, int32_t index, uint32_t now, float height);
void SetupProJ3Sprite(CActor* shot);
void SetupProJ6Sprite(CActor* shot);
void SetupElectronSprite(CActor* shot);
// Sets the boss on block 1 of its room, and moves it down or up relative to that block;
// the last two are true once it has arrived.
void VideoBossPlace(CEnemy* e, CWorld* world, uint32_t now);
bool VideoBossLower(CEnemy* e, CWorld* world, uint32_t now);
bool VideoBossRaise(CEnemy* e, CWorld* world, uint32_t now);

// The colonel (colonel.cpp).
int32_t ColonelThink(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelIntro(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelRiseToSpawn(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelSpawnEnemies(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelChoose(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelRiseToCharge(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelCharge(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelDive(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelGrip(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelReturn(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelDrop(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelBuildFloor(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelDuel(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelSpin(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelDeath(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelShoot(CEnemy* e, uint32_t now, int32_t unused);
int32_t ColonelAttack(CEnemy* e, uint32_t now, int32_t unused);
// Launches one shot: a bouncing one with the given velocity, or a homing disk.
void ColonelFire(CEnemy* e, float vx, float vy, uint32_t now, bool bouncing);
void SetupProJ5Sprite(CActor* shot);
void SetupColonelDiskSprite(CActor* shot);
