// The front end's delete passage: walking from its room 4 into room 0 deletes the selected
// profile's save and the hero still arrives at the door of the rebuilt room.
#include "game/actors/hero.h"
#include "tests/world/room_change_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

class DeletePassageTest : public test::RoomChangeTest {
protected:
    // The front end's rooms 0 to 4; room 4's door leads to room 0's, and room 4's other door
    // to room 3's.
    void SetUp() override
    {
        RoomChangeTest::SetUp();
        WriteSector(7, "5\nRoom:4 Door:0 to Sector:7 Room:0 Door:0\n"
                       "Room:4 Door:1 to Sector:7 Room:3 Door:0\n"
                       "Room:0 Door:0 to Sector:7 Room:4 Door:0\n");
        for (int r = 0; r < 5; ++r) {
            makeworld::RoomPlan room = BasicRoom(32, 21);
            room.doors.push_back({r == 0 ? 31 : 0, 16, 0});
            if (r == 4)
                room.doors.push_back({31, 16, 0});
            WriteRoom(7, r, makeworld::EncodeRoom(room));
        }
        std::ofstream(root / "profile2.kzs", std::ios::binary) << std::string(583, '\0');
        world->selectedProfile = 2;
        ASSERT_TRUE(world->ChangeRoom(0, FrontEndSector, 4, false));
    }
};

TEST_F(DeletePassageTest, WalkingIntoRoomZeroDeletesTheSelectedProfile)
{
    profile->readMeBeaten = 1;
    world->hero.health = 1;
    world->hero.body.velocity.x = -300.0f;
    ASSERT_TRUE(world->ChangeRoom(0, -2, -2, true));

    EXPECT_FALSE(std::filesystem::exists(root / "profile2.kzs"));
    EXPECT_EQ(world->selectedProfile, 0);
    EXPECT_EQ(profile->readMeBeaten, 0);
    EXPECT_EQ(world->hero.GetHealth(), 5);
    EXPECT_EQ(world->currentRoom, 0);
    CDoor& arrival = Door(0, 0);
    EXPECT_EQ(world->hero.body.position.x, arrival.position.x - 20.0f)
        << "placed at the door of the rebuilt room";
    EXPECT_EQ(arrival.opening, 0);
}

TEST_F(DeletePassageTest, OtherPassagesKeepTheProfile)
{
    world->hero.body.velocity.x = 300.0f;
    ASSERT_TRUE(world->ChangeRoom(1, -2, -2, true));
    EXPECT_EQ(world->currentRoom, 3);
    EXPECT_TRUE(std::filesystem::exists(root / "profile2.kzs"));
    EXPECT_EQ(world->selectedProfile, 2);
}

} // namespace
