// Tick counter: base above 0, wrap-around, scripted steps and busy waits.
#include "platform/core/core.h"
#include "platform/core/testing.h"
#include "platform/win32/win32.h"

#include <gtest/gtest.h>

namespace {

// Resetting both before and after keeps a scripted clock or tick value set by one test out of the
// next.
class CoreClockTest : public ::testing::Test {
protected:
    void SetUp() override { plat::testing::ResetAll(); }
    void TearDown() override { plat::testing::ResetAll(); }
};

TEST_F(CoreClockTest, RealClockStartsWellAboveZeroAndRuns)
{
    const DWORD first = GetTickCount();
    EXPECT_GE(first, 100000u);
    Sleep(2);
    EXPECT_GE(GetTickCount() - first, 2u);
}

TEST_F(CoreClockTest, WrapsAtThirtyTwoBitsWithUnsignedDifferences)
{
    // Sixteen ticks below 2^32: advancing by 0x20 wraps the counter to 0x10, and the unsigned
    // subtraction still yields the 0x20 that passed.
    plat::testing::SetTicks(0xFFFFFFF0u);
    const DWORD before = GetTickCount();
    plat::testing::AdvanceTicks(0x20);
    const DWORD after = GetTickCount();
    EXPECT_EQ(after, 0x10u);
    EXPECT_EQ(after - before, 0x20u);
}

TEST_F(CoreClockTest, ScriptedClockStepsPerPresentedFrame)
{
    // With a 16 ms step, reads alone do not move the clock. Each OnPresent adds one step, so three
    // presents give start + 48.
    plat::testing::UseVirtualClock(16);
    const DWORD start = GetTickCount();
    EXPECT_EQ(GetTickCount(), start);
    plat::OnPresent();
    EXPECT_EQ(GetTickCount(), start + 16);
    plat::OnPresent();
    plat::OnPresent();
    EXPECT_EQ(GetTickCount(), start + 48);
    EXPECT_EQ(plat::FramesPresented(), 3u);
}

TEST_F(CoreClockTest, BusyWaitWithoutPresentingStillSeesTimePass)
{
    plat::testing::UseVirtualClock(16);
    plat::testing::SetTicks(200000);
    // Without presents, the first 64 reads return the same value and each later read adds 1 ms, so
    // a loop waiting on the clock still reaches its end.
    for (int call = 1; call <= 64; ++call) ASSERT_EQ(GetTickCount(), 200000u) << call;
    EXPECT_EQ(GetTickCount(), 200001u);
    EXPECT_EQ(GetTickCount(), 200002u);

    // A splash-style wait of 5000 ms ends.
    const DWORD end = GetTickCount() + 5000;
    int calls = 0;
    while (GetTickCount() < end) ASSERT_LT(++calls, 10000);

    // A present starts the frame's allowance again.
    plat::OnPresent();
    const DWORD frame = GetTickCount();
    EXPECT_EQ(GetTickCount(), frame);
}

} // namespace
