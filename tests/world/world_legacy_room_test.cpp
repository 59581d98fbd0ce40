// The generated world's room in the older file layout, played: sector 1 room 5 loads with its
// enemies and linked doors, and the hero walks through it into room 7.
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "platform/dinput8/dinput8.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

namespace {

class WorldLegacyRoomTest : public test::SampleWorldTest {};

TEST_F(WorldLegacyRoomTest, TheHeroWalksThroughTheOlderLayoutRoomIntoTheNext)
{
    // A new game from the front end, then through room 4's door into room 5.
    ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
    ASSERT_TRUE(World().ChangeRoom(0, 1, 5, true));
    ASSERT_EQ(World().currentRoom, 5);
    CRoom& room = Room();
    ASSERT_TRUE(room.loaded);
    ASSERT_EQ(room.doorCount, 2);
    EXPECT_TRUE(room.doors[0].linked && room.doors[1].linked);
    EXPECT_EQ(room.doors[1].targetRoom, 7);
    ASSERT_EQ(room.enemies.size(), 2u);
    EXPECT_EQ(room.enemies[0]->kind, EnemyBit);
    EXPECT_EQ(room.enemies[1]->kind, EnemyByte);
    for (int i = 0; i < 10; ++i)
        Frame();
    Screenshot("legacy_room5.png");

    plat::testing::MouseMove(1024, 0);
    plat::testing::KeyDown(DIK_D);
    int frames = 0;
    for (; frames < 1500 && World().currentRoom == 5; ++frames) {
        // Over the Bit on the floor.
        if (frames % 40 == 0)
            plat::testing::KeyDown(DIK_SPACE);
        else if (frames % 40 == 20)
            plat::testing::KeyUp(DIK_SPACE);
        Frame();
    }
    plat::testing::KeyUp(DIK_SPACE);
    plat::testing::KeyUp(DIK_D);
    EXPECT_EQ(World().currentSector, 1);
    EXPECT_EQ(World().currentRoom, 7) << "after " << frames << " frames at x "
                                      << World().hero.body.position.x;
    Screenshot("legacy_room7.png");
}

} // namespace
