// Room items in the generated world: keys and health upgrades taken by the hero's body, and
// the save station's idle, pull and active states with the hero walking in and out.
#include "game/actors/door.h"
#include "game/actors/hero.h"
#include "game/actors/room_item.h"
#include "game/app/control_loop.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

namespace {

class RoomItemTest : public test::SampleWorldTest {
protected:
    void SetUp() override
    {
        SampleWorldTest::SetUp();
        ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
        // Room 1 of sector 1 has no items of its own; its first door is on the left wall.
        ASSERT_TRUE(World().ChangeRoom(0, 1, 1, false));
        ASSERT_TRUE(Room().items.empty());
        now = World().gameTime;
    }
    CRoomItem& Add(int32_t type, int32_t a, int32_t b, float x, float y)
    {
        auto* item = new CRoomItem(type, a, b);
        if (type == CRoomItem::Key)
            EXPECT_TRUE(item->SetupKey(a));
        else if (type == CRoomItem::HealthUpgrade)
            EXPECT_TRUE(item->SetupHealthUpgrade());
        else
            EXPECT_TRUE(item->SetupSaveStation());
        item->SetPosition(x, y);
        Room().items.push_back(item);
        return *item;
    }
    // The hero's body at (x, y), at rest or moving, in the given state.
    void Place(float x, float y, float vx = 0.0f, HeroState state = &CHero::WalkState)
    {
        CActor& body = World().hero.body;
        body.position = body.previousPosition = CVector2(x, y);
        body.velocity = CVector2(vx, 0);
        World().hero.state = state;
    }
    void Run(CRoomItem& item) { item.state(&item, now, 0); }

    uint32_t now = 0;
};

TEST_F(RoomItemTest, KeysAreTakenIntoTheProfileAndTheStatusBand)
{
    CProfile* profile = CProfile::Instance();
    profile->keys[2] = 0;
    World().hero.keys[2].SetCollected(false);
    CRoomItem& key = Add(CRoomItem::Key, 2, 0, 300, 640);
    key.actor.currentFrame = 1;
    EXPECT_EQ(key.state, &CRoomItem::KeyWaitState);
    Place(900, 640);
    Run(key);
    EXPECT_EQ(key.state, &CRoomItem::KeyWaitState) << "not touched";
    Place(310, 640);
    Run(key);
    EXPECT_EQ(key.state, RoomItemState(DoNothingState));
    EXPECT_EQ(key.actor.currentFrame, 0);
    EXPECT_TRUE(key.collected);
    EXPECT_EQ(profile->keys[2], 1);
    EXPECT_TRUE(World().hero.keys[2].collected);
    EXPECT_EQ(World().hero.keys[2].actor.currentFrame, 1);

    // A key the profile holds already: the same bytes again.
    CRoomItem& again = Add(CRoomItem::Key, 2, 0, 310, 640);
    Run(again);
    EXPECT_EQ(profile->keys[2], 1);
    EXPECT_EQ(again.actor.currentFrame, 0);

    // Set-ups of another type load nothing.
    CRoomItem station(CRoomItem::SaveStation, 1, 1);
    EXPECT_FALSE(station.SetupKey(0));
    EXPECT_FALSE(station.SetupHealthUpgrade());
    EXPECT_EQ(station.actor.animations, nullptr);
    CRoomItem upgrade(CRoomItem::HealthUpgrade, 0, 1);
    EXPECT_FALSE(upgrade.SetupSaveStation());
}

TEST_F(RoomItemTest, UpgradesWithOneBitGiveOnePoint)
{
    CProfile* profile = CProfile::Instance();
    profile->healthUpgrades = 0;
    World().hero.ResetHealth();
    CRoomItem& first = Add(CRoomItem::HealthUpgrade, 3, 1, 300, 640);
    CRoomItem& second = Add(CRoomItem::HealthUpgrade, 3, 1, 600, 640);
    EXPECT_EQ(first.actor.currentFrame, 1);
    World().hero.health = 2;
    Place(310, 640);
    Run(first);
    EXPECT_EQ(first.state, RoomItemState(DoNothingState));
    EXPECT_EQ(profile->healthUpgrades, 1 << 3);
    EXPECT_EQ(World().hero.GetMaxHealth(), 6);
    EXPECT_EQ(World().hero.GetHealth(), 6) << "healed to the new maximum";
    Place(610, 640);
    Run(second);
    EXPECT_EQ(World().hero.GetMaxHealth(), 6);

    // Bit numbers outside the byte take nothing (and shift nothing out of range).
    for (int32_t bit : {8, 40, -1}) {
        CRoomItem& odd = Add(CRoomItem::HealthUpgrade, bit, 1, 900, 640);
        EXPECT_EQ(odd.state, &CRoomItem::HealthUpgradeState) << bit;
        Place(910, 640);
        Run(odd);
        EXPECT_EQ(profile->healthUpgrades, 1 << 3) << bit;
    }
    // One already taken waits no more.
    CRoomItem& taken = Add(CRoomItem::HealthUpgrade, 35, 1, 700, 640); // 35 mod 32 = bit 3
    EXPECT_EQ(taken.state, RoomItemState(DoNothingState));
    EXPECT_EQ(taken.actor.currentFrame, 0);
}

TEST_F(RoomItemTest, UpgradeSpinsThroughItsFramesButNeverShowsTheEmptyOne)
{
    CProfile::Instance()->healthUpgrades = 0;
    CRoomItem& upgrade = Add(CRoomItem::HealthUpgrade, 0, 1, 300, 400);
    Place(900, 640);
    upgrade.actor.time = now;
    upgrade.actor.currentFrame = 7;
    now += 101;
    Run(upgrade);
    EXPECT_EQ(upgrade.actor.currentFrame, 1);
    now += 100;
    Run(upgrade);
    EXPECT_EQ(upgrade.actor.currentFrame, 1) << "100 ms are not more than 100";
}

TEST_F(RoomItemTest, StationIsSolidUnlessTheHeroWalksOnTheFloor)
{
    CRoomItem& station = Add(CRoomItem::SaveStation, 1, 1, 600, 640);
    const struct {
        const char* name;
        HeroState state;
        float y;
    } solid[] = {{"jumping", &CHero::JumpState, 640},
                 {"falling", &CHero::FallState, 640},
                 {"crouching", &CHero::CrouchState, 640},
                 {"walking above the floor line", &CHero::WalkState, 629}};
    for (const auto& c : solid) {
        // Moving in from the left: set back against the station's left edge.
        CActor& body = World().hero.body;
        Place(460, c.y, 240, c.state);
        body.previousPosition.x = 440;
        Run(station);
        EXPECT_EQ(station.state, &CRoomItem::SaveStationIdleState) << c.name;
        EXPECT_LE(body.position.x, 472.0f) << c.name;
        EXPECT_FALSE(World().heroHeld) << c.name;
    }
}

TEST_F(RoomItemTest, MovingHeroIsPulledInAndTheRestorePointOpens)
{
    CRoomItem& station = Add(CRoomItem::SaveStation, 1, 1, 600, 640);
    const float doorX = Room().doors[0].position.x;
    ASSERT_LT(doorX, 500.0f) << "room 1's first door is on the left";
    Place(740, 640, -240);
    Run(station);
    EXPECT_EQ(station.state, &CRoomItem::SaveStationPullState);
    EXPECT_EQ(station.pullPending, 1);
    EXPECT_EQ(World().hero.body.velocity, CVector2(0, 0)) << "stopped";

    // Pulled left toward the middle: the door lies further left, so the pull ends at once.
    Run(station);
    EXPECT_TRUE(World().heroHeld);
    EXPECT_EQ(station.actor.currentAnimation, 1);
    EXPECT_FLOAT_EQ(World().hero.body.position.x, 600);
    EXPECT_EQ(station.pullPending, 0);
    EXPECT_EQ(World().currentPage, RestorePointPage);
    EXPECT_EQ(station.state, &CRoomItem::SaveStationPullState) << "until the page has closed";
    ShowMenuPage(-1);
    Run(station);
    EXPECT_EQ(station.state, &CRoomItem::SaveStationActiveState);

    // Active: healed, walked out toward the first door, the status-band keys refreshed.
    CProfile::Instance()->keys[1] = 1;
    CProfile::Instance()->keys[0] = 0;
    World().hero.health = 1;
    Run(station);
    EXPECT_EQ(World().hero.GetHealth(), World().hero.GetMaxHealth());
    EXPECT_FLOAT_EQ(World().hero.body.velocity.x, -World().hero.body.speed);
    EXPECT_TRUE(World().hero.keys[1].collected);
    EXPECT_EQ(World().hero.keys[1].actor.currentFrame, 1);
    EXPECT_FALSE(World().hero.keys[0].collected);
    EXPECT_EQ(World().hero.keys[0].state, &CRoomItem::KeyWaitState);

    // Out of the station: idle again, let go.
    Place(100, 640);
    Run(station);
    EXPECT_EQ(station.state, &CRoomItem::SaveStationIdleState);
    EXPECT_FALSE(World().heroHeld);
}

TEST_F(RoomItemTest, PullTowardTheDoorRunsUntilThePullTurns)
{
    CRoomItem& station = Add(CRoomItem::SaveStation, 1, 1, 600, 640);
    // From the door's side the hero is pulled right, away from the door, so he moves on.
    Place(470, 640, 240);
    Run(station);
    ASSERT_EQ(station.state, &CRoomItem::SaveStationPullState);
    Run(station);
    EXPECT_FLOAT_EQ(World().hero.body.velocity.x, World().hero.body.speed);
    EXPECT_EQ(World().currentPage, -1);
    EXPECT_EQ(station.pullPending, 1);
}

TEST_F(RoomItemTest, StandingHeroIsHealedAtOnceWithoutThePage)
{
    CRoomItem& station = Add(CRoomItem::SaveStation, 1, 1, 600, 640);
    World().hero.health = 1;
    Place(600, 640);
    Run(station);
    EXPECT_EQ(station.state, &CRoomItem::SaveStationActiveState);
    EXPECT_EQ(World().hero.GetHealth(), World().hero.GetMaxHealth());
    EXPECT_EQ(World().currentPage, -1);
}

TEST_F(RoomItemTest, StationInARoomWithoutDoorsEndsThePullAndWalksOutRight)
{
    CRoomItem& station = Add(CRoomItem::SaveStation, 1, 1, 600, 640);
    CRoom& room = Room();
    CDoor* doors = room.doors;
    const uint16_t count = room.doorCount;
    room.doors = nullptr;
    room.doorCount = 0;
    Place(500, 640, 240);
    Run(station);
    Run(station);
    EXPECT_EQ(World().currentPage, RestorePointPage);
    EXPECT_FLOAT_EQ(World().hero.body.position.x, 600);
    ShowMenuPage(-1);
    Run(station);
    Run(station);
    EXPECT_FLOAT_EQ(World().hero.body.velocity.x, World().hero.body.speed);
    room.doors = doors;
    room.doorCount = count;
}

// The sample world's first room: the hero put back on the floor at (512, 640), as after a
// death, stands in the station, is healed and walked out toward the way on.
TEST_F(RoomItemTest, FirstRoomsStationWalksTheRespawnedHeroOut)
{
    ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
    CRoom& room = Room();
    ASSERT_FALSE(room.items.empty());
    CRoomItem& station = *room.items[0];
    ASSERT_EQ(station.type, CRoomItem::SaveStation);
    World().hero.health = 2;
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(World().hero.GetHealth(), World().hero.GetMaxHealth());
    EXPECT_EQ(World().currentPage, -1);
    for (int i = 0; i < 120 && station.state != &CRoomItem::SaveStationIdleState; ++i)
        Frame();
    EXPECT_EQ(station.state, &CRoomItem::SaveStationIdleState);
    EXPECT_FALSE(World().heroHeld);
    EXPECT_GT(World().hero.body.position.x, 700.0f);
    Screenshot("station_walk_out.png");
}

} // namespace
