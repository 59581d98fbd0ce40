// Spike: a harmful strip of spikes along a floor, wall or ceiling; it has no behaviour.
#include "game/actors/enemies/setup_common.h"

#include "game/actors/enemy.h"
#include "game/graphics/graphics.h"

using namespace enemy_setup;

namespace {

// Per orientation, the sheet positions of the start, middle and end pieces.
constexpr int32_t kPieces[4][3][2] = {{{0, 0}, {32, 0}, {64, 0}},
                                      {{0, 32}, {0, 64}, {0, 96}},
                                      {{32, 96}, {64, 96}, {96, 96}},
                                      {{96, 0}, {96, 32}, {96, 64}}};

} // namespace

bool CEnemy::SetupSpike(int32_t code, int32_t x0, int32_t y0, int32_t length)
{
    const float t = TileSizeF;
    const int32_t orientation = static_cast<int32_t>((static_cast<float>(code) - t) / t);
    // The pieces exist for four orientations only; a record naming another makes no strip.
    if (orientation < 0 || orientation > 3)
        return false;
    kind = EnemySpike;
    subKind = orientation;
    Place(*this, static_cast<float>(x0 - 16), static_cast<float>(y0));
    LoadSheet(*this, "Spike.png");
    CreateAnimations(1);
    CAnimation& a = animations[0];
    a.CreateFrames(3, 8);
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t px = kPieces[orientation][i][0], py = kPieces[orientation][i][1];
        a.SetFrame(i, 0, 0, px, py, px + 32, py + 32, 128, 128);
    }
    const float len = static_cast<float>(length);
    const int32_t tile = TileSize;
    brain.patrolLeftY = y0;
    if (orientation == 0 || orientation == 2) {
        Box(a, 0.0f, len - 16.0f, 32.0f, 0.0f);
        brain.patrolMaxX = x0 + length - 16;
        brain.patrolRightY = y0 + tile;
    } else {
        Box(a, 0.0f, 32.0f, 32.0f, len - 32.0f);
        brain.patrolMaxX = x0 + tile;
        brain.patrolRightY = y0 + length - 16;
    }
    currentFrame = 0;
    hitPoints = 3000;
    contactDamage = 1;
    brain.SetBehaviour(this, 1);
    return true;
}
