// Blocks in the running game: a block carrying the hero through the world update, a group
// put to rest when one of its blocks squeezes him, and the generated world's moving floor
// carrying him over its pit, drawn.
#include "game/actors/block.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/world/collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "platform/d3d9/d3d9_test.h"
#include "tests/app/game_folder.h"
#include "tests/app/sample_world_fixture.h"
#include "tests/world/collision_fixture.h"
#include "tests/world/wall_room_fixture.h"
#include "tools/makeworld/sample_world.h"
#include "tools/makeworld/world_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using collision_test::DrawLayer;
using collision_test::RowBlock;

using BlockFrameTest = collision_test::WallRoomTest;

TEST_F(BlockFrameTest, ABlockCarriesTheHeroStandingOnIt)
{
    CBlock* block = RowBlock(0xFFFF, 40, 240, 400, 2000, 3); // top edge at y 368
    Room().blocks.push_back(block);
    CActor& body = World().hero.body;
    body.position = body.previousPosition = CVector2(80, 368);
    body.time = World().gameTime;
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_EQ(body.platform, block);
    const float x0 = body.position.x, b0 = block->position.x;
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_GT(block->position.x - b0, 90);
    EXPECT_NEAR(body.position.x - x0, block->position.x - b0, 1) << "carried along";
    EXPECT_FLOAT_EQ(body.position.y, 368) << "on its top edge";
    EXPECT_EQ(body.platform, block);
}

TEST_F(BlockFrameTest, ABlockSqueezingTheHeroPutsItsWholeGroupToRest)
{
    CBlock* mover = RowBlock(5, 100, 300, 640, 1000, 1); // runs into the hero at x 274
    CBlock* partner = RowBlock(5, 40, 40, 200, 1000, 1);
    partner->wait = 100000; // rests at its end all along
    Room().blocks.push_back(mover);
    Room().blocks.push_back(partner);
    for (int i = 0; i < 70 && World().hero.GetHealth() == 5; ++i)
        Frame();
    EXPECT_EQ(World().hero.GetHealth(), 4);
    EXPECT_EQ(mover->state, CBlock::RestState);
    EXPECT_EQ(partner->state, CBlock::WaitState) << "a block at its end is not put to rest";
    const float stopped = mover->position.x;
    for (int i = 0; i < 30; ++i)
        Frame(); // half a second
    EXPECT_FLOAT_EQ(mover->position.x, stopped);
}

// The generated world, the hero in sector 1 room 3 beside the pit with the moving floor.
class BlockSampleWorldTest : public test::SampleWorldTest {};

TEST_F(BlockSampleWorldTest, TheMovingFloorCarriesTheHeroOverThePit)
{
    CWorld& world = *app->world;
    ASSERT_TRUE(world.ChangeRoom(0, 1, 0, false)); // a new game: sector 1 room 0
    ASSERT_TRUE(world.ChangeRoom(0, 1, 3, false));
    ASSERT_EQ(world.currentRoom, 3);
    CRoom& room = *world.CurrentRoom();
    ASSERT_EQ(room.blocks.size(), 1u);
    CBlock& bridge = *room.blocks[0];
    EXPECT_EQ(bridge.columns, 3);
    // Its top is flush with the floor at y 640; the hero steps onto its middle.
    CActor& body = world.hero.body;
    body.position = body.previousPosition = CVector2(bridge.position.x + 32, 640);
    for (int i = 0; i < 10; ++i)
        Frame();
    ASSERT_EQ(body.platform, &bridge);
    const float start = body.position.x;
    for (int i = 0; i < 90 && bridge.position.x < bridge.endBX; ++i)
        Frame();
    EXPECT_GT(body.position.x - start, 64) << "carried over the pit";
    EXPECT_FLOAT_EQ(body.position.y, 640);
    EXPECT_EQ(world.currentRoom, 3);
    EXPECT_EQ(world.hero.GetHealth(), world.hero.GetMaxHealth());
    Screenshot("block_bridge.png");
}

} // namespace
