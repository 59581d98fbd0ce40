// CHero: the player character: his body, the arm sprite, the two health rows of the status
// band, the weapon arm, the four status-band keys, his health, his states (walking,
// crouching, jumping, falling), the damage rule and the respawn.
#pragma once

#include "game/actors/arm.h"
#include "game/actors/room_item.h"
#include "game/actors/sprite.h"

#include <cstdint>

// The hero's body animations.
enum : uint16_t {
    HeroWalkAnimation = 0,   // standing and walking, stepped by distance
    HeroCrouchAnimation = 1,
    HeroJumpAnimation = 2,   // jumping and falling
};

// Where CHero::Respawn puts the hero.
enum : int32_t {
    RespawnInPlace = 0,   // he stays; only motion, zoom and the arm are reset
    RespawnAtSave = 1,    // the profile's saved place
    RespawnAtFrontEnd = 2 // the front end's room of the selected profile
};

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
    // Adds `amount` while the hero is below his maximum health; the rows follow.
    void Heal(uint16_t amount);
    // Takes `amount` at game time `now`, at most once per 1000 ms (a hit inside the interval
    // is not even recorded). Damage the hero cannot survive brings him back to the last save
    // at full health and puts him out of play (state DoNothingState) until the death page
    // answers.
    void TakeDamage(int32_t amount, uint32_t now);
    // Brings the hero back (RespawnInPlace, RespawnAtSave or RespawnAtFrontEnd): standing,
    // at rest, off any block, zoom 1, the arm placed, the hurt sound on. A saved place the
    // world cannot load falls back to sector 1 room 0; when that fails too the game quits.
    void Respawn(int32_t mode);
    // Turns the hero toward the cursor and puts the arm sprite on his shoulder.
    void PlaceArm();

    // The states: (hero, now, frozen). Frozen, the walk and crouch states read no input.
    // Standing and walking: the walking frames by distance; crouch, jump, or a fall after
    // walking off an edge.
    static int32_t WalkState(CHero* hero, uint32_t now, bool frozen);
    // Crouching in place; jumps or stands up when there is room.
    static int32_t CrouchState(CHero* hero, uint32_t now, bool frozen);
    // Rising; falls once the rise is over.
    static int32_t JumpState(CHero* hero, uint32_t now, bool frozen);
    // Falling after a jump, and after walking off an edge: lands standing when there is room
    // (the landing effect), otherwise crouched until there is.
    static int32_t FallState(CHero* hero, uint32_t now, bool frozen);
    static int32_t FallFromWalkState(CHero* hero, uint32_t now, bool frozen);

private:
    // Shows `animation` (frame 0) and tells whether the body fits there as it stands, at its
    // stored time: no solid cell, no enemy contact and no block newly touched.
    bool CanStand(uint16_t animation);
    void ShowHealth();
    static int32_t Fall(CHero* hero);
};
