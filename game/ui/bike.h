// CBike and CBikeHud: a light cycle of the two-player arena and its status-band sprites.
// This first version holds their data and the status-band places; the images, the reset
// and the driving come with the arena.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

// The seven status-band sprites of one bike, in the menu plane (negative y lies in the band).
class CBikeHud {
public:
    CSprite scoreLabel;
    CSprite lasersLabel;
    CSprite boostLabel;
    CSprite boostBar;
    CSprite bikeIcon;
    CSprite laserIcon;
    CSprite boostCover;
};

class CBike {
public:
    CBikeHud hud;
    int32_t player;        // 1 or 2
    int32_t lasers;        // lasers left
    int32_t turnLatch;
    int32_t laserFlying;
    int32_t turnDirection; // +1 clockwise, -1 counter-clockwise, 0 none yet
    int32_t boosting;
    float boostEnergy;     // ms of boost left
    CActor bike;
    CActor laser;
    int16_t cellX, cellY;
    int16_t previousCellX, previousCellY;
    int16_t earlierCellX, earlierCellY;
    int32_t score;
    int32_t lastUpdateTime;
    int32_t started;
    int32_t lastLaserCellX, lastLaserCellY;

    // Player 1's labels in the status band, score 0, five lasers, full boost.
    CBike();
    ~CBike();
    CBike(const CBike&) = delete;
    CBike& operator=(const CBike&) = delete;
};
