// CDeathEffect: the burst shown over a dying enemy, pending in the world's list. This first
// version holds its data; its burst and fade states come with the enemies' deaths.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

class CDeathEffect {
public:
    int32_t enemyIndex; // the dying enemy's index in the current room's enemy list
    CSprite sprite;
    DeathEffectState state;

    // No enemy (-1), no image, in the do-nothing state.
    CDeathEffect();
    ~CDeathEffect();
    CDeathEffect(const CDeathEffect&) = delete;
    CDeathEffect& operator=(const CDeathEffect&) = delete;

    // Fading out once the enemy has left the room: (index in the world's list, now, 0). Not
    // built yet: does nothing.
    static int32_t LingerState(int32_t index, uint32_t now, int32_t unused);
};
