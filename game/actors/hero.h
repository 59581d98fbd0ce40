// CHero: the player character: his body, the arm sprite, the two health rows of the status
// band, the weapon arm, the four status-band keys and his health. This first version holds
// what the world builds, loads and draws, his health and the damage rule; his states,
// controls and respawn come with the hero's own behaviour.
#pragma once

#include "game/actors/arm.h"
#include "game/actors/room_item.h"
#include "game/actors/sprite.h"

#include <cstdint>

class CHero {
public:
    uint16_t maxHealth;
    uint16_t health;
    CActor body;         // the hero himself; its time is his motion time base
    CSprite armSprite;   // its current frame is the aim direction
    CSprite healthRow;   // min(health, 5) units; its time is the time of the last damage
    CSprite bufferRow;   // the health above 5
    CArm arm;
    CRoomItem keys[4];   // the key icons of the status band, key k at index k
    uint8_t jumpLatch;   // 1 once the jump action was released since the last jump
    HeroState state;
    HeroState previousState;

    // At (512, 600) facing right, speed 240, tag 50, health 5 of 5, walking, latch 1; the
    // keys count as collected. Images come from the world and the profile afterwards.
    CHero();
    ~CHero();
    CHero(const CHero&) = delete;
    CHero& operator=(const CHero&) = delete;

    uint16_t GetMaxHealth() const;
    uint16_t GetHealth() const;
    // Full health: 5 plus one per health upgrade of the profile; the rows show it.
    void ResetHealth();
    // Takes `amount` at game time `now`, at most once per 1000 ms. Damage the hero cannot
    // survive puts him out of play (state DoNothingState).
    void TakeDamage(int32_t amount, uint32_t now);

    // Standing and walking: (hero, now, frozen). Not built yet: does nothing.
    static int32_t WalkState(CHero* hero, uint32_t now, bool frozen);
};
