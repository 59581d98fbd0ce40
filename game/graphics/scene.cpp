// CGraphics::DrawScene, first version: the current room's three tile layers with its objects
// and the hero between them, then the status band, the health rows and the cursor. The
// background layers scroll by their parallax factors; the way-point markers over the main
// layer. The room's text menu and the pages are drawn, running their handlers; keys and the
// arena's counters come with the full frame composition.
#include "game/actors/block.h"
#include "game/actors/button.h"
#include "game/actors/death_effect.h"
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/actors/room_item.h"
#include "game/app/control_loop.h"
#include "game/graphics/arena_scene.h"
#include "game/graphics/graphics.h"
#include "game/ui/text_menu.h"
#include "game/world/room.h"
#include "game/world/world.h"

namespace {

// The final boss's sector, whose blocks lie under the enemies.
constexpr uint16_t kColonelSector = 4;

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
    if (world.currentSector == ArenaSector)
        DrawArenaBikes(g, world);
    if (room.textMenu)
        room.textMenu->Draw(g);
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
    if (world.currentSector == kColonelSector)
        for (CBlock* block : room.blocks)
            block->Draw(g);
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
    if (world.currentSector != kColonelSector)
        for (CBlock* block : room.blocks)
            block->Draw(g);
}

// A marker at each point the hand will fly through.
void DrawWayPoints(CGraphics& g, CWorld& world)
{
    const CArm& arm = world.hero.arm;
    for (int32_t i = 0; i < arm.UsableCount(); ++i) {
        const int32_t j = arm.FindUsedSlot(i);
        if (j < 0)
            continue;
        world.wayPoint.position = CVector2(arm.slots[j].x, arm.slots[j].y);
        g.DrawSprite(&world.wayPoint, true, true);
    }
}

// How far a background layer scrolls for each pixel the camera moves: a layer as large as
// the main layer follows it, a smaller one less, one exactly the size of the view not at all.
float ParallaxFactor(int32_t layerCells, int32_t mainCells, float viewCells)
{
    const float divisor = static_cast<float>(mainCells) - viewCells;
    return divisor == 0.0f ? 0.0f : (static_cast<float>(layerCells) - viewCells) / divisor;
}

} // namespace

void CGraphics::DrawBackgroundLayers(const CRoom& room)
{
    const float savedX = cameraX, savedY = cameraY;
    const CTileLayer& main = room.layers[2];
    const float viewColumns = static_cast<float>(width / TileSize) * zoom;
    const float viewRows = (static_cast<float>(height) * zoom - HudHeight) / TileSizeF;
    FillQuad();
    for (int layer = 0; layer < 2; ++layer) {
        const CTileLayer& back = room.layers[layer];
        // The camera fields hold the scaled values while the layer is drawn, so its visible
        // range follows them.
        cameraX = ParallaxFactor(back.width, main.width, viewColumns) * savedX;
        cameraY = ParallaxFactor(back.height, main.height, viewRows) * savedY;
        D3DXMatrixTranslation(&view, cameraX, -cameraY, 0.0f);
        device->SetTransform(D3DTS_VIEW, &view);
        DrawTileLayer(&back, 0, HudHeight);
    }
    cameraX = savedX;
    cameraY = savedY;
    D3DXMatrixTranslation(&view, cameraX, -cameraY, 0.0f);
    device->SetTransform(D3DTS_VIEW, &view);
}

void CGraphics::DrawScene()
{
    CControlLoop* app = GetApp();
    CWorld* world = app ? app->world : nullptr;
    CRoom* room = world ? world->CurrentRoom() : nullptr;
    if (!room)
        return;

    if (TileSize <= 0)
        return;
    DrawBackgroundLayers(*room);
    if (world->hero.GetHealth() > 0) {
        DrawRoomObjects(*this, *world, *room);
        FillQuad();
        DrawTileLayer(&room->layers[2], 0, HudHeight);
        DrawWayPoints(*this, *world);
    }
    // The arena's results and one room's texts lie above the main layer too; their handlers
    // run a second time.
    if (room->textMenu && (world->currentSector == ArenaSector ||
                           (world->currentSector == 2 && world->currentRoom == 19)))
        room->textMenu->Draw(*this);

    device->SetTransform(D3DTS_VIEW, &hudView);
    DrawSprite(&world->hudSprite, false, true);
    if (world->currentSector != ArenaSector) {
        DrawSprite(&world->hero.healthRow, false, true);
        DrawSprite(&world->hero.bufferRow, false, true);
    } else {
        DrawArenaCounters(*this, *world);
    }
    for (CTextMenu* page : world->pages)
        page->Draw(*this);
    DrawSprite(&world->crossHair, false, true);
}
