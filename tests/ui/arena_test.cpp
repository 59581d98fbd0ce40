// The light-cycle arena of the generated world: bikes steered, boosted and firing at frame
// times up to the clock's limit, their crashes, the countdown, the rounds and the match.
#include "game/app/control_loop.h"
#include "game/input/input.h"
#include "game/ui/arena.h"
#include "game/ui/bike.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "platform/dinput8/dinput8.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kEmpty = CTileLayer::EmptyCell;
constexpr uint16_t kWallTile = 18;
constexpr uint16_t kRedStraight = 2 + 3;

class ArenaTest : public test::SampleWorldTest {
protected:
    void SetUp() override
    {
        SampleWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        ArenaRoundResult = RoundRunning;
        ArenaCountdown = 5;
        ArenaCountdownStepTime = 0;
        ASSERT_TRUE(World().ChangeRoom(0, ArenaSector, 0, false));
        grid = &Room().layers[2];
        ASSERT_EQ(grid->width, 64);
        ASSERT_EQ(grid->height, 42);
        ASSERT_NE(Room().textMenu, nullptr);
    }

    void TearDown() override
    {
        for (int key : held)
            plat::testing::KeyUp(key);
        ArenaRoundResult = RoundRunning;
        ArenaCountdown = 5;
        ArenaCountdownStepTime = 0;
        SampleWorldTest::TearDown();
    }

    CBike& Blue() { return World().bikes[0]; }
    CBike& Red() { return World().bikes[1]; }
    CTextMenu& Menu() { return *Room().textMenu; }

    void Hold(int key)
    {
        plat::testing::KeyDown(key);
        held.push_back(key);
    }
    void Release(int key) { plat::testing::KeyUp(key); }

    // Both bikes past the countdown, moving away from each other.
    void Launch()
    {
        ArenaCountdown = 0;
        for (CBike* b : {&Blue(), &Red()}) {
            b->started = 1;
            b->bike.velocity.x = b->player == 1 ? -CBike::NormalSpeed : CBike::NormalSpeed;
        }
    }

    // The bike at (x, y) heading left (3) or right (1) at normal speed, its cells as after
    // a straight run; or standing, with `moving` false.
    void Place(CBike& b, float x, float y, int heading, bool moving = true)
    {
        b.started = 1;
        b.bike.position = b.bike.previousPosition = CVector2(x, y);
        const float dir = heading == 1 ? 1.0f : -1.0f;
        b.bike.velocity = CVector2(moving ? dir * CBike::NormalSpeed : 0.0f, 0.0f);
        b.bike.facing = heading;
        b.cellX = b.previousCellX = static_cast<int16_t>(x / 16);
        b.cellY = b.previousCellY = b.earlierCellY = static_cast<int16_t>(y / 16);
        b.earlierCellX = static_cast<int16_t>(b.cellX - static_cast<int16_t>(dir));
    }

    // One update of the bike `ms` after the last, with the keys as they are now.
    void Step(CBike& b, uint32_t ms)
    {
        now += ms;
        app->input->Poll();
        b.Update(now);
    }

    // One arena frame of the world as its update runs it, without the drawing.
    void ArenaUpdate(uint32_t ms)
    {
        World().gameTime += ms;
        app->input->Poll();
        World().UpdateLightCycle();
    }

    uint16_t Cell(int x, int y) const { return grid->cells[size_t(y) * 64 + size_t(x)]; }
    void SetCell(int x, int y, uint16_t id) { grid->cells[size_t(y) * 64 + size_t(x)] = id; }
    std::string Text(size_t item) { return Menu().items[item]->description.text; }
    int32_t ItemState(size_t item) { return Menu().items[item]->description.state; }

    CTileLayer* grid = nullptr;
    uint32_t now = 100000;
    std::vector<int> held;
};

// ---- steering and boost, at frame times up to the 40 ms limit of the game clock ----

class ArenaFrameTimeTest : public ArenaTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    // Steps until the bike's heading changes; false when it did not within the limit.
    bool StepUntilTurned(CBike& b, int limit = 2000)
    {
        const int32_t heading = b.bike.facing;
        for (int i = 0; i < limit; ++i) {
            Step(b, GetParam());
            if (b.bike.facing != heading)
                return true;
        }
        return false;
    }
    void StepFor(CBike& b, uint32_t ms)
    {
        for (uint32_t t = 0; t < ms; t += GetParam())
            Step(b, GetParam());
    }
};

TEST_P(ArenaFrameTimeTest, TurnsOnceAPressAtTheNextCellCentreAndLaysTheCorners)
{
    Launch();
    CBike& b = Blue();
    StepFor(b, 300); // between two centres
    ASSERT_EQ(b.bike.velocity.x, -CBike::NormalSpeed);

    // Turn right (clockwise): left becomes up, snapped to the centre the bike just passed.
    Hold(DIK_D);
    const float pressedAt = b.bike.position.x;
    ASSERT_TRUE(StepUntilTurned(b));
    const int turnX = b.cellX;
    EXPECT_EQ(b.bike.facing, 0) << "heading 3 clockwise is 0";
    EXPECT_FLOAT_EQ(b.bike.position.x, turnX * 16.0f + 8.0f);
    EXPECT_LT(pressedAt - b.bike.position.x, 16.0f + 12.0f) << "at the next centre";
    EXPECT_EQ(b.bike.velocity, CVector2(0.0f, -CBike::NormalSpeed));
    EXPECT_EQ(b.bike.currentFrame, 1);

    // Held on, the key does nothing more.
    StepFor(b, 600);
    EXPECT_EQ(b.bike.facing, 0);
    const int turnY = b.cellY;

    // Released and pressed again: counter-clockwise now, up becomes left.
    Release(DIK_D);
    Step(b, GetParam());
    Hold(DIK_A);
    ASSERT_TRUE(StepUntilTurned(b));
    EXPECT_EQ(b.bike.facing, 3) << "heading 0 counter-clockwise is 3";
    EXPECT_EQ(b.bike.velocity, CVector2(-CBike::NormalSpeed, 0.0f));
    EXPECT_EQ(b.bike.currentFrame, 0);
    const int secondY = b.cellY;
    EXPECT_LT(secondY, turnY + 1);

    // Both keys: the previous direction again (counter-clockwise), left becomes down.
    StepFor(b, 300);
    Release(DIK_A);
    Step(b, GetParam());
    Hold(DIK_A);
    Hold(DIK_D);
    ASSERT_TRUE(StepUntilTurned(b));
    EXPECT_EQ(b.bike.facing, 2);
    EXPECT_EQ(b.bike.velocity, CVector2(0.0f, CBike::NormalSpeed));
    const int thirdX = b.cellX;
    StepFor(b, 300);
    ASSERT_EQ(ArenaRoundResult, RoundRunning);

    // The trail: straight pieces behind, and each turn's cell with its corner.
    EXPECT_EQ(Cell(30, 20), 1 + 3) << "horizontal";
    EXPECT_EQ(Cell(turnX, 20), 1 + 12) << "from the right, out at the top";
    EXPECT_EQ(Cell(turnX, secondY), 1 + 6) << "from the bottom, out to the left";
    EXPECT_EQ(Cell(thirdX, secondY), 1 + 15) << "from the right, out at the bottom";
    if (turnY > secondY + 1) {
        EXPECT_EQ(Cell(turnX, secondY + 1), 1 + 0) << "vertical";
    }
}

TEST_P(ArenaFrameTimeTest, BoostDoublesTheSpeedWhileItsEnergyLastsAndRefillsAtAQuarter)
{
    const uint32_t dt = GetParam();
    CBike& b = Red();
    Place(b, 104, 344, 1);
    b.started = 0;
    Hold(DIK_UP);
    StepFor(b, 200);
    EXPECT_EQ(b.boosting, 0) << "no boost before the start";
    EXPECT_EQ(b.bike.velocity.x, CBike::NormalSpeed);

    b.started = 1;
    Step(b, dt);
    ASSERT_EQ(b.boosting, 1);
    EXPECT_EQ(b.bike.velocity.x, CBike::BoostSpeed);
    const float x = b.bike.position.x;
    Step(b, dt);
    EXPECT_NEAR(b.bike.position.x - x, CBike::BoostSpeed * float(dt) / 35.0f, 1e-3f);
    EXPECT_FLOAT_EQ(b.boostEnergy, CBike::FullBoost - float(dt));

    // Let go: speed 5 at once, and the energy comes back at a quarter of the time.
    Release(DIK_UP);
    Step(b, dt);
    EXPECT_EQ(b.boosting, 0);
    EXPECT_EQ(b.bike.velocity.x, CBike::NormalSpeed);
    EXPECT_FLOAT_EQ(b.boostEnergy, CBike::FullBoost - 2.0f * float(dt));
    Step(b, dt);
    EXPECT_FLOAT_EQ(b.boostEnergy, CBike::FullBoost - 2.0f * float(dt) + float(dt) / 4.0f);

    // Held until empty: back to speed 5 with the cover over the whole bar.
    b.boostEnergy = 1000.0f;
    Hold(DIK_UP);
    for (int i = 0; i < 2000 && b.boostEnergy > 0.0f; ++i)
        Step(b, dt);
    EXPECT_EQ(b.boostEnergy, 0.0f);
    EXPECT_EQ(b.boosting, 0);
    EXPECT_EQ(b.bike.velocity.x, CBike::NormalSpeed);
    EXPECT_FLOAT_EQ(b.hud.boostCover.position.x, 760.0f);
    ASSERT_EQ(ArenaRoundResult, RoundRunning);
    Release(DIK_UP);

    // 20 s from empty to full, standing still so that the wall is not reached.
    b.boostEnergy = 0.0f;
    b.boosting = 0;
    b.bike.velocity = CVector2(0.0f, 0.0f);
    Step(b, dt);
    EXPECT_FLOAT_EQ(b.hud.boostCover.position.x, 760.0f - float(dt) / 4.0f * 0.032f);
    StepFor(b, 20000 - dt);
    EXPECT_FLOAT_EQ(b.boostEnergy, CBike::FullBoost);
    EXPECT_FLOAT_EQ(b.hud.boostCover.position.x, 600.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ArenaFrameTimeTest, ::testing::Values(1u, 16u, 40u),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });

// ---- lasers ----

TEST_F(ArenaTest, LaserFreesTheFirstTakenCellAheadAndStopsAtTheWall)
{
    Launch();
    CBike& b = Blue();
    SetCell(20, 20, kRedStraight);
    SetCell(10, 21, kRedStraight); // off the laser's row
    Hold(DIK_S);
    Step(b, 16);
    ASSERT_EQ(b.laserFlying, 1);
    EXPECT_EQ(b.lasers, 4);
    EXPECT_EQ(b.laser.velocity, CVector2(-10.0f, 0.0f));

    // Held on: no second shot while the first flies; once it has hit, the next one goes.
    int steps = 0;
    while (Cell(20, 20) != kEmpty && steps++ < 200) {
        EXPECT_EQ(b.lasers, 4) << "one laser in flight at a time";
        Step(b, 16);
    }
    EXPECT_EQ(Cell(20, 20), kEmpty) << "the trail piece is gone";
    EXPECT_EQ(b.lasers, 3);
    EXPECT_EQ(b.laserFlying, 1);

    // The second one dies at the wall.
    steps = 0;
    Release(DIK_S);
    while (b.laserFlying && steps++ < 300)
        Step(b, 16);
    EXPECT_EQ(b.laserFlying, 0);
    EXPECT_LE(b.laser.position.x, 2 * 16.0f) << "it flew to the wall";
    EXPECT_EQ(Cell(0, 20), kWallTile) << "walls are never removed";
    EXPECT_EQ(Cell(10, 21), kRedStraight);
    EXPECT_EQ(ArenaRoundResult, RoundRunning);

    // No lasers left, or standing still: the key does nothing.
    Hold(DIK_S);
    b.lasers = 0;
    Step(b, 16);
    EXPECT_EQ(b.laserFlying, 0);
    b.lasers = 2;
    b.bike.velocity = CVector2(0.0f, 0.0f);
    Step(b, 16);
    EXPECT_EQ(b.laserFlying, 0);
    EXPECT_EQ(b.lasers, 2);
}

// ---- crashes ----

struct CrashCase {
    const char* name;
    int32_t result;   // the crashed bike, -player
    int32_t menu;     // the result shown
    const char* text; // the item of that result
};

class ArenaCrashTest : public ArenaTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(ArenaCrashTest, TheOtherPlayerScoresAndTheResultShows)
{
    const CrashCase& c = GetParam();
    const std::string name = c.name;
    ArenaCountdown = 0;
    int trailCrossed = -1;
    if (name == "trail") {
        Place(Blue(), 488, 328, 3);
        Place(Red(), 504, 344, 1, false);
        SetCell(25, 20, kRedStraight);
    } else if (name == "wall") {
        Place(Blue(), 488, 328, 3, false);
        Place(Red(), 504, 344, 1);
    } else {
        // Head on in one row, both crossing into each other's trail in the same update:
        // bike 1 is updated first, so only its crash counts.
        Place(Blue(), 520, 344, 3);
        Place(Red(), 504, 344, 1);
    }
    int updates = 0;
    while (ArenaRoundResult == RoundRunning && updates++ < 1000) {
        if (name == "trail" && Blue().cellX == 25 && trailCrossed < 0)
            trailCrossed = updates;
        ArenaUpdate(16);
    }
    ASSERT_EQ(ArenaRoundResult, RoundWaiting);
    if (name == "trail") {
        EXPECT_GT(trailCrossed, 0);
        EXPECT_EQ(Blue().cellX, 24) << "found as the bike leaves the taken cell";
    }
    if (name == "headOn") {
        EXPECT_NE(Cell(Red().cellX, 21), kEmpty) << "red was about to leave a taken cell too";
    }
    if (name == "wall") {
        EXPECT_EQ(Red().cellX, 64) << "found as the bike leaves the wall";
    }
    const CBike& winner = c.result == -1 ? Red() : Blue();
    const CBike& loser = c.result == -1 ? Blue() : Red();
    EXPECT_EQ(winner.score, 1);
    EXPECT_EQ(loser.score, 0);
    EXPECT_EQ(Menu().state, c.menu);

    // The bikes stand until a key is pressed, and the frame shows the result.
    const CVector2 blueAt = Blue().bike.position, redAt = Red().bike.position;
    Frame();
    Frame();
    EXPECT_EQ(Blue().bike.position, blueAt);
    EXPECT_EQ(Red().bike.position, redAt);
    EXPECT_EQ(ArenaRoundResult, RoundWaiting);
    const size_t shown = static_cast<size_t>(c.menu - 1);
    EXPECT_EQ(Text(shown), c.text);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ItemState(i), i == shown ? 1 : 0) << "item " << i;
    EXPECT_EQ(Text(4), "Press Enter to Continue");
    EXPECT_EQ(ItemState(4), 1);
    EXPECT_EQ(ItemState(5), 0);
}

INSTANTIATE_TEST_SUITE_P(Crashes, ArenaCrashTest,
                         ::testing::Values(CrashCase{"trail", -1, 2, "Round: Red!"},
                                           CrashCase{"wall", -2, 1, "Round: Blue!"},
                                           CrashCase{"headOn", -1, 2, "Round: Red!"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, WithoutItsTextMenuTheArenaStillCountsTheRounds)
{
    delete Room().textMenu;
    Room().textMenu = nullptr;
    ArenaCountdown = 0;
    Place(Blue(), 488, 328, 3, false);
    Place(Red(), 504, 344, 1);
    for (int i = 0; i < 1000 && ArenaRoundResult == RoundRunning; ++i)
        ArenaUpdate(16);
    EXPECT_EQ(ArenaRoundResult, RoundWaiting);
    EXPECT_EQ(Blue().score, 1);
    Frame();
}

TEST_F(ArenaTest, AGridSmallerThanTheBikesRangeCountsCellsOffItAsTaken)
{
    // A 20 x 10 arena: player 2 runs off its right edge without a wall there.
    ASSERT_TRUE(grid->SetSize(20, 10));
    for (int i = 0; i < 200; ++i)
        grid->cells[i] = kEmpty;
    ArenaCountdown = 0;
    Place(Blue(), 8 * 16 + 8, 5 * 16 + 8, 3, false);
    Place(Red(), 17 * 16 + 8, 5 * 16 + 8, 1);
    for (int i = 0; i < 200 && ArenaRoundResult == RoundRunning; ++i)
        ArenaUpdate(16);
    EXPECT_EQ(ArenaRoundResult, RoundWaiting);
    EXPECT_EQ(Blue().score, 1);
    EXPECT_EQ(Red().cellX, 21) << "crashed on leaving the first cell off the grid";
    EXPECT_EQ(grid->cells[5 * 20 + 19], kRedStraight);
}

// ---- the countdown, the rounds and the match ----

TEST_F(ArenaTest, CountdownShowsThreeTwoOneASecondApartThenTheBikesStart)
{
    Frame();
    EXPECT_EQ(Menu().state, ArenaMenuCountdown);
    EXPECT_EQ(Text(5), "3...");
    EXPECT_EQ(ItemState(5), 1);
    EXPECT_EQ(ItemState(4), 0) << "no \"Press Enter\" during the countdown";

    // A page open for a while: the countdown stands still.
    World().pages[PausePage]->state = 1;
    const uint32_t frozen = World().gameTime;
    for (int i = 0; i < 150; ++i)
        Frame();
    EXPECT_EQ(World().gameTime, frozen);
    EXPECT_EQ(Text(5), "3...");
    World().pages[PausePage]->state = 0;

    std::vector<std::string> texts{Text(5)};
    std::vector<uint32_t> shownAt{World().gameTime};
    while (Blue().bike.velocity.x == 0.0f && World().gameTime - frozen < 10000) {
        Frame();
        if (Text(5) != texts.back() && Blue().bike.velocity.x == 0.0f) {
            texts.push_back(Text(5));
            shownAt.push_back(World().gameTime);
        }
    }
    ASSERT_EQ(texts, (std::vector<std::string>{"3...", "2...", "1..."}));
    EXPECT_GT(shownAt[1] - shownAt[0], 1000u);
    EXPECT_LE(shownAt[1] - shownAt[0], 1000u + 16u);
    EXPECT_GT(shownAt[2] - shownAt[1], 1000u);
    EXPECT_GT(World().gameTime - shownAt[2], 1000u);
    EXPECT_EQ(Blue().bike.velocity, CVector2(-CBike::NormalSpeed, 0.0f));
    EXPECT_EQ(Red().bike.velocity, CVector2(CBike::NormalSpeed, 0.0f));
    EXPECT_EQ(ArenaCountdown, 0);
    EXPECT_EQ(Menu().state, ArenaMenuHidden) << "closed by its drawing";
}

// Frames until the round is over or `limit` frames have passed.
#define RUN_ROUND(limit)                                                                   \
    for (int f = 0; f < (limit) && ArenaRoundResult != RoundWaiting; ++f)                 \
    Frame()

TEST_F(ArenaTest, FirstToFiveWinsTheMatchAndEnterGoesBackToTheFrontEnd)
{
    int32_t adventure[ActionCount];
    std::memcpy(adventure, CProfile::Instance()->bindings[0], sizeof(adventure));
    Hold(DIK_UP); // player 2 boosts into the right wall before player 1 reaches the left one
    for (int round = 1; round <= 5; ++round) {
        if (round == 2) {
            // Leaving is asked for only between rounds.
            for (int f = 0; f < 400 && Blue().bike.velocity.x == 0.0f; ++f)
                Frame();
            for (int f = 0; f < 40; ++f)
                Frame();
            Screenshot("arena_running.png");
            Hold(DIK_NUMPAD0);
            Frame();
            Frame();
            Release(DIK_NUMPAD0);
            Frame();
            ASSERT_EQ(World().currentSector, ArenaSector);
        }
        RUN_ROUND(1500);
        ASSERT_EQ(ArenaRoundResult, RoundWaiting) << "round " << round;
        EXPECT_EQ(Blue().score, round);
        EXPECT_EQ(Red().score, 0);
        Frame();
        Screenshot("arena_round_" + std::to_string(round) + ".png");
        EXPECT_EQ(Menu().state, round < 5 ? ArenaMenuRoundBlue : ArenaMenuGameBlue);
        EXPECT_EQ(ItemState(round < 5 ? 0 : 2), 1);
        EXPECT_EQ(ItemState(4), 1);
        if (round == 5)
            break;

        // Enter: the next round, the grid emptied and the countdown from 3.
        Hold(DIK_RETURN);
        Frame();
        Release(DIK_RETURN);
        EXPECT_EQ(ArenaRoundResult, RoundRunning);
        EXPECT_EQ(Cell(40, 21), kEmpty) << "red's trail cleared";
        EXPECT_EQ(Blue().bike.position, CVector2(488.0f, 328.0f));
        EXPECT_EQ(Red().bike.position, CVector2(504.0f, 344.0f));
        Frame();
        EXPECT_EQ(Text(5), "3...");
        EXPECT_EQ(Menu().state, ArenaMenuCountdown);
    }
    Release(DIK_UP);
    Hold(DIK_RETURN);
    Frame();
    Release(DIK_RETURN);
    EXPECT_EQ(World().currentSector, FrontEndSector);
    EXPECT_EQ(World().currentRoom, 7);
    EXPECT_EQ(Blue().score, 0);
    EXPECT_EQ(Red().score, 0);
    EXPECT_EQ(ArenaCountdown, 5);
    EXPECT_EQ(std::memcmp(app->input->bindings, adventure, sizeof(adventure)), 0)
        << "the adventure keys are back";
    Frame();
}

TEST_F(ArenaTest, KeypadZeroBetweenRoundsLeavesTheMatchAtAnyScore)
{
    // No keys: player 1 reaches the left wall first.
    RUN_ROUND(1500);
    ASSERT_EQ(ArenaRoundResult, RoundWaiting);
    EXPECT_EQ(Red().score, 1);
    Frame();
    EXPECT_EQ(Text(1), "Round: Red!");
    EXPECT_EQ(ItemState(1), 1);

    Hold(DIK_NUMPAD0);
    Frame();
    Release(DIK_NUMPAD0);
    EXPECT_EQ(World().currentSector, FrontEndSector);
    EXPECT_EQ(World().currentRoom, 7);
    EXPECT_EQ(Red().score, 0);
    EXPECT_EQ(ArenaRoundResult, RoundRunning);
    EXPECT_EQ(Blue().bike.position, CVector2(488.0f, 328.0f));
    Frame();

    // Back in: the first round's countdown starts at once, from 0 points.
    ASSERT_TRUE(World().ChangeRoom(0, ArenaSector, 0, false));
    Frame();
    EXPECT_EQ(Menu().state, ArenaMenuCountdown);
    EXPECT_EQ(Text(5), "3...");
}

} // namespace
