// CWorld::ChangeRoom inside a sector and to another one: where the hero arrives by the kind
// of the door he walked through, the arrival door closed behind him, the rooms kept loaded,
// links into a sector above 20, and targets that end the game or cannot be reached.
#include "game/actors/enemy.h"
#include "game/actors/hero.h"
#include "game/world/motion.h"
#include "tests/world/room_change_fixture.h"
#include "tests/world/sector_music_recorder.h"

#include <gtest/gtest.h>

namespace {

using test::RoomChangeTest;

// The previous position is checked too, so the first motion step after arrival does not sweep from
// the old spot.
void ExpectAt(const CActor& body, float x, float y)
{
    EXPECT_FLOAT_EQ(body.position.x, x);
    EXPECT_FLOAT_EQ(body.position.y, y);
    EXPECT_FLOAT_EQ(body.previousPosition.x, x);
    EXPECT_FLOAT_EQ(body.previousPosition.y, y);
}

TEST_F(RoomChangeTest, TheHeroArrivesByTheKindOfTheDoorAndTheWayHeMoved)
{
    const struct {
        uint16_t kind;
        float vx, vy;
        float dx, dy; // from the arrival door
        float vyAfter;
    } cases[] = {
        {0, 100, 0, 55, 128, 0},     {0, -100, 0, -20, 128, 0},
        {1, 100, 0, 55, 128, 0},     {1, -1, 0, -20, 128, 0},
        {4, 0, 0, 55, 128, 0},       {5, -100, 300, -20, 128, 300},
        {2, 0, 300, 64, 116, 300},   {2, 100, -300, 64, -16, -128},
        {3, 0, 0, 64, 116, 0},       {3, -50, -1, 64, -16, -128},
        {6, 0, 500, 64, 116, 500},   {6, 0, -448, 64, -16, -128},
        {7, 0, 10, 64, 116, 10},     {7, 0, -10, 64, -16, -128},
    };
    CHero& hero = world->hero;
    // Enemy clocks lag behind this time, so the last check shows they are brought up to it on
    // arrival.
    world->gameTime = 123456;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " moving " << c.vx << ", " << c.vy);
        ASSERT_TRUE(world->ChangeRoom(0, 1, 0, false));
        CDoor& arrival = Door(1, c.kind);
        // The door is set open, so the check below proves the room change closes it.
        arrival.opening = 1;
        hero.body.velocity = CVector2(c.vx, c.vy);
        hero.arm.state = DoNothingState;

        ASSERT_TRUE(world->ChangeRoom(c.kind, -2, -2, true));
        EXPECT_EQ(world->currentSector, 1);
        EXPECT_EQ(world->currentRoom, 1);
        ExpectAt(hero.body, arrival.position.x + c.dx, arrival.position.y + c.dy);
        EXPECT_FLOAT_EQ(hero.body.velocity.x, c.vx);
        EXPECT_FLOAT_EQ(hero.body.velocity.y, c.vyAfter);
        EXPECT_EQ(arrival.opening, 0) << "closed behind him, so he is not sent straight back";
        EXPECT_TRUE(hero.arm.state == &CArm::IdleState);
        EXPECT_EQ(world->CurrentRoom()->enemies.at(0)->time, 123456u)
            << "the room's clock is brought up to date";
    }
}

TEST_F(RoomChangeTest, TheNewRoomsNeighboursAreLoadedAndTheOldOnesCleared)
{
    // Room 0 and its neighbours 1, 3 and 7 are loaded.
    EXPECT_EQ(Loaded(), "AB.D...H");
    ASSERT_TRUE(world->ChangeRoom(0, -2, -2, true));
    // Room 1's neighbours are rooms 0 and 2, so rooms 3 and 7 are unloaded.
    EXPECT_EQ(Loaded(), "ABC.....") << "rooms next to room 0 only are gone";
    ASSERT_TRUE(world->ChangeRoom(8, -2, -2, true));
    EXPECT_EQ(world->currentRoom, 2);
    EXPECT_EQ(Loaded(), ".BC.....");
}

TEST_F(RoomChangeTest, ALinkAboveSectorTwentyChangesTheRoomOfThisSectorWithoutADoor)
{
    CHero& hero = world->hero;
    hero.body.velocity = CVector2(100.0f, -300.0f);
    hero.body.facing = 1;
    hero.state = DoNothingState;
    // Sector:21 Room:2 is read as room 2 of the current sector. The hero is placed as if no door
    // was used, facing 0, walking, and with no vertical speed.
    ASSERT_TRUE(world->ChangeRoom(test::ToSectorAboveTwenty, -2, -2, true));
    EXPECT_EQ(world->currentSector, 1);
    EXPECT_EQ(world->currentRoom, 2);
    ExpectAt(hero.body, 512.0f, 640.0f);
    EXPECT_FLOAT_EQ(hero.body.lastStepX, 512.0f);
    EXPECT_FLOAT_EQ(hero.body.velocity.y, 0.0f);
    EXPECT_EQ(hero.body.facing, 0);
    EXPECT_TRUE(hero.state == &CHero::WalkState);
    EXPECT_TRUE(world->sectors[1].rooms[1].loaded) << "the new room's neighbour";
}

// A room left while its enemies moved stays loaded as a neighbour. Entered again without a
// door (a respawn, the final boss's end, a link above sector 20), its enemies take up their
// motion from now, not from when the hero left.
TEST_F(RoomChangeTest, ARoomEnteredWithoutADoorTakesUpItsEnemiesMotionFromNow)
{
    const struct {
        const char* way;
        int32_t door, sector, room;
        bool throughDoor;
    } cases[] = {
        {"an explicit target", 0, 1, 1, false},
        {"a link above sector 20", 1, -2, -2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        ASSERT_TRUE(world->ChangeRoom(0, 1, 1, false));
        CEnemy* enemy = world->CurrentRoom()->enemies.at(0);
        enemy->movementState = DoNothingState;
        enemy->velocity = CVector2(150.0f, 0.0f);
        enemy->acceleration = CVector2(0.0f, 0.0f);
        // The enemy's clock is set to now before room 1 is left, so only the minute spent in room
        // 2 could build up a lag.
        enemy->time = world->gameTime;
        world->hero.body.velocity = CVector2(100.0f, 0.0f);
        ASSERT_TRUE(world->ChangeRoom(8, -2, -2, true));
        ASSERT_EQ(world->currentRoom, 2);
        ASSERT_EQ(world->CurrentRoom()->doorCount, 2);
        ASSERT_EQ(world->sectors[1].rooms[1].enemies.at(0), enemy) << "room 1 stayed loaded";

        world->gameTime += 60000; // a minute in room 2
        ASSERT_TRUE(world->ChangeRoom(c.door, c.sector, c.room, c.throughDoor));
        ASSERT_EQ(world->currentRoom, 1);
        ASSERT_EQ(world->CurrentRoom()->enemies.at(0), enemy);
        EXPECT_EQ(enemy->time, world->gameTime);
        const float x = enemy->position.x;
        MotionStep(enemy, world->gameTime + 16);
        // At 150 px/s a 16 ms step moves 2.4 px. Replaying the minute spent away would move it
        // 9000 px.
        EXPECT_NEAR(enemy->position.x - x, 150.0f * 0.016f, 0.01f) << "one frame's step";
    }
}

TEST_F(RoomChangeTest, ATargetInAnotherSectorUnloadsTheOldOne)
{
    test::RecordingSound sound;
    world->hero.body.velocity = CVector2(100.0f, 0.0f);
    // ToSectorTwo leads to room 1, door 1, of sector 2. Sector 1 is unloaded, and both rooms of
    // sector 2 are loaded.
    ASSERT_TRUE(world->ChangeRoom(test::ToSectorTwo, -2, -2, true));
    EXPECT_EQ(world->currentSector, 2);
    EXPECT_EQ(world->currentRoom, 1);
    EXPECT_EQ(world->sectors[1].rooms, nullptr);
    EXPECT_EQ(Loaded(2), "AB");
    const CDoor& arrival = Door(1, 1);
    ExpectAt(world->hero.body, arrival.position.x + 55.0f, arrival.position.y + 128.0f);
    EXPECT_EQ(test::RecordingSound::Take(), "music 5, ambient 3, music 5, ambient 3")
        << "for the target room, then for room 0 of the new sector";
}

TEST_F(RoomChangeTest, TargetsThatCannotBeReachedChangeNothing)
{
    const struct {
        const char* what;
        int32_t door, sector, room;
        bool result;
    } cases[] = {
        {"a link to sector 0 leaves the game", test::ToExit, -2, -2, false},
        {"sector 0 named directly", 0, 0, 0, false},
        {"a room the sector does not have", test::ToRoomPastCount, -2, -2, false},
        {"a sector the world does not have", test::ToSectorPastCount, -2, -2, false},
        {"a sector without a text file", test::ToSectorWithoutFile, -2, -2, false},
        {"room 99 named directly", 0, 1, 99, false},
        {"a negative sector", 0, -7, 0, false},
        {"a door the room does not have", 40, -2, -2, true},
    };
    // The hero's position is set apart from any arrival spot, so any placement would show.
    world->hero.body.position = CVector2(300.0f, 200.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(world->ChangeRoom(c.door, c.sector, c.room, true), c.result);
        EXPECT_EQ(world->currentSector, 1);
        EXPECT_EQ(world->currentRoom, 0);
        EXPECT_EQ(Loaded(), "AB.D...H");
        EXPECT_FLOAT_EQ(world->hero.body.position.x, 300.0f);
    }
}

TEST_F(RoomChangeTest, AnArrivalDoorTheRoomDoesNotHavePutsTheHeroAsWithoutADoor)
{
    world->hero.body.velocity = CVector2(100.0f, 0.0f);
    // Room 1 has doors 0 to 8 only, so the link's door 9 is missing. The room still changes, and
    // the hero gets the no-door spot.
    ASSERT_TRUE(world->ChangeRoom(test::ToMissingArrivalDoor, -2, -2, true));
    EXPECT_EQ(world->currentRoom, 1);
    ExpectAt(world->hero.body, 512.0f, 640.0f);
    EXPECT_EQ(Loaded(), "ABC.....");
}

TEST_F(RoomChangeTest, TheHeroLeavesHisBlockBehind)
{
    CActor block;
    block.velocity = CVector2(0.0f, -200.0f);
    // The hero rides a block moving up at 200. After the change he has no platform, and his
    // vertical speed is 0 rather than the block's -200.
    world->hero.body.platform = &block;
    world->hero.body.velocity = CVector2(50.0f, 0.0f);
    ASSERT_TRUE(world->ChangeRoom(test::ToSectorTwo, -2, -2, true));
    EXPECT_EQ(world->hero.body.platform, nullptr);
    EXPECT_FLOAT_EQ(world->hero.body.velocity.y, 0.0f) << "without the block's velocity";
}

} // namespace
