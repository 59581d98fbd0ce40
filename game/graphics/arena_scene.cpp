// The arena's drawing steps of the frame composition.
#include "game/graphics/arena_scene.h"

#include "game/graphics/graphics.h"
#include "game/ui/bike.h"
#include "game/world/world.h"

namespace {

// The icon drawn `count` times in a row: rightwards from x 96 for the first bike, leftwards
// from x 904 for the second.
void DrawIconRow(CGraphics& g, CSprite& icon, int32_t count, bool first)
{
    for (int32_t k = count - 1; k >= 0; --k) {
        icon.position.x = first ? 96.0f + 16.0f * static_cast<float>(k)
                                : 904.0f - 16.0f * static_cast<float>(k);
        g.DrawSprite(&icon, false, true);
    }
}

} // namespace

void DrawArenaBikes(CGraphics& graphics, const CWorld& world)
{
    for (const CBike& b : world.bikes)
        graphics.DrawSprite(&b.bike, true, true);
    for (const CBike& b : world.bikes)
        if (b.laserFlying)
            graphics.DrawSprite(&b.laser, true, true);
}

void DrawArenaCounters(CGraphics& graphics, CWorld& world)
{
    for (CBike& b : world.bikes) {
        const bool first = &b == &world.bikes[0];
        CBikeHud& hud = b.hud;
        for (const CSprite* s : {&hud.scoreLabel, &hud.lasersLabel, &hud.boostLabel,
                                 &hud.boostBar, &hud.boostCover})
            graphics.DrawSprite(s, false, true);
        DrawIconRow(graphics, hud.bikeIcon, b.score, first);
        DrawIconRow(graphics, hud.laserIcon, b.lasers, first);
    }
}
