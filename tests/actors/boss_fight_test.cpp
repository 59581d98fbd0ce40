// Each boss fought to its end in the generated world, frame by frame as the main loop runs
// (input, world update, drawing): the phases at their times and hit points, the attacks they
// launch, the defeat and what it gives. The hero is kept out of harm's way, and the hand's
// strikes and returned shots are dealt where the hand would deal them.
#include "game/actors/arm.h"
#include "game/actors/block.h"
#include "game/actors/bosses/bosses.h"
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/graphics/graphics.h"
#include "game/ui/text_menu.h"
#include "game/world/collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class BossFightTest : public test::SampleWorldTest {
protected:
    void Enter(uint16_t sector, uint16_t room)
    {
        CProfile* p = CProfile::Instance();
        p->readMeBeaten = p->soundBossBeaten = p->videoBossBeaten = p->fireSuit = 0;
        // Out of the front end first: that starts a new game in the first room.
        ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
        ASSERT_TRUE(World().ChangeRoom(0, sector, room, false));
        ASSERT_EQ(World().currentSector, sector);
        ASSERT_EQ(World().currentRoom, room);
    }

    // A frame in which the hero cannot be hurt (his last damage is always just now).
    void SafeFrame()
    {
        World().hero.healthRow.time = World().gameTime;
        Frame();
    }

    // Frames until `done` holds; false after `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            SafeFrame();
        }
        return done();
    }

    CEnemy* Boss(int32_t kind)
    {
        for (CEnemy* e : Room().enemies)
            if (e->kind == kind)
                return e;
        return nullptr;
    }

    int32_t IndexOf(const CEnemy* e)
    {
        for (size_t i = 0; i < Room().enemies.size(); ++i)
            if (Room().enemies[i] == e)
                return static_cast<int32_t>(i);
        return -1;
    }

    void Hit(CEnemy* e) { e->TakeHit(IndexOf(e), &World(), World().gameTime); }

    void Place(CActor& a, float x, float y) { a.position = a.previousPosition = CVector2(x, y); }

    // The VideoBoss's shaft with the hero on the boss's platform at x; the boss, or null when
    // it or the room's blocks are missing.
    CEnemy* VideoBossRoom(float heroX)
    {
        Enter(3, 24);
        if (Room().blocks.size() <= 34)
            return nullptr;
        Place(World().hero.body, heroX, Room().blocks[1]->position.y);
        return Boss(EnemyVideoBoss);
    }

    // The colonel's room with the hero on its upper floor at x; the colonel, or null.
    CEnemy* ColonelRoom(float heroX)
    {
        Enter(4, 4);
        Place(World().hero.body, heroX, 736);
        return Boss(EnemyColonel);
    }

    static std::string ColonelPhase(EnemyState s)
    {
        const std::pair<EnemyState, const char*> names[] = {
            {ColonelThink, "think"}, {ColonelIntro, "intro"}, {ColonelRiseToSpawn, "rise to spawn"},
            {ColonelSpawnEnemies, "spawn"}, {ColonelChoose, "choose"},
            {ColonelRiseToCharge, "rise to charge"}, {ColonelCharge, "charge"}, {ColonelDive, "dive"},
            {ColonelGrip, "grip"}, {ColonelReturn, "return"}, {ColonelDrop, "drop"},
            {ColonelBuildFloor, "build floor"}, {ColonelDuel, "duel"}, {ColonelSpin, "spin"},
            {ColonelDeath, "death"}};
        for (const auto& [state, name] : names)
            if (state == s)
                return name;
        return "?";
    }
};

TEST_F(BossFightTest, ReadMeRisesAfterItsTextOpensWhenItTurnsAndFallsToThreeHits)
{
    Enter(1, 4);
    CEnemy* readMe = Boss(EnemyReadMe);
    ASSERT_NE(readMe, nullptr);
    CHero& hero = World().hero;
    ASSERT_NE(Room().textMenu, nullptr);

    // The hero reads the second text, then steps back to the left wall.
    Place(hero.body, 600, 640);
    ASSERT_TRUE(RunUntil([&] { return readMe->brain.thinkSlot == ReadMeWaitMusic; }, 60));
    const uint32_t read = World().gameTime;
    Place(hero.body, 100, 640);
    ASSERT_TRUE(RunUntil([&] { return readMe->brain.thinkSlot == ReadMeRise; }, 600));
    EXPECT_GT(World().gameTime - read, 6000u) << "six seconds before it rises";
    ASSERT_TRUE(RunUntil([&] { return readMe->brain.thinkSlot == ReadMeIdle; }, 200));
    EXPECT_EQ(readMe->currentAnimation, 1);
    Screenshot("readme_risen.png");

    int hits = 0;
    bool sawOpen = false;
    for (int i = 0; i < 6000 && readMe->brain.thinkSlot != ReadMeSink; ++i) {
        // A hit while it is closed costs nothing.
        if (i % 50 == 0 && (readMe->brain.thinkSlot == ReadMeHop || readMe->brain.thinkSlot == ReadMeIdle)) {
            const int32_t before = readMe->brain.readMeNumber;
            Hit(readMe);
            SafeFrame();
            EXPECT_EQ(readMe->hitPoints, before);
            EXPECT_EQ(readMe->brain.readMeNumber, before);
            continue;
        }
        if (readMe->brain.thinkSlot == ReadMeExposed && readMe->currentAnimation == 1 &&
            readMe->currentFrame == 3) {
            if (!sawOpen)
                Screenshot("readme_open.png");
            sawOpen = true;
            Hit(readMe);
            ++hits;
            SafeFrame();
            EXPECT_EQ(readMe->brain.readMeNumber, 3 - hits);
            EXPECT_EQ(readMe->currentAnimation, 0);
            EXPECT_EQ(readMe->currentFrame, 4) << "the hurt pose";
            if (hits == 1)
                Screenshot("readme_hurt.png");
            continue;
        }
        SafeFrame();
    }
    EXPECT_EQ(hits, 3);
    ASSERT_EQ(readMe->brain.thinkSlot, ReadMeSink);
    ASSERT_TRUE(RunUntil([&] { return readMe->brain.thinkSlot == ReadMeDefeated; }, 200));
    SafeFrame();
    EXPECT_EQ(CProfile::Instance()->readMeBeaten, 1);
    EXPECT_EQ(hero.arm.usableSlots, 3) << "two way-points";
    EXPECT_EQ(Room().doors[1].state, CDoor::OpenState);
    EXPECT_EQ(Room().doors[2].state, CDoor::OpenState);
    Screenshot("readme_beaten.png");
}

TEST_F(BossFightTest, SoundBossHoldsTheHeroFightsAndFallsOnceASpeakerIsBroken)
{
    Enter(2, 19);
    CEnemy* soundBoss = Boss(EnemySoundBoss);
    ASSERT_NE(soundBoss, nullptr);
    CHero& hero = World().hero;
    Place(hero.body, soundBoss->position.x + 300, soundBoss->position.y);
    ASSERT_TRUE(RunUntil([&] { return soundBoss->brain.thinkSlot == SoundBossIntro; }, 100));
    const uint32_t noticed = World().gameTime;
    const float heldX = hero.body.position.x;
    ASSERT_TRUE(RunUntil([&] { return soundBoss->brain.thinkSlot != SoundBossIntro; }, 800));
    EXPECT_GT(World().gameTime - noticed, 8000u);
    EXPECT_FLOAT_EQ(hero.body.position.x, heldX) << "held during the introduction";

    // Hits while all five speakers stand cost nothing; it hops and drops notes.
    bool notes = false;
    for (int i = 0; i < 300; ++i) {
        Hit(soundBoss);
        SafeFrame();
        EXPECT_EQ(soundBoss->hitPoints, 4);
        notes = notes || !Room().projectiles.empty();
        if (i == 120)
            Screenshot("soundboss_fight.png");
    }
    EXPECT_TRUE(notes) << "notes from its speakers";
    EXPECT_NE(soundBoss->brain.thinkSlot, SoundBossDefeated);

    CEnemy* speaker = Boss(EnemySpeaker);
    ASSERT_NE(speaker, nullptr);
    while (speaker && Boss(EnemySpeaker) == speaker) {
        Hit(speaker);
        SafeFrame();
        RunUntil([&] { return World().deathEffects.empty(); }, 100);
    }
    ASSERT_TRUE(RunUntil([&] { return soundBoss->brain.bossFlag != 0; }, 300)) << "it flees";
    ASSERT_TRUE(RunUntil(
        [&] {
            Hit(soundBoss);
            return soundBoss->brain.thinkSlot == SoundBossDefeated;
        },
        600));
    SafeFrame();
    SafeFrame();
    EXPECT_EQ(CProfile::Instance()->soundBossBeaten, 1);
    EXPECT_EQ(CProfile::Instance()->armUpgrade, 1);
    EXPECT_EQ(soundBoss->currentFrame, 2);
    EXPECT_EQ(Room().doors[0].state, CDoor::OpenState);
    Screenshot("soundboss_beaten.png");
}

TEST_F(BossFightTest, VideoBossRidesBreaksItsGunsAndGivesTheFireSuitAfterFifteenReturns)
{
    Enter(3, 24);
    CEnemy* videoBoss = Boss(EnemyVideoBoss);
    ASSERT_NE(videoBoss, nullptr);
    CHero& hero = World().hero;
    ASSERT_GT(Room().blocks.size(), 34u);
    const CBlock* ride = Room().blocks[1];
    // On the boss's platform, left of the introduction line.
    Place(hero.body, 1000, ride->position.y);
    ASSERT_TRUE(RunUntil([&] { return videoBoss->brain.thinkSlot == VideoBossIntro; }, 300));
    ASSERT_TRUE(RunUntil([&] { return videoBoss->brain.thinkSlot == VideoBossRideDown; }, 800));
    ASSERT_TRUE(RunUntil([&] { return videoBoss->brain.thinkSlot == VideoBossFight; }, 1500));
    Screenshot("videoboss_guns.png");

    int32_t patterns = 0, previous = -1;
    bool electrons = false, fan = false, twice = false, deployedOpen = false;
    for (int i = 0; i < 30000 && videoBoss->brain.thinkSlot != VideoBossDefeated; ++i) {
        const EnemyState s = videoBoss->brain.thinkSlot;
        if (s == VideoBossFight) {
            // Break the open target guns; hitting a sweeping gun does nothing.
            for (int g = 0; g < 6; ++g) {
                CEnemy* gun = Room().enemies[static_cast<size_t>(g)];
                deployedOpen = deployedOpen || (gun->brain.extraSlot == DoNothingState && gun->currentFrame == 1);
                if (gun->currentAnimation == 3 && gun->brain.extraSlot == DoNothingState)
                    Hit(gun);
                if (gun->currentAnimation == 2 && gun->brain.extraSlot == DoNothingState)
                    Hit(gun);
            }
            // Send the fan's shots back into it.
            for (CActor* shot : Room().projectiles) {
                electrons = electrons || shot->tag < 6;
                if (shot->tag == 666.0f && shot->speed == 1.0f && videoBoss->currentAnimation != 0 &&
                    videoBoss->position.y - videoBoss->previousPosition.y == 0) {
                    fan = true;
                    shot->speed = 0;
                    shot->position = shot->previousPosition =
                        videoBoss->position + CVector2(0, -200);
                    shot->velocity = CVector2(0, 0);
                    break;
                }
            }
        }
        if (s == VideoBossRideDown || s == VideoBossRideUp || s == VideoBossRideMiddle) {
            const int32_t p = videoBoss->brain.patrolLeftY;
            if (p != previous) {
                twice = twice || (previous != -1 && p == previous);
                previous = p;
                ++patterns;
            }
        }
        if (videoBoss->currentAnimation == 2 && !fan)
            Screenshot("videoboss_fan.png");
        SafeFrame();
        if (hero.body.position.y > 2000 || World().currentRoom != 24)
            break;
    }
    EXPECT_TRUE(deployedOpen) << "deployed guns show their second frame";
    EXPECT_TRUE(electrons) << "the sweeping guns' beams";
    EXPECT_TRUE(fan) << "the fan of shots once every gun is broken";
    EXPECT_FALSE(twice) << "never the same pattern twice in a row";
    for (int g = 0; g < 6; ++g)
        EXPECT_EQ(Room().enemies[static_cast<size_t>(g)]->brain.extraSlot, ElectronGunFire) << g;
    EXPECT_GE(videoBoss->brain.tally, 15);
    ASSERT_EQ(videoBoss->brain.thinkSlot, VideoBossDefeated);
    SafeFrame();
    EXPECT_EQ(CProfile::Instance()->videoBossBeaten, 1);
    EXPECT_EQ(CProfile::Instance()->fireSuit, 1);
    EXPECT_EQ(videoBoss->hitPoints, 4);
    Screenshot("videoboss_beaten.png");
}

// Until its fight the boss cannot be worn down: the hand thrown at it while it waits for the
// hero, and a strike in every frame on the way down the shaft, leave it whole, and the fight
// begins as ever.
TEST_F(BossFightTest, VideoBossOutlastsHitsBeforeItsFight)
{
    // Right of the line where the introduction begins.
    CEnemy* videoBoss = VideoBossRoom(1180);
    ASSERT_NE(videoBoss, nullptr);
    const CBlock* ride = Room().blocks[1];
    CHero& hero = World().hero;
    ASSERT_TRUE(RunUntil([&] { return videoBoss->brain.thinkSlot == VideoBossWaitHero; }, 300));
    Screenshot("videoboss_waiting.png");
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("throw " + std::to_string(k + 1));
        bool struck = false;
        // It waits out of reach of the floor: each throw from the air just under it.
        Place(hero.body, 1180, videoBoss->position.y + 150);
        ASSERT_TRUE(ThrowHandAt(videoBoss->position.x, videoBoss->position.y, [&] {
            if (Boss(EnemyVideoBoss) == videoBoss)
                struck = struck || RectsOverlap(ActorBox(hero.arm), ActorBox(*videoBoss));
        }));
        ASSERT_EQ(Boss(EnemyVideoBoss), videoBoss) << "still in the room";
        ASSERT_TRUE(World().deathEffects.empty()) << "no burst";
        EXPECT_TRUE(struck) << "the hand reached it";
        EXPECT_EQ(videoBoss->brain.thinkSlot, VideoBossWaitHero);
        EXPECT_EQ(videoBoss->hitPoints, 2);
    }

    Place(hero.body, 1000, ride->position.y);
    EnemyState last = videoBoss->brain.thinkSlot;
    std::vector<EnemyState> states;
    bool burst = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!World().deathEffects.empty())
                return burst = true;
            if (videoBoss->brain.thinkSlot != last)
                states.push_back(last = videoBoss->brain.thinkSlot);
            if (last != VideoBossFight)
                Hit(videoBoss);
            return last == VideoBossFight;
        },
        2500));
    ASSERT_FALSE(burst) << "no burst on the way down";
    EXPECT_EQ(states, (std::vector<EnemyState>{VideoBossIntro, VideoBossRideDown, VideoBossReadyGunsOuter,
                                               VideoBossFight}));
    EXPECT_EQ(Boss(EnemyVideoBoss), videoBoss);
    EXPECT_EQ(videoBoss->hitPoints, 2);
}

TEST_F(BossFightTest, VideoBossPlatformGoesOnFromWhereItStoppedWithTheHeroOnIt)
{
    CEnemy* videoBoss = VideoBossRoom(1000);
    ASSERT_NE(videoBoss, nullptr);
    const CBlock* ride = Room().blocks[1];
    CHero& hero = World().hero;
    ASSERT_TRUE(RunUntil([&] { return videoBoss->brain.thinkSlot == VideoBossFight; }, 2500));
    // The first ride stops just short of the bottom; the next one sets out from there.
    const float stoppedAt = ride->position.y;
    EXPECT_GT(stoppedAt, 1700.0f);
    ASSERT_TRUE(RunUntil([&] { return videoBoss->brain.thinkSlot == VideoBossNextPattern; }, 1000));
    float last = ride->position.y;
    EXPECT_FLOAT_EQ(last, stoppedAt) << "still while the guns close";
    float biggestStep = 0.0f, heroStep = 0.0f;
    float heroLast = hero.body.position.y;
    for (int i = 0; i < 600 && videoBoss->brain.thinkSlot != VideoBossFight; ++i) {
        SafeFrame();
        biggestStep = std::max(biggestStep, std::abs(ride->position.y - last));
        heroStep = std::max(heroStep, std::abs(hero.body.position.y - heroLast));
        last = ride->position.y;
        heroLast = hero.body.position.y;
    }
    ASSERT_EQ(videoBoss->brain.thinkSlot, VideoBossFight) << "the second ride arrived";
    EXPECT_LT(biggestStep, 30.0f) << "no jump to an end of the shaft";
    EXPECT_LT(heroStep, 30.0f) << "nor of the hero it carries";
}

TEST_F(BossFightTest, ColonelIntroducesHimselfIsStruckThreeTimesAndDiesToFourReturnedShots)
{
    // East of where his flight west ends (against the hanging wall), so that he drops enemies
    // on his way there.
    CEnemy* colonel = ColonelRoom(1900);
    ASSERT_NE(colonel, nullptr);
    CHero& hero = World().hero;
    ASSERT_TRUE(RunUntil([&] { return colonel->brain.thinkSlot == ColonelIntro; }, 300));
    Screenshot("colonel_intro.png");
    ASSERT_TRUE(RunUntil([&] { return colonel->brain.thinkSlot == ColonelRiseToSpawn; }, 800));

    bool dropped = false, sparks = false, dived = false;
    const size_t enemiesAtStart = Room().enemies.size();
    for (int i = 0; i < 3000 && !dived; ++i) {
        dropped = dropped || Room().enemies.size() > enemiesAtStart;
        sparks = sparks || !Room().projectiles.empty();
        // The dropped enemies are beaten at once; they would only hurt the hero.
        for (CEnemy* e : Room().enemies)
            if (e != colonel && e->kind != EnemyLava && e->hitPoints >= 0)
                Hit(e);
        if (colonel->brain.thinkSlot == ColonelChoose)
            Place(hero.body, colonel->position.x - 300, 736);
        dived = colonel->brain.thinkSlot == ColonelDive;
        SafeFrame();
    }
    EXPECT_TRUE(dropped) << "enemies dropped in his flight";
    EXPECT_TRUE(sparks);
    ASSERT_TRUE(dived) << "in " << ColonelPhase(colonel->brain.thinkSlot);

    // The grip: the hand in his weak spot while he holds the hero counts a strike.
    colonel->brain.thinkSlot = ColonelGrip;
    colonel->brain.lastShotTime = World().gameTime;
    Place(hero.arm, colonel->position.x + 90, colonel->position.y - 260);
    ColonelGrip(colonel, World().gameTime, 0); // the hand rests on the arm again next frame
    EXPECT_EQ(colonel->brain.memory.currentFrame, 1);
    EXPECT_EQ(colonel->brain.thinkSlot, ColonelReturn);
    Screenshot("colonel_struck.png");
    // Two more strikes as that one; the third breaks the floor on his way back.
    colonel->brain.memory.currentFrame = 3;
    ASSERT_TRUE(RunUntil([&] { return colonel->brain.thinkSlot == ColonelDrop; }, 3000))
        << "in " << ColonelPhase(colonel->brain.thinkSlot) << " at " << colonel->position.x;
    EXPECT_EQ(Room().layers[2].cells[23 * Room().layers[2].width + 10], 0xFFFF) << "the floor broke";
    EXPECT_EQ(colonel->brain.memory.currentFrame, 3);
    EXPECT_FLOAT_EQ(CGraphics::Instance()->zoom, 2.0f);
    Place(hero.body, hero.body.position.x, 1600);
    ASSERT_TRUE(RunUntil([&] { return colonel->brain.thinkSlot == ColonelDuel; }, 3000));
    Screenshot("colonel_duel.png");

    for (int i = 0; i < 20000 && colonel->brain.thinkSlot != ColonelDeath; ++i) {
        for (CActor* shot : Room().projectiles)
            if (shot->tag == 7004.0f && colonel->brain.thinkSlot == ColonelDuel) {
                shot->position = shot->previousPosition = colonel->position + CVector2(0, -200);
                break;
            }
        SafeFrame();
    }
    ASSERT_EQ(colonel->brain.thinkSlot, ColonelDeath);
    EXPECT_EQ(colonel->brain.bossCounter, 4);
    Screenshot("colonel_death.png");
    ASSERT_TRUE(RunUntil([&] { return World().currentPage == CreditsPage; }, 1000));
    EXPECT_EQ(World().currentSector, 4);
    EXPECT_EQ(World().currentRoom, 5);
    Frame();
    Screenshot("colonel_credits.png");
}

// What he drops in his flight is born at the time of the drop: its first motion step spans one
// frame, not the whole clock since its origin (which would throw it across the room).
TEST_F(BossFightTest, ColonelsDroppedEnemiesStartAtTheTimeOfTheirDrop)
{
    CEnemy* colonel = ColonelRoom(1500);
    ASSERT_NE(colonel, nullptr);
    const struct {
        int32_t strikes;
        int32_t kind;
    } cases[] = {{0, EnemyByte}, {1, EnemyNoteBat}, {2, EnemyBigBug}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "after " << c.strikes << " strikes");
        // Flying west high over the room, the hero behind him: he drops at once.
        Place(*colonel, 1000, 500);
        colonel->brain.thinkSlot = ColonelSpawnEnemies;
        colonel->brain.memory.facing = 0;
        colonel->brain.memory.currentFrame = c.strikes;
        colonel->brain.lastShotTime = World().gameTime - 1000;
        Place(World().hero.body, 1900, 736);
        const size_t before = Room().enemies.size();
        SafeFrame();
        ASSERT_EQ(Room().enemies.size(), before + 1) << "one enemy dropped";
        CEnemy* dropped = Room().enemies.back();
        EXPECT_EQ(dropped->kind, c.kind);
        EXPECT_EQ(dropped->time, World().gameTime) << "the time of the drop";
        const CVector2 from = dropped->position;
        SafeFrame();
        const CVector2 step = dropped->position - from;
        EXPECT_LT(std::hypot(step.x, step.y), 40.0f)
            << "one frame's step, not a throw across the room: from " << from.x << ", " << from.y;
    }
}

// A hero west of him when he chooses his charge sends him west: the wall he charges at (the
// hanging wall that ended his flight) must end the charge there too, or he presses against it
// for good.
TEST_F(BossFightTest, ColonelChargingWestIntoAWallStillDives)
{
    CEnemy* colonel = ColonelRoom(1500);
    ASSERT_NE(colonel, nullptr);
    CHero& hero = World().hero;
    ASSERT_TRUE(RunUntil([&] { return colonel->brain.thinkSlot == ColonelSpawnEnemies; }, 1200));
    // Ahead of him all the way west, beyond the hanging wall: he drops nothing and lands
    // within reach of the hero.
    Place(hero.body, 1228, 736);
    ASSERT_TRUE(RunUntil([&] { return colonel->brain.thinkSlot == ColonelCharge; }, 1200))
        << "in " << ColonelPhase(colonel->brain.thinkSlot);
    EXPECT_EQ(colonel->brain.memory.facing, 0) << "a charge to the west";
    EXPECT_TRUE(RunUntil([&] { return colonel->brain.thinkSlot == ColonelDive; }, 300))
        << "in " << ColonelPhase(colonel->brain.thinkSlot) << " at " << colonel->position.x;
}

} // namespace
