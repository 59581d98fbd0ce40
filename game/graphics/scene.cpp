// CGraphics::DrawScene: the current room's three tile layers with its objects and the hero
// between them, then the status band with the health rows and keys, the overlay pages and the
// cursor. The background layers scroll by their parallax factors; the way-point markers lie
// over the main layer, key doors show their key. The room's text menu and the pages run their
// handlers while they are drawn; in the arena the bikes take the hero's place and the band
// shows their counters.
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
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"

namespace {

// The final boss's sector, whose blocks lie under the enemies.
constexpr uint16_t kColonelSector = 4;
// The door kind whose key marker sits beside it rather than below.
constexpr uint16_t kSideKeyDoor = 7;

template <typename List>
void DrawAll(CGraphics& g, const List& list)
{
    for (const auto* sprite : list)
        g.DrawSprite(sprite, true, true);
}

// A key door shows the hero's status-band key of its group on it; the key is moved onto the
// door for the one draw and put back.
void DrawDoor(CGraphics& g, CHero& hero, const CDoor& door)
{
    g.DrawSprite(&door, true, true);
    if (door.group < CDoor::FirstKeyGroup || door.group >= CDoor::FirstKeyGroup + 4)
        return;
    CActor& key = hero.keys[door.group - CDoor::FirstKeyGroup].actor;
    const CVector2 place = key.position;
    const uint16_t frame = key.currentFrame;
    const CVector2& at = door.position;
    key.position = door.kind == kSideKeyDoor ? CVector2(at.x + 48.0f, at.y + 32.0f)
                                             : CVector2(at.x, at.y + 80.0f);
    key.currentFrame = 1;
    g.DrawSprite(&key, true, true);
    key.position = place;
    key.currentFrame = frame;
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
            DrawDoor(g, world.hero, room.doors[k]);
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

void DrawStatusBand(CGraphics& g, CWorld& world)
{
    CSprite& band = world.hudSprite;
    g.DrawSprite(&band, false, true);
    // Zoomed out, the screen is wider than one band.
    if (g.GetScale() > 1.0f) {
        const CVector2 place = band.position;
        band.position.x += static_cast<float>(g.width);
        g.DrawSprite(&band, false, true);
        band.position = place;
    }
    if (world.currentSector == ArenaSector) {
        DrawArenaCounters(g, world);
        return;
    }
    g.DrawSprite(&world.hero.healthRow, false, true);
    g.DrawSprite(&world.hero.bufferRow, false, true);
    const CProfile* profile = CProfile::Instance();
    for (int k = 0; k < 4; ++k)
        if (profile->keys[k] != 0)
            g.DrawSprite(&world.hero.keys[k].actor, false, true);
}

void DrawCrossHair(CGraphics& g, CWorld& world)
{
    const int16_t page = world.currentPage;
    if (page == CrashPage || page == CreditsPage)
        return;
    // In the arena the cursor is only for the pages.
    if (world.currentSector == ArenaSector &&
        (page < 0 || page >= static_cast<int16_t>(world.pages.size()) ||
         world.pages[page]->state == 0))
        return;
    g.DrawSprite(&world.crossHair, false, true);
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
    DrawStatusBand(*this, *world);
    for (CTextMenu* page : world->pages)
        page->Draw(*this);
    DrawCrossHair(*this, *world);
}
