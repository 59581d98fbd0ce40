// The tile tests without a layer argument read the collision layer of the running world's
// current room.
#include "collision_fixture.h"

#include "game/app/control_loop.h"
#include "game/world/collision.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/app/game_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using collision_test::DrawLayer;
using collision_test::MakeActor;

class CurrentRoomCollisionTest : public test::AppTest {
protected:
    // The 32-px tile size is set only after the app's set-up and given back before its tear-down.
    // The saved size is therefore the one the app set-up left. The optional allows this order of
    // construction and reset.
    void SetUp() override
    {
        test::AppTest::SetUp();
        ASSERT_NE(app->world, nullptr);
        room = app->world->CurrentRoom();
        ASSERT_NE(room, nullptr);
        tileSize_.emplace(32);
    }
    void TearDown() override
    {
        tileSize_.reset();
        test::AppTest::TearDown();
    }

    CRoom* room = nullptr;

private:
    std::optional<collision_test::ScopedTileSize> tileSize_;
};

TEST_F(CurrentRoomCollisionTest, FloorAndWallOfTheCurrentRoomOnly)
{
    // Row 2 is solid from y 64, and column 3 from x 96. The tile drawn in layer 0 must not count,
    // since these calls read only the collision layer.
    DrawLayer(room->layers[CollisionLayer], {"...#", "...#", "####"}); // floor top 64, wall x 96
    DrawLayer(room->layers[0], {"....", "....", "...."});
    room->layers[0].SetTile(1, 1, 5); // behind the play: never solid

    CActor actor;
    // Falling from 60 to 70, the actor's box bottom passes the floor at 64, so it is set on it.
    MakeActor(actor, 8, 16, 8, 0, 48, 70);
    actor.previousPosition = CVector2(48, 60);
    EXPECT_EQ(CollideWithTiles(&actor, 10, true, true), SideBottom);
    EXPECT_FLOAT_EQ(actor.position.y, 64);
    EXPECT_FLOAT_EQ(actor.acceleration.y, 0);

    CVector2 out(7, 7);
    // out is the offset from the start to the crossing: from (0, 16) the wall at x 96 is 96 px
    // away.
    EXPECT_TRUE(RayCastTiles(CVector2(0, 16), CVector2(128, 0), out));
    EXPECT_EQ(out, CVector2(96, 0));
    // At y 40 the wall cell starts at x 96, so a 90 px ray stops short of it.
    EXPECT_FALSE(RayCastTiles(CVector2(0, 40), CVector2(90, 0), out));
}

TEST_F(CurrentRoomCollisionTest, ARoomChangeChangesTheCells)
{
    DrawLayer(room->layers[CollisionLayer], {"####"});
    CActor actor;
    MakeActor(actor, 8, 16, 8, 0, 48, 20);
    // The actor's box x 40..56, y 4..20 lies inside the solid row. Without push it is only
    // reported.
    EXPECT_EQ(CollideWithTiles(&actor, 10, false, true), SideRight | SideBottom);

    app->world->currentRoom = 1; // the front end has one room: no current room now
    EXPECT_EQ(CollideWithTiles(&actor, 10, true, true), 0);
    EXPECT_FLOAT_EQ(actor.acceleration.y, Gravity);
    CVector2 out(7, 7);
    EXPECT_FALSE(RayCastTiles(CVector2(0, 16), CVector2(128, 0), out));
    // The current room is put back so that the fixture's tear-down finds it.
    app->world->currentRoom = 0;
}

} // namespace
