// CDeathEffect: the burst shown over a dying enemy, pending in the world's list. It follows
// the enemy for its burst, takes it out of the room, then fades out and deletes itself.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

class CDeathEffect {
public:
    int32_t enemyIndex; // the dying enemy's index in the current room's enemy list
    CSprite sprite;     // its time is the effect's step clock
    DeathEffectState state;

    // No enemy (-1), no image, bursting.
    CDeathEffect();
    ~CDeathEffect();
    CDeathEffect(const CDeathEffect&) = delete;
    CDeathEffect& operator=(const CDeathEffect&) = delete;

    // The burst of the enemy at `index`, on its first frame at `now`: eight 64 x 128 frames
    // of "art assests\Death.png" anchored at the middle of their bottom edge.
    static CDeathEffect* New(int32_t index, uint32_t now);

    // States (index in the world's list, now, 0); each steps once more than 50 ms have
    // passed. Bursting: follows the enemy up to the last frame, then removes the enemy.
    static int32_t BurstState(int32_t index, uint32_t now, int32_t unused);
    // Fading: back to the first frame, then the effect removes itself (returning 1).
    static int32_t LingerState(int32_t index, uint32_t now, int32_t unused);
};
