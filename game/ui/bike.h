// CBike and CBikeHud: a light cycle of the two-player arena and its status-band sprites, and
// the round values the bikes share with the arena's match rules.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

class CTileLayer;

// Round results: 0 while a round runs, -player for the bike that crashed, then the waiting
// and the two requests made from the waiting state.
constexpr int32_t RoundRunning = 0;
constexpr int32_t RoundWaiting = 1;
constexpr int32_t RoundNextAsked = -4;
constexpr int32_t RoundLeaveAsked = -5;

extern int32_t ArenaRoundResult;
// 5 before a round's countdown, down to 1 when the bikes start, 0 once both have started.
extern int32_t ArenaCountdown;
extern int32_t ArenaPointsToWin;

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

// Velocities are in pixels per 35 ms; the heading is kept in the bike actor's facing
// (0 up, 1 right, 2 down, 3 left), so a bike heading right is drawn mirrored.
class CBike {
public:
    static constexpr float NormalSpeed = 5.0f;
    static constexpr float BoostSpeed = 10.0f;
    static constexpr float FullBoost = 5000.0f; // ms
    static constexpr int32_t LaserCount = 5;
    static constexpr int32_t CellSize = 16;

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
    int32_t lastUpdateTime; // game time of the last update; 0 = none yet
    int32_t started;
    int32_t lastLaserCellX, lastLaserCellY; // 0 = none

    // Player 1's labels in the status band, score 0, then reset as player 1.
    CBike();
    ~CBike();
    CBike(const CBike&) = delete;
    CBike& operator=(const CBike&) = delete;

    // Back to the start of a round as player `p`: in the middle of the arena, standing,
    // five lasers, full boost. The score is kept.
    void Reset(int32_t p);
    // A new round: the result cleared, the grid emptied, the countdown from the start, and
    // this bike reset.
    void NewRound();
    // One step at game time `now` (ms): the countdown (bike 1), the boost, the motion, the
    // trail and the laser, then the player's keys. After a crash only the keys for the next
    // round or for leaving are read.
    void Update(uint32_t now);
    // A 90-degree turn in the turn direction, once the bike has passed a cell's centre.
    void Turn();
    // Double speed while energy is left; only once the bike has started.
    void Boost();
    // A laser ahead of the bike, when one is left and the bike moves.
    void FireLaser();
    // Writes the trail piece into the cell the bike has left (a taken cell is a crash), and
    // lets the flying laser free the first taken cell it meets.
    void UpdateTrail();

private:
    void SetSpeed(float magnitude);
    void StartMoving();
    void ReadControls();
};

// The current room's collision layer, where the trails are written; null when the room or
// its layer does not exist.
CTileLayer* ArenaGrid();
// Empties every cell of the current room's collision layer but the border.
void ClearArenaGrid();
