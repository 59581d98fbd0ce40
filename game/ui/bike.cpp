// CBike: construction of a light cycle and its status-band sprites.
#include "game/ui/bike.h"

CBike::CBike()
    : hud(), player(1), lasers(5), turnLatch(0), laserFlying(0), turnDirection(0), boosting(0),
      boostEnergy(5000.0f), bike(), laser(), cellX(0), cellY(0), previousCellX(0),
      previousCellY(0), earlierCellX(0), earlierCellY(0), score(0), lastUpdateTime(0),
      started(0), lastLaserCellX(0), lastLaserCellY(0)
{
    hud.scoreLabel.position = CVector2(0.0f, -67.0f);
    hud.lasersLabel.position = CVector2(0.0f, -36.0f);
    hud.boostLabel.position = CVector2(0.0f, -3.0f);
    hud.boostBar.position = CVector2(96.0f, -3.0f);
    // The start of a round (position, heading, cells, icons) comes with the arena.
}

CBike::~CBike() = default;
