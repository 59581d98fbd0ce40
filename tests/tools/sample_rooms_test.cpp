// Sample rooms read back: every room of the sample world loads with the game's own reader and
// holds the layers and objects its plan lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/actors/room_item.h"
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

// A box in room pixels.
struct Box {
    float left, top, right, bottom;
};

float Distance(float x, float y, const Box& b)
{
    const float dx = std::max({b.left - x, 0.0f, x - b.right});
    const float dy = std::max({b.top - y, 0.0f, y - b.bottom});
    return std::hypot(dx, dy);
}

// Bosses, their parts and the still hazards belong where they stand; everything else comes for
// the hero, who must see it coming when he walks in or is put back at his save.
bool ComesForTheHero(int32_t kind)
{
    switch (kind) {
    case EnemyReadMe: case EnemySoundBoss: case EnemySpeaker: case EnemyVideoBoss:
    case EnemyElectronGun: case EnemyColonel: case EnemyLava: case EnemySpike:
        return false;
    default:
        return true;
    }
}

TEST_F(SampleRooms, NoEnemyStartsNearADoorOrASaveStation)
{
    constexpr float kClearance = 256.0f;
    for (const makeworld::SampleSector& sector : makeworld::SampleSectors())
        for (const auto& [number, plan] : sector.rooms) {
            CRoom room;
            room.Load(static_cast<uint16_t>(sector.number), static_cast<uint16_t>(number));
            ASSERT_TRUE(room.loaded);
            std::vector<std::pair<std::string, Box>> places;
            for (uint16_t i = 0; i < room.doorCount; ++i) {
                const CDoor& d = room.doors[i];
                const bool hatch = d.kind == 2 || d.kind == 3 || d.kind == 6 || d.kind == 7;
                const float x = d.position.x, y = d.position.y;
                places.push_back({"door " + std::to_string(i),
                                  hatch ? Box{x, y, x + 128, y + 32} : Box{x, y, x + 32, y + 128}});
            }
            for (const CRoomItem* item : room.items)
                if (item->type == CRoomItem::SaveStation) {
                    const float x = item->actor.position.x, y = item->actor.position.y;
                    places.push_back({"the save station", Box{x - 128, y - 256, x + 128, y}});
                }
            for (const CEnemy* e : room.enemies) {
                if (!ComesForTheHero(e->kind))
                    continue;
                for (const auto& [name, box] : places)
                    EXPECT_GE(Distance(e->position.x, e->position.y, box), kClearance)
                        << "sector " << sector.number << " room " << number << ": an enemy of kind " << e->kind
                        << " starts at (" << e->position.x << ", " << e->position.y << "), beside " << name;
            }
        }
}

} // namespace
