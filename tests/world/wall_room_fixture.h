// Fixture of the frame tests: sector 1 room 0 with a floor at y 640 and a wall from x 320;
// the hero stands on the floor against the wall (his box x 290..320) and can be hurt.
#pragma once

#include "collision_fixture.h"

#include "game/actors/block.h"
#include "game/actors/enemy.h"
#include "game/app/control_loop.h"
#include "game/input/input.h"
#include "game/world/collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "tests/app/game_folder.h"

#include <string>
#include <vector>

namespace collision_test {

// A one-row block of `columns` tiles from A to B, as the room reader makes it.
inline CBlock* RowBlock(uint16_t group, float ax, float bx, float y, uint32_t travel, int columns)
{
    CBlock* b = new CBlock();
    b->active = 1;
    b->rows = 1;
    b->columns = static_cast<uint16_t>(columns);
    b->group = group;
    b->travelTime = travel;
    b->endAX = int32_t(ax), b->endBX = int32_t(bx);
    b->endAY = b->endBY = int32_t(y);
    b->position = b->previousPosition = CVector2(ax, y);
    b->step = CVector2((bx - ax) / float(travel), 0);
    b->CreateAnimations(1);
    b->animations[0].SetFrameRect(16, 32.0f * columns - 16, 32, 0, 0, 0);
    return b;
}

class WallRoomTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ticks_ = 500000;
        plat::testing::SetTicks(ticks_);
        World().Update();
        // His last damage lies well in the past.
        World().gameTime = 5000;
        World().hero.healthRow.time = 0;
        WriteFile("GameData/Sector1/Sector1.txt", "1\n");
        ASSERT_TRUE(World().sectors[1].Load(1, 0));
        World().currentSector = 1;
        World().currentRoom = 0;
        std::vector<std::string> rows(30, std::string(10, '.') + std::string(30, '#'));
        for (int r = 20; r < 30; ++r)
            rows[r] = std::string(40, '#');
        DrawLayer(Room().layers[CollisionLayer], rows);
        CActor& body = World().hero.body;
        body.position = body.previousPosition = CVector2(305, 640);
        body.time = World().gameTime;
        CProfile::Instance()->fireSuit = 0;
    }

    // One world update dt milliseconds after the last.
    void Frame(uint32_t dt = 16)
    {
        ticks_ += dt;
        plat::testing::SetTicks(ticks_);
        World().Update();
    }

    // One pass of the main loop without its message handling: input, the world update dt
    // milliseconds after the last, and the drawing of the frame.
    void Pass(uint32_t dt = 16)
    {
        app->input->Poll();
        Frame(dt);
        app->graphics->RenderFrame();
    }

    CWorld& World() { return *app->world; }
    CRoom& Room() { return *World().CurrentRoom(); }

    // The room's collision layer drawn anew.
    void Draw(const std::vector<std::string>& cells) { DrawLayer(Room().layers[CollisionLayer], cells); }
    // The hero at rest at (x, y), his clock on the game's.
    void PlaceHero(float x, float y)
    {
        CActor& body = World().hero.body;
        body.position = body.previousPosition = CVector2(x, y);
        body.velocity = CVector2(0, 0);
        body.time = World().gameTime;
    }
    // The enemy joins the room as the room reader leaves it: its clock on the game's.
    CEnemy* AddEnemy(CEnemy* e)
    {
        e->time = World().gameTime;
        Room().enemies.push_back(e);
        return e;
    }
    void RemoveEnemies()
    {
        for (CEnemy* e : Room().enemies)
            delete e;
        Room().enemies.clear();
    }

private:
    ScopedTileSize tile_{32};
    uint32_t ticks_ = 0;
};

} // namespace collision_test
