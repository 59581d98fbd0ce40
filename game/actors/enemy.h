// CEnemy: an enemy or hazard of a room, with what its room record says about it.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

// Kind codes the room reader gives.
enum : int32_t {
    EnemyBit = 0,
    EnemyBit1 = 1,
    EnemyByte = 2,
    EnemyFile = 4,
    EnemyNoteBat = 5,
    EnemyBigBug = 8,
    EnemyDiskThrow = 12,
    EnemyLava = 666,
    EnemySpike = 667,
    EnemyGridBugRequest = 888, // a GridBug; its set-up turns the kind into a BigBug's 8
};

class CEnemy : public CActor {
public:
    int32_t kind;
    // The set-up's variant (walker or shooter, ...), 0 where it takes none; for a spike strip
    // its orientation: 0 and 2 run along x, 1 and 3 along y.
    int32_t variant;
    // In pixels: for a spike strip the x and y it runs to; for the others the second point
    // their set-up takes: the far end of a patrol, or the right end of a BigBug's or
    // DiskThrow's range with the y of the record.
    int32_t endX;
    int32_t endY;

    // Kind 0, variant 0, at (0, 0).
    CEnemy();
    ~CEnemy() override;
};
