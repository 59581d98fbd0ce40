// The hero's health: the damage rule with its protection time, the two status-band rows,
// healing, death, the respawn in each of its modes, and the arm sprite's place.
#include "hero_fixture.h"

#include "game/actors/block.h"
#include "game/actors/enemy.h"
#include "game/actors/hero.h"
#include "game/graphics/graphics.h"
#include "game/world/profile.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

using namespace hero_test;

// Tests the hero's health, respawn and arm placement in the hero fixture's two-room sector, whose
// recording sound engine counts effect and music requests. SetUp saves the profile's upgrade bits
// and saved place, and TearDown restores them, so cases may rewrite and save the profile. Upgrades
// sets the bits and then resets health to the maximum they give. Damage is applied through
// TakeDamage at explicit game times, and the health and buffer rows are read through their current
// frames.
class HeroHealthTest : public HeroTest {
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        CProfile* profile = CProfile::Instance();
        saved_ = {profile->healthUpgrades, profile->savedSector, profile->savedRoom};
        // healthRow.time is cleared so that a first hit at 5000 never falls within the protection
        // time of an earlier one.
        Hero().healthRow.time = 0;
    }
    void TearDown() override
    {
        CProfile* profile = CProfile::Instance();
        profile->healthUpgrades = saved_.upgrades;
        profile->savedSector = saved_.sector;
        profile->savedRoom = saved_.room;
        HeroTest::TearDown();
    }

    // Full health with `upgrades` as the profile's upgrade bits.
    void Upgrades(uint8_t upgrades)
    {
        CProfile::Instance()->healthUpgrades = upgrades;
        // ResetHealth reads the upgrade bits, so they must be set before it is called.
        Hero().ResetHealth();
    }

private:
    struct {
        uint8_t upgrades;
        uint16_t sector, room;
    } saved_{};
};

TEST_F(HeroHealthTest, AtMostOneHitPerSecondAndAnIgnoredHitIsNotRecorded)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> hits; // game times of hits of 1 point
        uint16_t health;
    } const cases[] = {
        {"999 ms apart", {5000, 5999}, 4},
        {"exactly 1000 ms apart", {5000, 6000}, 4},
        {"1001 ms apart", {5000, 6001}, 3},
        {"the hit in between does not restart the interval", {5000, 5999, 6001}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Upgrades(0);
        Hero().healthRow.time = 0;
        // Hits at 5000 and 6000 cost one point in all, 5 to 4; at 6001 the second hit counts as
        // well. The ignored hit at 5999 sets no new start, so 6001 still counts from 5000.
        for (uint32_t t : c.hits)
            Hero().TakeDamage(1, t);
        EXPECT_EQ(Hero().GetHealth(), c.health);
    }
}

TEST_F(HeroHealthTest, TheRowsShowFiveUnitsAndTheRestAbove)
{
    struct Case {
        const char* name;
        uint8_t upgrades;
        int32_t damage;
        uint16_t health, healthRow, bufferRow;
    } const cases[] = {
        {"no upgrades, full", 0x00, 0, 5, 5, 0},
        {"no upgrades, hit", 0x00, 2, 3, 3, 0},
        {"two upgrades, full", 0x03, 0, 7, 5, 2},
        {"two upgrades, hit of 1", 0x03, 1, 6, 5, 1},
        {"two upgrades, hit of 3", 0x03, 3, 4, 4, 0},
        // The rows have six frames: more than ten points still show as 5 and 5.
        {"every upgrade bit, full", 0xFF, 0, 13, 5, 5},
        {"every upgrade bit, hit of 4", 0xFF, 4, 9, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Upgrades(c.upgrades);
        Hero().healthRow.time = 0;
        if (c.damage)
            Hero().TakeDamage(c.damage, 5000);
        EXPECT_EQ(Hero().GetHealth(), c.health);
        // The maximum is 5 plus one per set upgrade bit: 0x03 gives 7 and 0xFF gives 13.
        EXPECT_EQ(Hero().GetMaxHealth(), 5 + std::popcount(c.upgrades));
        // The health row shows up to 5 points and the buffer row the rest: 7 points show as 5 and
        // 2, while 4 points after a hit of 3 all sit in the health row.
        EXPECT_EQ(Hero().healthRow.currentFrame, c.healthRow);
        EXPECT_EQ(Hero().bufferRow.currentFrame, c.bufferRow);
    }
}

TEST_F(HeroHealthTest, HealingStopsAtTheMaximum)
{
    Upgrades(0x01); // 6 points
    // 6 - 3 leaves 3, and each Heal adds one.
    Hero().TakeDamage(3, 5000);
    Hero().Heal(1);
    EXPECT_EQ(Hero().GetHealth(), 4);
    EXPECT_EQ(Hero().healthRow.currentFrame, 4);
    Hero().Heal(1);
    Hero().Heal(1);
    // After two more heals, 6 points show as 5 in the health row and 1 in the buffer row.
    EXPECT_EQ(Hero().healthRow.currentFrame, 5);
    EXPECT_EQ(Hero().bufferRow.currentFrame, 1);
    Hero().Heal(1);
    // The fourth heal would make 7, but health stays at the maximum of 6.
    EXPECT_EQ(Hero().GetHealth(), 6);
}

TEST_F(HeroHealthTest, TheHurtSoundIsSilentWhileABossSilencesIt)
{
    // Effect 0 is the request this test counts as the hurt sound; with hurtSoundOn false, none is
    // made.
    World().hurtSoundOn = false;
    Hero().TakeDamage(1, 5000);
    EXPECT_EQ(engine.Count('e', 0), 0);
    World().hurtSoundOn = true;
    // 7000 is more than 1000 ms after 5000, so this hit counts: 5 - 2 = 3.
    Hero().TakeDamage(1, 7000);
    EXPECT_EQ(engine.Count('e', 0), 1);
    EXPECT_EQ(Hero().GetHealth(), 3);
}

TEST_F(HeroHealthTest, DamageEqualToHealthKillsAndBringsHimBackAtTheSave)
{
    CProfile::Instance()->savedSector = 1;
    CProfile::Instance()->savedRoom = 1;
    Upgrades(0x01);
    World().selectedProfile = 1;
    ASSERT_TRUE(CProfile::Instance()->Save()) << "the respawn reads the save back";
    // 6 - 4 leaves 2, so the next hit of 2 brings health to exactly zero.
    Hero().TakeDamage(4, 5000);
    ASSERT_EQ(Hero().GetHealth(), 2);
    // Set beforehand, so the check afterwards shows the respawn clears it.
    World().cameraReleased = true;
    engine.requests.clear();

    // 7000 is past the protection time of the hit at 5000.
    Hero().TakeDamage(2, 7000);
    EXPECT_EQ(Hero().GetHealth(), 6) << "full health again";
    EXPECT_TRUE(Hero().state == HeroState(DoNothingState)) << "out of play";
    EXPECT_TRUE(Hero().previousState == &CHero::WalkState);
    EXPECT_EQ(World().currentSector, 1);
    EXPECT_EQ(World().currentRoom, 1);
    EXPECT_EQ(Hero().body.position, CVector2(512, 640));
    EXPECT_FALSE(World().cameraReleased);
    EXPECT_EQ(engine.Count('e', 0), 0) << "no hurt sound";
    // Effect 1 plays once in place of the hurt sound, and the last request is music track 4.
    EXPECT_EQ(engine.Count('e', 1), 1);
    ASSERT_FALSE(engine.requests.empty());
    EXPECT_EQ(engine.requests.back(), (CRecordingEngine::Request{'m', 4}));
}

TEST_F(HeroHealthTest, RespawnInPlaceOnlyResetsMotionZoomAndPose)
{
    // A moving block as his platform shows that none of its velocity carries into the respawn.
    CBlock block;
    block.velocity = CVector2(10, 0);
    CHero& hero = Hero();
    hero.state = &CHero::CrouchState;
    hero.body.currentAnimation = 1;
    hero.body.position = CVector2(100, 150);
    hero.body.velocity = CVector2(50, -20);
    hero.body.acceleration = CVector2(768, 512);
    hero.body.platform = &block;
    // The scale is set to 2 here so the check afterwards can show the respawn puts it back to 1.
    CGraphics::Instance()->SetScale(2.0f);
    World().hurtSoundOn = false;
    input->cursorX = 300;

    hero.Respawn(RespawnInPlace);
    EXPECT_EQ(hero.body.position, CVector2(100, 150));
    EXPECT_TRUE(hero.state == &CHero::WalkState);
    EXPECT_TRUE(hero.previousState == &CHero::CrouchState);
    EXPECT_EQ(hero.body.currentAnimation, 0);
    EXPECT_EQ(hero.body.velocity, CVector2(0, 0)) << "nothing of the block's speed";
    EXPECT_EQ(hero.body.acceleration, CVector2(0, 0));
    EXPECT_EQ(hero.body.platform, nullptr);
    EXPECT_FLOAT_EQ(CGraphics::Instance()->GetScale(), 1.0f);
    EXPECT_TRUE(World().hurtSoundOn);
    EXPECT_EQ(input->cursorX, 300) << "the cursor stays";
}

TEST_F(HeroHealthTest, RespawnAtTheSaveReloadsItsSectorOrFallsBackToTheFirstRoom)
{
    struct Case {
        const char* name;
        uint16_t sector, room;
        uint16_t toRoom;
    } const cases[] = {
        {"the saved room", 1, 1, 1},
        {"sector 0 names no rooms", 0, 1, 0},
        {"a sector past the world's", 40, 1, 0},
        {"a room past the sector's", 1, 9, 0},
    };
    // Each case saves a place; a sector or room out of range sends him to room 0, and the world
    // stays in sector 1 in every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProfile::Instance()->savedSector = c.sector;
        CProfile::Instance()->savedRoom = c.room;
        World().selectedProfile = 1;
        ASSERT_TRUE(CProfile::Instance()->Save()) << "the respawn reads the save back";
        // An enemy put into the target room beforehand must be gone afterwards, which shows the
        // room was not kept.
        World().GetRoom(1, c.toRoom)->enemies.push_back(new CEnemy());
        input->cursorX = 300;
        input->cursorY = 200;

        Hero().Respawn(RespawnAtSave);
        EXPECT_EQ(World().currentSector, 1);
        EXPECT_EQ(World().currentRoom, c.toRoom);
        ASSERT_NE(World().CurrentRoom(), nullptr);
        EXPECT_TRUE(World().CurrentRoom()->enemies.empty()) << "the sector is loaded afresh";
        EXPECT_EQ(Hero().body.position, CVector2(512, 640));
        // Unlike the in-place respawn, this mode zeroes the cursor.
        EXPECT_EQ(input->cursorX, 0);
        EXPECT_EQ(input->cursorY, 0);
    }
}

TEST_F(HeroHealthTest, RespawnAtTheFrontEndGoesToTheProfilesRoom)
{
    // With profile 0 selected, the respawn unloads the adventure sector's rooms.
    World().selectedProfile = 0;
    Hero().Respawn(RespawnAtFrontEnd);
    EXPECT_EQ(World().currentSector, FrontEndSector);
    EXPECT_EQ(World().currentRoom, 0);
    EXPECT_EQ(World().sectors[1].rooms, nullptr) << "the adventure sector is gone";
    EXPECT_EQ(Hero().body.position, CVector2(512, 640));
}

TEST_F(HeroHealthTest, TheArmSitsOnTheShoulderOfTheSideTheCursorIsOn)
{
    struct Case {
        const char* name;
        int16_t cursorX;
        uint16_t animation, frame;
        int32_t facing;
        CVector2 arm;
    } const cases[] = {
        {"cursor ahead, standing", 400, 0, 0, 0, {133, 199}},
        {"cursor behind", 50, 0, 0, 1, {67, 199}},
        {"walking frame 3 bobs down", 400, 0, 3, 0, {133, 197}},
        {"crouching", 400, 1, 0, 0, {133, 223}},
        {"jumping", 50, 2, 0, 1, {67, 219}},
    };
    CGraphics::Instance()->cameraX = -200; // the screen shows the room from x 200
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero().body.position = CVector2(300, 200);
        Hero().body.currentAnimation = c.animation;
        Hero().body.currentFrame = c.frame;
        input->cursorX = c.cursorX; // room x = cursor + 200
        // PlaceArm picks the facing from the cursor's room x. 400 + 200 = 600 lies right of the
        // hero at 300, giving facing 0; 50 + 200 = 250 lies left, giving facing 1. The arm then
        // sits 33 pixels to that side.
        Hero().PlaceArm();
        EXPECT_EQ(Hero().body.facing, c.facing);
        EXPECT_EQ(Hero().armSprite.facing, c.facing);
        // c.arm is in screen coordinates, and adding the 200 camera offset gives the room
        // position. Its y depends on the pose, with the body at y 200: 199 standing, 197 in
        // walking frame 3, 223 crouching and 219 jumping.
        EXPECT_EQ(Hero().armSprite.position, c.arm + CVector2(200, 0));
    }
}

} // namespace
