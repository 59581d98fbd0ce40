// CGraphics::DrawScene, first version: the current room's three tile layers with its objects
// and the hero between them, then the status band, the health rows and the cursor. The
// background layers scroll with the camera; parallax, way-points, keys, the arena's
// counters and the pages come with the full frame composition.
#include "game/actors/button.h"
#include "game/actors/death_effect.h"
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/actors/room_item.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/world/room.h"
#include "game/world/world.h"

namespace {

template <typename List>
void DrawAll(CGraphics& g, const List& list)
{
    for (const auto* sprite : list)
        g.DrawSprite(sprite, true, true);
}

void DrawRoomObjects(CGraphics& g, CWorld& world, CRoom& room)
{
    DrawAll(g, room.sprites);
    DrawAll(g, room.switches);
    for (const CRoomItem* item : room.items)
        g.DrawSprite(&item->actor, true, true);
    if (world.currentSector != ArenaSector) {
        g.DrawSprite(&world.hero.arm, true, true);
        g.DrawSprite(&world.hero.armSprite, true, true);
        g.DrawSprite(&world.hero.body, true, true);
    }
    for (uint16_t k = 0; room.doors && k < room.doorCount; ++k)
        if (room.doors[k].linked)
            g.DrawSprite(&room.doors[k], true, true);
    // Blocks are drawn piece by piece once they are built.
    for (const CEnemy* enemy : room.enemies)
        if (enemy->kind != EnemyLava && enemy->kind != EnemySpike)
            g.DrawSprite(enemy, true, true);
    DrawAll(g, room.projectiles);
    for (const CDeathEffect* effect : world.deathEffects)
        g.DrawSprite(&effect->sprite, true, true);
    for (CEnemy* enemy : room.enemies) {
        if (enemy->kind == EnemyLava)
            g.DrawSprite(enemy, true, true);
        else if (enemy->kind == EnemySpike)
            g.DrawSpikeStrip(enemy);
    }
}

} // namespace

void CGraphics::DrawScene()
{
    CControlLoop* app = GetApp();
    CWorld* world = app ? app->world : nullptr;
    CRoom* room = world ? world->CurrentRoom() : nullptr;
    if (!room)
        return;

    D3DXMatrixTranslation(&view, cameraX, -cameraY, 0.0f);
    device->SetTransform(D3DTS_VIEW, &view);
    for (int layer = 0; layer < 2; ++layer) {
        FillQuad();
        DrawTileLayer(&room->layers[layer], 0, HudHeight);
    }
    if (world->hero.GetHealth() > 0) {
        DrawRoomObjects(*this, *world, *room);
        FillQuad();
        DrawTileLayer(&room->layers[2], 0, HudHeight);
    }

    device->SetTransform(D3DTS_VIEW, &hudView);
    DrawSprite(&world->hudSprite, false, true);
    if (world->currentSector != ArenaSector) {
        DrawSprite(&world->hero.healthRow, false, true);
        DrawSprite(&world->hero.bufferRow, false, true);
    }
    DrawSprite(&world->crossHair, false, true);
}
