// The bosses as the room reader leaves them: each boss room of the generated world read with
// its boss unbeaten and beaten, the beaten state kept across a save and a load.
#include "game/actors/block.h"
#include "game/actors/bosses/bosses.h"
#include "game/actors/enemy.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The fixture extends the sample-world fixture, so every room read here comes from the generated
// world. Its two helpers read a room's enemy kinds and set the profile singleton's three boss
// flags.
class BossSpawnTest : public test::SampleWorldTest {
protected:
    // Returns the kind of each enemy in the room's list order. A whole room can then be compared
    // with one expected vector, and a wrong count fails as clearly as a wrong kind.
    static std::vector<int32_t> Kinds(const CRoom& room)
    {
        std::vector<int32_t> kinds;
        for (const CEnemy* e : room.enemies)
            kinds.push_back(e->kind);
        return kinds;
    }
    // Writes the same value to all three boss fields of the profile singleton. Rooms consult these
    // flags when they load, so the flags must be set before each Load they should affect.
    static void SetBeaten(bool beaten)
    {
        CProfile* p = CProfile::Instance();
        p->readMeBeaten = p->soundBossBeaten = p->videoBossBeaten = beaten ? 1 : 0;
    }
};

// Reads each of the four boss rooms with every boss unbeaten and checks the enemies and parts that
// the reader created.
TEST_F(BossSpawnTest, EachBossRoomGetsItsBossAndParts)
{
    SetBeaten(false);
    {
        CRoom room;
        room.Load(1, 4);
        // ASSERT rather than EXPECT, because the next line dereferences enemies[0].
        ASSERT_EQ(Kinds(room), std::vector<int32_t>{EnemyReadMe});
        const CEnemy& readMe = *room.enemies[0];
        EXPECT_EQ(readMe.brain.thinkSlot, ReadMeThink);
        EXPECT_EQ(readMe.hitPoints, 3);
        EXPECT_EQ(readMe.brain.readMeNumber, 3);
        EXPECT_EQ(readMe.position, CVector2(384, 640));
    }
    {
        CRoom room;
        room.Load(2, 19);
        // The sound boss comes first and is followed by five enemies of kind 7. The loop starts at
        // index 1 to collect their subKind, which the room lists out of numeric order.
        ASSERT_EQ(Kinds(room), (std::vector<int32_t>{6, 7, 7, 7, 7, 7}));
        std::vector<int32_t> numbers;
        for (size_t i = 1; i < room.enemies.size(); ++i)
            numbers.push_back(room.enemies[i]->subKind);
        EXPECT_EQ(numbers, (std::vector<int32_t>{4, 2, 3, 0, 1}));
        EXPECT_EQ(room.enemies[0]->brain.thinkSlot, SoundBossThink);
        EXPECT_EQ(room.enemies[0]->brain.attackSlot, SoundBossAttack);
    }
    {
        CRoom room;
        room.Load(3, 24);
        // Here the boss is last, after six enemies of kind 11. The loop therefore reads indices 0
        // to 5, and index 6 is the boss.
        ASSERT_EQ(Kinds(room), (std::vector<int32_t>{11, 11, 11, 11, 11, 11, 10}));
        std::vector<float> offsets;
        for (size_t i = 0; i < 6; ++i)
            offsets.push_back(room.enemies[i]->brain.memory.position.x);
        // The offsets form two runs with a step of 256 (80, 336, 592 and 1360, 1616, 1872), with a
        // gap of 768 between 592 and 1360.
        EXPECT_EQ(offsets, (std::vector<float>{80, 336, 592, 1360, 1616, 1872}));
        EXPECT_EQ(room.enemies[6]->brain.thinkSlot, VideoBossThink);
    }
    {
        CRoom room;
        room.Load(4, 4);
        ASSERT_FALSE(room.enemies.empty());
        // The colonel is expected as the room's last enemy. His platform must be the very block
        // object that is last in the room's block list, compared by pointer.
        const CEnemy& colonel = *room.enemies.back();
        EXPECT_EQ(colonel.kind, EnemyColonel);
        EXPECT_EQ(colonel.hitPoints, 1000);
        EXPECT_EQ(colonel.brain.memory.acceleration.y, 380.0f);
        ASSERT_FALSE(room.blocks.empty());
        EXPECT_EQ(room.blocks.back()->group, 666);
        EXPECT_EQ(colonel.brain.memory.platform, room.blocks.back()) << "his arm";
    }
    // Reading room 3 of the same sector checks that no enemy there is a colonel.
    CRoom other;
    other.Load(4, 3);
    for (const CEnemy* e : other.enemies)
        EXPECT_NE(e->kind, EnemyColonel) << "only the boss room";
}

// Sets the flags, saves, clears them in memory and loads, so the beaten state the rooms see can
// only come from the stored profile.
TEST_F(BossSpawnTest, BeatenBossesComeBackBeatenAfterASaveAndALoad)
{
    World().selectedProfile = 1;
    SetBeaten(true);
    ASSERT_TRUE(CProfile::Instance()->Save());
    // Clearing between Save and Load means a Load that restored nothing would leave every boss
    // unbeaten and fail the checks below.
    SetBeaten(false);
    ASSERT_TRUE(CProfile::Instance()->Load());

    CRoom readMeRoom;
    readMeRoom.Load(1, 4);
    ASSERT_EQ(Kinds(readMeRoom), std::vector<int32_t>{EnemyReadMe});
    // A beaten read-me keeps its single enemy but starts in ReadMeDefeated. Its room still has a
    // text menu, expected in state 3.
    EXPECT_EQ(readMeRoom.enemies[0]->brain.thinkSlot, ReadMeDefeated);
    ASSERT_NE(readMeRoom.textMenu, nullptr);
    EXPECT_EQ(readMeRoom.textMenu->state, 3) << "its texts start after the fight";

    CRoom soundRoom;
    soundRoom.Load(2, 19);
    // Beaten sound and video rooms hold only the boss itself, and each boss starts in its defeated
    // think with a fixed frame or animation.
    ASSERT_EQ(Kinds(soundRoom), std::vector<int32_t>{EnemySoundBoss}) << "no speakers";
    EXPECT_EQ(soundRoom.enemies[0]->currentFrame, 2);
    EXPECT_EQ(soundRoom.enemies[0]->brain.thinkSlot, SoundBossDefeated);

    CRoom videoRoom;
    videoRoom.Load(3, 24);
    ASSERT_EQ(Kinds(videoRoom), std::vector<int32_t>{EnemyVideoBoss}) << "no guns";
    EXPECT_EQ(videoRoom.enemies[0]->currentAnimation, 3);
    EXPECT_EQ(videoRoom.enemies[0]->brain.thinkSlot, VideoBossDefeated);
}

} // namespace

namespace {

// Rooms whose data the bosses cannot rely on.
class BossGuardTest : public BossSpawnTest {
protected:
    // Moves to room 0 of sector 1 first and then to the target, with both calls asserted to
    // succeed.
    void Enter(uint16_t sector, uint16_t room)
    {
        ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
        ASSERT_TRUE(World().ChangeRoom(0, sector, room, false));
    }
};

// After entering the read-me room, its text menu is deleted and nulled. The think is then called
// directly and must skip straight to ReadMeWaitMusic.
TEST_F(BossGuardTest, AReadMeRoomWithoutItsTextStartsTheFightAtOnce)
{
    SetBeaten(false);
    Enter(1, 4);
    // The pointer is nulled after delete so that the room and the checks below see no menu rather
    // than a freed one.
    delete Room().textMenu;
    Room().textMenu = nullptr;
    // The read-me is taken from the back of the enemy list, and its kind is asserted before its
    // think functions run on it.
    CEnemy* readMe = Room().enemies.back();
    ASSERT_EQ(readMe->kind, EnemyReadMe);
    ReadMeThink(readMe, World().gameTime, 0);
    EXPECT_EQ(readMe->brain.thinkSlot, ReadMeWaitMusic) << "no text to wait for";
    // The defeated state places no text and opens what doors there are.
    ReadMeDefeated(readMe, World().gameTime, 0);
    EXPECT_EQ(Room().textMenu, nullptr);
}

TEST_F(BossGuardTest, TheVideoBossEndShowsAtMostFiveUnitsInTheHealthRow)
{
    SetBeaten(false);
    // The upgrades are set before Enter. ResetHealth below then rebuilds the hero's health from
    // them.
    CProfile::Instance()->healthUpgrades = 0x3; // two upgrades: a maximum of 7
    Enter(3, 24);
    World().hero.ResetHealth();
    ASSERT_EQ(World().hero.GetMaxHealth(), 7);
    CEnemy* videoBoss = Room().enemies.back();
    ASSERT_EQ(videoBoss->kind, EnemyVideoBoss);
    // Calls the dying state directly. The health row's frame is expected to stop at 5 even though
    // the maximum is 7.
    VideoBossDying(videoBoss, World().gameTime, 0);
    EXPECT_EQ(World().hero.healthRow.currentFrame, 5);
}

} // namespace
