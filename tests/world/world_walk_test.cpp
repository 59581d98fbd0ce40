// A walk through the generated world: a new game in sector 1, the hero driven by the keys
// frame by frame as the main loop drives him (input, world update, drawing), running right,
// jumping over the open hatch and through the wall door into the next room.
#include "game/actors/door.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "platform/d3d9/d3d9_test.h"
#include "platform/dinput8/dinput8.h"
#include "tests/app/game_folder.h"
#include "tests/app/sample_world_fixture.h"
#include "tools/makeworld/sample_world.h"
#include "tools/makeworld/world_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

class WorldWalkTest : public test::SampleWorldTest {};

TEST_F(WorldWalkTest, RunsAndJumpsThroughTheWallDoorIntoTheNextRoom)
{
    // Leaving the front end without a saved game starts a new one: sector 1 room 0.
    ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
    ASSERT_EQ(World().currentSector, 1);
    ASSERT_EQ(World().currentRoom, 0);
    CActor& body = World().hero.body;
    // Room 0 is 64 x 21 cells: the floor's top at y 640, an open hatch in the floor at
    // x 1792..1920 and the wall door to room 1 in the right wall at x 2016.
    body.position = body.previousPosition = CVector2(1680, 640);
    for (int i = 0; i < 10; ++i)
        Frame(); // standing
    ASSERT_FLOAT_EQ(body.position.y, 640) << "he stands on the floor";

    // The door lets the hero through only while its opening flag runs, and its flag has run
    // out: the resting hand sets it again as it comes into the doorway ahead of him.
    CDoor& door = World().CurrentRoom()->doors[0];
    ASSERT_EQ(door.kind, 0);
    ASSERT_TRUE(door.linked);
    ASSERT_EQ(door.opening, 0);
    bool opened = false;

    // He looks where he runs: the cursor ahead of him, at the right edge of the view.
    plat::testing::MouseMove(1024, 0);
    plat::testing::KeyDown(DIK_D);
    float highest = body.position.y;
    int jumpFrame = -1;
    int frames = 0;
    for (; frames < 600 && World().currentRoom == 0; ++frames) {
        if (jumpFrame < 0 && body.position.x >= 1750) {
            plat::testing::KeyDown(DIK_SPACE);
            jumpFrame = frames;
        }
        Frame();
        opened = opened || (World().currentRoom == 0 && door.opening);
        highest = std::min(highest, body.position.y);
        if (jumpFrame >= 0 && frames == jumpFrame + 25)
            Screenshot("walk_jump.png"); // over the hatch
    }
    plat::testing::KeyUp(DIK_SPACE);
    plat::testing::KeyUp(DIK_D);

    EXPECT_GE(jumpFrame, 0);
    EXPECT_TRUE(opened) << "the hand opened the door";
    EXPECT_LT(highest, 640 - 96) << "he jumped more than his own height";
    ASSERT_EQ(World().currentSector, 1);
    ASSERT_EQ(World().currentRoom, 1) << "after " << frames << " frames, at x "
                                      << body.position.x << " y " << body.position.y
                                      << " hand " << World().hero.arm.position.x << ","
                                      << World().hero.arm.position.y << " aim "
                                      << World().hero.armSprite.currentFrame;
    // He arrives just inside room 1's left door and keeps his feet there.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(World().currentRoom, 1);
    EXPECT_GT(body.position.x, 0);
    EXPECT_LT(body.position.x, 200);
    EXPECT_FLOAT_EQ(body.position.y, 640);
    EXPECT_EQ(World().hero.GetHealth(), World().hero.GetMaxHealth());
    Screenshot("walk_room1.png");
}

} // namespace
