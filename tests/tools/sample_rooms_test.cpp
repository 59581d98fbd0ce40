// Sample rooms read back: every room of the sample world loads with the game's own reader and
// holds the layers and objects its plan lists.
#include <gtest/gtest.h>

#include <cstring>

#include "game/world/profile.h"
#include "game/world/room.h"
#include "tests/app/game_folder.h"
#include "tools/makeworld/sample_world.h"

namespace {

class SampleRooms : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(makeworld::WriteSampleWorld(makeworld::WorldFolder(root.string())));
        CProfile* profile = CProfile::Instance();
        profile->roomRewardTaken = 0;
        std::memset(profile->keys, 0, sizeof(profile->keys));
        profile->openedDoors.clear();
    }
};

TEST_F(SampleRooms, EveryRoomLoadsWithWhatItsPlanHolds)
{
    for (const makeworld::SampleSector& sector : makeworld::SampleSectors())
        for (const auto& [number, plan] : sector.rooms) {
            SCOPED_TRACE("sector " + std::to_string(sector.number) + " room " + std::to_string(number));
            CRoom room;
            room.Load(static_cast<uint16_t>(sector.number), static_cast<uint16_t>(number));
            ASSERT_TRUE(room.loaded);
            for (int layer = 0; layer < 3; ++layer)
                if (!plan.layers[layer].image.empty()) {
                    EXPECT_EQ(room.layers[layer].width, plan.layers[layer].width) << "layer " << layer;
                    EXPECT_EQ(room.layers[layer].height, plan.layers[layer].height) << "layer " << layer;
                }
            EXPECT_EQ(room.doorCount, plan.doors.size());
            // The colonel brings his arm, a block of its own.
            const bool colonelRoom = sector.number == 4 && number == 4;
            EXPECT_EQ(room.blocks.size(), plan.blocks.size() + (colonelRoom ? 1 : 0));
            EXPECT_EQ(room.items.size(), plan.items.size());
            // The front end adds its buttons to the switches, boss rooms their bosses to the enemies.
            EXPECT_GE(room.switches.size(), plan.switches.size());
            EXPECT_GE(room.enemies.size(), plan.enemies.size());
        }
}

} // namespace
