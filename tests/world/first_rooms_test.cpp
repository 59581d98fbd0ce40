// The generated world's first rooms as a player meets them: the walk into room 0's save
// station, key 1 beyond room 3's pit opening room 3's key door, and the pit's fall that costs
// the hero his health and brings him back to his saved room.
#include "game/actors/arm.h"
#include "game/actors/block.h"
#include "game/actors/door.h"
#include "game/actors/hero.h"
#include "game/actors/room_item.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "platform/dinput8/dinput8.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

namespace {

class FirstRoomsTest : public test::SampleWorldTest {
protected:
    void SetUp() override
    {
        SampleWorldTest::SetUp();
        // Leaving the front end without a saved game starts a new one: sector 1 room 0.
        ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
    }
    void Place(float x, float y)
    {
        CActor& body = World().hero.body;
        body.position = body.previousPosition = CVector2(x, y);
        body.velocity = CVector2(0, 0);
    }
};

TEST_F(FirstRoomsTest, WalkingInFromTheFrontEndDoorTheStationPullsTheHeroIn)
{
    // Where the front end's door 1 lets him in, walking right.
    Place(55, 640);
    for (int i = 0; i < 5; ++i)
        Frame();
    plat::testing::KeyDown(DIK_D);
    for (int i = 0; i < 200 && World().currentPage == -1; ++i)
        Frame();
    plat::testing::KeyUp(DIK_D);
    ASSERT_EQ(World().currentPage, RestorePointPage);
    const CRoomItem& station = *Room().items[0];
    EXPECT_FLOAT_EQ(World().hero.body.position.x, station.actor.position.x);
    EXPECT_TRUE(World().heroHeld);
    Screenshot("first_room_station.png");
}

// The floor hatch past the low wall has closed by the time he gets there; the hand thrown
// down into its opening opens it, and he drops through into room 3.
TEST_F(FirstRoomsTest, TheHandThrownIntoTheFloorHatchDropsTheHeroIntoRoomThree)
{
    CDoor& hatch = Room().doors[2];
    ASSERT_EQ(hatch.kind, 2);
    Place(hatch.position.x + 64, 640);
    for (int i = 0; i < 10; ++i)
        Frame();
    ASSERT_FALSE(hatch.opening);
    ASSERT_EQ(World().currentRoom, 0) << "a closed hatch holds him";
    const float screenX = hatch.position.x + 64 + CGraphics::Instance()->cameraX;
    plat::testing::MouseMove(-3000, -3000);
    Frame();
    plat::testing::MouseMove(static_cast<int>(screenX) + 8, 664);
    Frame();
    plat::testing::MouseButton(0, true);
    Frame();
    plat::testing::MouseButton(0, false);
    for (int i = 0; i < 120 && World().currentRoom == 0; ++i)
        Frame();
    EXPECT_EQ(World().currentRoom, 3);
}

TEST_F(FirstRoomsTest, KeyOneBeyondThePitOpensTheKeyDoorOfRoomThree)
{
    ASSERT_TRUE(World().ChangeRoom(0, 1, 3, false));
    CProfile* profile = CProfile::Instance();
    ASSERT_EQ(profile->keys[1], 0);
    CRoom& room = Room();
    ASSERT_FALSE(room.items.empty());
    ASSERT_EQ(room.items[0]->type, CRoomItem::Key);
    ASSERT_EQ(room.items[0]->keyIndex, 1);
    CDoor& door = room.doors[1];
    ASSERT_EQ(door.group, CDoor::FirstKeyGroup + 1);
    ASSERT_EQ(door.state, &CDoor::ClosedState);

    Place(48, 640); // on the key, left of the pit
    Frame();
    EXPECT_EQ(profile->keys[1], 1);
    EXPECT_EQ(room.items[0]->actor.currentFrame, 0) << "taken";

    // The hand over the key door opens it.
    Place(900, 640);
    Frame();
    CArm& hand = World().hero.arm;
    hand.state = &CArm::SwingState;
    hand.position = hand.previousPosition = CVector2(door.position.x + 16, door.position.y + 64);
    door.state(&door, World().gameTime, 0, 1);
    EXPECT_EQ(door.state, &CDoor::OpenState);
    EXPECT_TRUE(door.opening);

    // Walking right through it leads to room 6.
    hand.state = &CArm::IdleState;
    plat::testing::KeyDown(DIK_D);
    for (int i = 0; i < 120 && World().currentRoom == 3; ++i)
        Frame();
    plat::testing::KeyUp(DIK_D);
    EXPECT_EQ(World().currentRoom, 6);
}

TEST_F(FirstRoomsTest, FallingIntoThePitCostsTheHeroHisLifeAndReturnsHimToHisSavedRoom)
{
    ASSERT_TRUE(World().ChangeRoom(0, 1, 3, false));
    CProfile::Instance()->SetPosition(1, 0);
    // Over the pit while the moving floor is at its other end.
    CRoom& room = Room();
    ASSERT_EQ(room.blocks.size(), 1u);
    const float bridgeX = room.blocks[0]->position.x;
    Place(bridgeX < 192.0f ? 264.0f : 120.0f, 600);
    const uint16_t full = World().hero.GetHealth();
    bool hurt = false;
    for (int i = 0; i < 600 && World().currentSector == 1 && World().currentRoom == 3; ++i) {
        Frame();
        hurt = hurt || World().hero.GetHealth() < full;
    }
    EXPECT_TRUE(hurt) << "out of the room costs health";
    EXPECT_EQ(World().currentRoom, 0) << "back in the saved room";
    EXPECT_EQ(World().hero.GetHealth(), World().hero.GetMaxHealth());
    EXPECT_EQ(World().hero.state, HeroState(DoNothingState)) << "out of play until the death page";
}

} // namespace
