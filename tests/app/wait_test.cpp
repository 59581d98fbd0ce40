// WaitForKeyOrTimeout: the timed wait, keys that end it, the tick counter's wrap, and
// waits that must not hold a closing or input-less game.
#include "game/app/control_loop.h"
#include "platform/core/testing.h"
#include "platform/dinput8/dinput8.h"
#include "tests/app/game_folder.h"

#include <algorithm>
#include <vector>

namespace {

class WaitTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        plat::testing::UseVirtualClock(0);
    }

    // Milliseconds the wait took on the scripted clock.
    static DWORD TimeWait(int ms)
    {
        DWORD start = GetTickCount();
        WaitForKeyOrTimeout(ms);
        return GetTickCount() - start;
    }
};

TEST_F(WaitTest, WaitsTheGivenTime)
{
    DWORD took = TimeWait(1500);
    EXPECT_GE(took, 1500u);
    EXPECT_LT(took, 1600u);
}

// A millisecond's sleep between looks, as the main loop takes; the scripted clock, under
// which Sleep returns at once, still runs the wait out.
TEST_F(WaitTest, SleepsAMillisecondBetweenLooks)
{
    static std::vector<uint32_t> sleeps;
    sleeps.clear();
    plat::testing::OnSleep([](uint32_t ms) { sleeps.push_back(ms); });
    const DWORD took = TimeWait(300);
    plat::testing::OnSleep(nullptr);
    EXPECT_GE(took, 300u);
    EXPECT_LT(took, 400u);
    EXPECT_GE(sleeps.size(), 200u);
    EXPECT_LE(sleeps.size(), 400u);
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 1u), static_cast<long>(sleeps.size()));
}

TEST_F(WaitTest, NothingToWaitForZeroOrNegativeTimes)
{
    EXPECT_LT(TimeWait(0), 5u);
    EXPECT_LT(TimeWait(-20), 5u);
}

TEST_F(WaitTest, AnyKeyEndsTheWaitButMouseButtonsDoNot)
{
    plat::testing::KeyDown(DIK_F11); // a key without a name counts too
    EXPECT_LT(TimeWait(5000), 5u);
    plat::testing::KeyUp(DIK_F11);

    plat::testing::MouseButton(0, true);
    EXPECT_GE(TimeWait(400), 400u);
}

TEST_F(WaitTest, SurvivesTheTickCounterWrap)
{
    plat::testing::SetTicks(0xFFFFFFFFu - 100);
    EXPECT_GE(TimeWait(500), 500u);
}

TEST_F(WaitTest, ClosingTheWindowEndsTheWaitAndTheLoop)
{
    plat::testing::CloseWindow();
    EXPECT_LT(TimeWait(100000), 100u);
    EXPECT_LT(TimeWait(100000), 100u) << "a second wait does not hold either";
    EXPECT_FALSE(app->RunPass()) << "the quit message is still there for the main loop";
}

class InertWaitTest : public test::GameFolderTest {};

TEST_F(InertWaitTest, WithoutInputDevicesTheTimeIsWaitedOutUnlessTheWindowCloses)
{
    WriteFile("GameData/World.txt", "9");
    WriteFrontEnd();
    plat::testing::FailDirectInput(plat::testing::InputFault::Create);
    ASSERT_NE(GetApp(), nullptr);
    plat::testing::UseVirtualClock(0);
    DWORD start = GetTickCount();
    WaitForKeyOrTimeout(800);
    const DWORD took = GetTickCount() - start;
    EXPECT_GE(took, 800u);
    EXPECT_LT(took, 900u);

    plat::testing::CloseWindow();
    start = GetTickCount();
    WaitForKeyOrTimeout(100000);
    EXPECT_LT(GetTickCount() - start, 100u);
    DestroyApp();
}

} // namespace
