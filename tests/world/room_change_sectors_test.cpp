// CWorld::ChangeRoom at the borders of the arena and the front end, the crash screen's first
// visit, and the pending death effects finished at a room change.
#include "game/actors/death_effect.h"
#include "game/actors/enemy.h"
#include "game/actors/room_item.h"
#include "game/input/input.h"
#include "platform/core/testing.h"
#include "tests/world/room_change_fixture.h"
#include "tests/world/sector_music_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using test::RecordingSound;
using test::RoomChangeTest;

TEST_F(RoomChangeTest, TheArenaHasItsOwnBindingsAndTheAdventureSetComesBack)
{
    CInput* input = CInput::Instance();
    input->SetDefaultBindings();
    input->bindings[0] = 44; // the player's adventure set
    // Profile set 1 starts as a copy of the adventure set with action 0 changed to 16, so the
    // check below can tell which set is active.
    std::copy(input->bindings, input->bindings + ActionCount, profile->bindings[1]);
    profile->bindings[1][0] = 16; // the arena set
    world->hero.health = 2;
    world->hero.body.position = CVector2(300.0f, 200.0f);

    RecordingSound sound;
    // The ToArena link leads to sector 8, room 0. Entering it unloads sector 1, makes the arena
    // set active, keeps the adventure set in profile set 0, and heals the hero without moving him.
    ASSERT_TRUE(world->ChangeRoom(test::ToArena, -2, -2, true));
    EXPECT_EQ(world->currentSector, ArenaSector);
    EXPECT_EQ(world->currentRoom, 0);
    EXPECT_EQ(world->sectors[1].rooms, nullptr);
    EXPECT_EQ(input->bindings[0], 16);
    EXPECT_EQ(profile->bindings[0][0], 44) << "the adventure set is kept in the profile";
    EXPECT_EQ(world->hero.health, world->hero.maxHealth);
    EXPECT_FLOAT_EQ(world->hero.body.position.x, 300.0f) << "nobody is placed in the arena";
    EXPECT_EQ(RecordingSound::Take(), "music 11, ambient -1, music 11");

    // A binding changed in the arena must be saved into profile set 1 when the arena is left, and
    // the adventure value 44 must come back.
    input->bindings[0] = 30; // rebound in the arena
    ASSERT_TRUE(world->ChangeRoom(0, 1, 0, false));
    EXPECT_EQ(world->currentSector, 1);
    EXPECT_EQ(input->bindings[0], 44);
    EXPECT_EQ(profile->bindings[1][0], 30);
}

class FrontEndExitTest : public RoomChangeTest {
protected:
    // The front end's room 0 with one door leading to door 1 of sector 1 room 0; the world
    // back in the front end.
    void SetUp() override
    {
        RoomChangeTest::SetUp();
        // Door 0 of this room links to door 1 of sector 1 room 0, the door that a new game arrives
        // at.
        WriteSector(7, "1\nRoom:0 Door:0 to Sector:1 Room:0 Door:1\n");
        makeworld::RoomPlan room = BasicRoom(32, 21);
        room.doors.push_back({31, 16, 0});
        WriteRoom(7, 0, makeworld::EncodeRoom(room));
        ASSERT_TRUE(world->ChangeRoom(0, FrontEndSector, 0, false));
        ASSERT_EQ(world->currentSector, FrontEndSector);
    }
};

enum class Arrival { LinkDoor, Station, NoDoor };

TEST_F(FrontEndExitTest, ANewGameStartsAtTheLinksDoorAndASavedOneAtItsStation)
{
    using enum Arrival;
    const struct {
        const char* what;
        uint16_t savedSector, savedRoom;
        uint16_t room;
        Arrival at;
    } cases[] = {
        {"new game", 1, 0, 0, LinkDoor},
        {"saved at a station", 1, 2, 2, Station},
        {"saved room without an item", 1, 3, 3, NoDoor},
        {"saved sector the world lacks", 12, 0, 0, LinkDoor},
        {"saved room the sector lacks", 1, 40, 0, LinkDoor},
        {"saved in sector 0", 0, 2, 0, LinkDoor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(world->ChangeRoom(0, FrontEndSector, 0, false));
        profile->savedSector = c.savedSector;
        profile->savedRoom = c.savedRoom;
        // The clock is stopped and ticks are set to 5000, so a clockStart of at least 5000 proves
        // that leaving the front end started the clock.
        profile->clockStart = 0;
        plat::testing::SetTicks(5000);
        world->hero.body.velocity = CVector2(100.0f, 0.0f);

        ASSERT_TRUE(world->ChangeRoom(0, -2, -2, true));
        EXPECT_EQ(world->currentSector, 1);
        EXPECT_EQ(world->currentRoom, c.room);
        EXPECT_EQ(world->sectors[FrontEndSector].rooms, nullptr);
        EXPECT_GE(profile->clockStart, 5000u) << "the play clock runs";
        const CActor& body = world->hero.body;
        if (c.at == LinkDoor) {
            const CDoor& t = Door(0, 1);
            // The offsets 55 and 128 match those of a kind-0 door entered while moving right in
            // TheHeroArrivesByTheKindOfTheDoor.
            EXPECT_FLOAT_EQ(body.position.x, t.position.x + 55.0f);
            EXPECT_FLOAT_EQ(body.position.y, t.position.y + 128.0f);
        } else if (c.at == Station) {
            ASSERT_FALSE(world->CurrentRoom()->items.empty());
            const CVector2 station = world->CurrentRoom()->items[0]->actor.position;
            EXPECT_FLOAT_EQ(body.position.x, station.x);
            EXPECT_FLOAT_EQ(body.position.y, station.y);
            EXPECT_FLOAT_EQ(body.previousPosition.x, station.x);
        } else {
            // 512, 640 is the spot used when there is no arrival door, as in the link-above-twenty
            // test.
            EXPECT_FLOAT_EQ(body.position.x, 512.0f);
            EXPECT_FLOAT_EQ(body.position.y, 640.0f);
        }
    }
}

TEST_F(RoomChangeTest, TheCrashScreenComesOnTheFirstWalkIntoSectorOneRoomSeven)
{
    profile->crashSeen = 0;
    RecordingSound sound;
    // The room is reached by an explicit target, which must not count as the first visit. The next
    // change walks back through room 7's door 0 to room 0.
    ASSERT_TRUE(world->ChangeRoom(7, 1, 7, false));
    EXPECT_EQ(profile->crashSeen, 0) << "arriving without a door does not count";
    ASSERT_TRUE(world->ChangeRoom(0, -2, -2, true));
    RecordingSound::Take();

    ASSERT_TRUE(world->ChangeRoom(test::ToRoomSeven, -2, -2, true));
    EXPECT_EQ(world->currentRoom, 7);
    // The first visit's record ends with a different music call than the later visit's record and
    // lacks its second ambient call.
    EXPECT_EQ(RecordingSound::Take(), "music 2, ambient -1, music 11") << "the music stops";
    EXPECT_EQ(profile->crashSeen, 1);
    EXPECT_EQ(world->currentPage, CrashPage);
    EXPECT_EQ(world->pages[CrashPage]->state, 1);
    ShowMenuPage(-1);

    ASSERT_TRUE(world->ChangeRoom(0, -2, -2, true));
    ASSERT_TRUE(world->ChangeRoom(test::ToRoomSeven, -2, -2, true));
    EXPECT_EQ(RecordingSound::Take(), "music 2, ambient -1, music 2, ambient -1")
        << "only once";
    EXPECT_EQ(world->currentPage, -1);
}

// Enemies tagged by their first place in the room's list.
std::vector<float> Tags(const CRoom& room)
{
    std::vector<float> tags;
    for (const CEnemy* enemy : room.enemies)
        tags.push_back(enemy->tag);
    return tags;
}

CDeathEffect* Effect(int32_t enemyIndex, bool lingering)
{
    auto* effect = new CDeathEffect();
    effect->enemyIndex = enemyIndex;
    if (lingering)
        effect->state = CDeathEffect::LingerState;
    return effect;
}

// Effects are handled from the last one. Index 9 is ignored and tag 1 is removed. The lingering
// effect leaves tag 0 in place. The effect naming index 3 still removes tag 3 after tag 1's
// removal moved it to index 2, which leaves {0, 2, 4}.
TEST_F(RoomChangeTest, FlushingFinishesEveryPendingDeathAtOnce)
{
    CRoom& room = *world->CurrentRoom();
    for (int i = 0; i < 5; ++i) {
        room.enemies.push_back(new CEnemy());
        room.enemies.back()->tag = static_cast<float>(i);
    }
    // From the last: an index the room lacks, enemy 1 (enemy 3 then moves to index 2), a
    // fade whose enemy is gone, and enemy 3.
    world->deathEffects = {Effect(3, false), Effect(0, true), Effect(1, false), Effect(9, false)};
    world->FlushDeathEffects();
    EXPECT_TRUE(world->deathEffects.empty());
    EXPECT_EQ(Tags(room), (std::vector<float>{0, 2, 4}));
}

TEST_F(RoomChangeTest, EveryRoomChangeFinishesThePendingDeathsOfTheRoomLeft)
{
    // Door 0 of room 0 leads into room 1, where the fixture's one enemy stands.
    ASSERT_TRUE(world->ChangeRoom(0, -2, -2, true));
    CRoom& one = *world->CurrentRoom();
    ASSERT_EQ(one.enemies.size(), 1u);
    one.enemies.push_back(new CEnemy());
    world->deathEffects = {Effect(0, false)};
    // The reference to room 1 stays usable after leaving, because room 1 stays loaded as a
    // neighbour of room 2.
    ASSERT_TRUE(world->ChangeRoom(8, -2, -2, true));
    EXPECT_TRUE(world->deathEffects.empty());
    EXPECT_EQ(one.enemies.size(), 1u) << "through a door";

    world->deathEffects = {Effect(0, false)};
    CRoom& two = *world->CurrentRoom();
    two.enemies.push_back(new CEnemy());
    // With an explicit target and no door, room 2's pending death is still finished before room 2
    // is left.
    ASSERT_TRUE(world->ChangeRoom(0, 1, 0, false));
    EXPECT_TRUE(world->deathEffects.empty());
    EXPECT_TRUE(two.enemies.empty()) << "and without one, before the room is left";
}

} // namespace
