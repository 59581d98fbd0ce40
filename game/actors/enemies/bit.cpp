// Bit (a crawler that follows floors, walls and ceilings round corners) and Bit1 (a walker
// hurt only from behind).
#include "game/actors/enemies/setup_common.h"

#include "game/actors/enemy.h"
#include "game/graphics/graphics.h"

using namespace enemy_setup;

namespace {

constexpr Numbers kBitNumbers = {0, 1, 0, 750, 250, 5, 0, {5, 1, 3000}, {5, 1, 3000},
                                 {5, 1, 3000}, 0};
constexpr Numbers kBit1Numbers = {0, 1, 100, 750, 250, 5, 0, {5, 1, 3000}, {5, 1, 3000},
                                  {5, 1, 3000}, 0};

} // namespace

bool CEnemy::SetupBit(int32_t variant, float x0, float y0, float x1, float y1)
{
    kind = variant;
    Place(*this, x0, y0);
    CreateAnimations(1);
    CAnimation& a = animations[0];
    if (variant == 1) {
        LoadSheet(*this, "Bit1Sprite.png");
        CutRow(a, {128, 64}, 9, 2, 0, 0, 64, 64, 32, 0);
        Box(a, 16.0f, 16.0f, 55.0f, 0.0f);
    } else {
        LoadSheet(*this, "BitSprite.png");
        a.CreateFrames(8, 12);
        for (int32_t i = 0; i < 8; ++i)
            a.SetFrame(i, 16, 0, 1 + 32 * i, 0, 32 + 32 * i, 32, 256, 32);
        Box(a, 14.0f, 14.0f, 31.0f, -1.0f);
    }
    WalkerRange(brain, static_cast<int32_t>(x0), static_cast<int32_t>(y0),
                static_cast<int32_t>(x1), static_cast<int32_t>(y1));
    // The third field of a Bit's record is the surface it starts on.
    subKind = TileSizeF > 0.0f ? static_cast<int32_t>(x1 / TileSizeF) : 0;
    Draw(*this, variant == 1 ? kBit1Numbers : kBitNumbers);
    brain.SetBehaviour(this, 1);
    return true;
}
