// The crash screen: opened by the first walk into sector 1 room 7, counting down on whole
// seconds of the clock, waiting for a key, closing with the room's music; a later showing.
#include "game/world/profile.h"
#include "platform/dinput8/dinput8.h"
#include "tests/ui/pages_fixture.h"
#include "tests/world/sector_music_recorder.h"

namespace {

constexpr int kCountdown = 2;
constexpr int kRoomFive = 5, kDoorToRoomSeven = 1, kDoorToRoomFive = 0;

class CrashPageTest : public test::PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        plat::testing::UseVirtualClock(0); // the test moves the clock itself
        // From the front end the game starts in room 0 whatever the target.
        ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
        ASSERT_TRUE(World().ChangeRoom(0, 1, kRoomFive, false));
    }

    void WalkIntoRoomSeven()
    {
        ASSERT_TRUE(World().ChangeRoom(kDoorToRoomSeven, -2, -2, true));
        ASSERT_EQ(World().currentRoom, 7);
    }

    // One frame after `ms` more milliseconds; the countdown's text afterwards.
    std::string After(uint32_t ms)
    {
        plat::testing::AdvanceTicks(ms);
        Frame();
        return Text(CrashPage, kCountdown);
    }
};

TEST_F(CrashPageTest, CountsDownOnWholeSecondsThenWaitsForAKey)
{
    CProfile::Instance()->crashSeen = 0;
    test::RecordingSound sound;
    WalkIntoRoomSeven();
    EXPECT_EQ(World().currentPage, CrashPage);
    EXPECT_EQ(CProfile::Instance()->crashSeen, 1);
    test::RecordingSound::Take();

    EXPECT_EQ(After(0), "3") << "the first pass takes the reference time";
    EXPECT_EQ(test::RecordingSound::Take(), "music 2, ambient -1") << "the sector's mood";
    EXPECT_EQ(After(1000), "3");
    EXPECT_EQ(After(1), "2");
    EXPECT_EQ(After(2500), "1") << "one step per pass however slow the frame";
    EXPECT_EQ(After(1001), "Press any key to continue.");
    EXPECT_EQ(After(100), "Press any key to continue.") << "not waiting yet";
    EXPECT_EQ(World().currentPage, CrashPage);
    test::RecordingSound::Take();

    plat::testing::KeyDown(DIK_SPACE);
    EXPECT_EQ(After(1), "4");
    plat::testing::KeyUp(DIK_SPACE);
    EXPECT_EQ(World().currentPage, -1);
    EXPECT_EQ(Page(CrashPage).state, 0);
    EXPECT_EQ(test::RecordingSound::Take(), "music 2, ambient -1, music 2, ambient -1");

    // A new load forgets that the screen was seen; with the ReadMe beaten the screen stays
    // silent, and its reference time from before makes it step on its first pass.
    CProfile::Instance()->crashSeen = 0;
    CProfile::Instance()->readMeBeaten = 1;
    ASSERT_TRUE(World().ChangeRoom(kDoorToRoomFive, -2, -2, true));
    WalkIntoRoomSeven();
    EXPECT_EQ(World().currentPage, CrashPage);
    test::RecordingSound::Take();
    EXPECT_EQ(After(1001), "3");
    EXPECT_EQ(test::RecordingSound::Take(), "ambient -1, music 11");
    After(1001);
    After(1001);
    EXPECT_EQ(After(1001), "Press any key to continue.");
    test::RecordingSound::Take();
    plat::testing::KeyDown(DIK_RETURN);
    EXPECT_EQ(After(101), "4");
    EXPECT_EQ(test::RecordingSound::Take(), "ambient -1, music 11, music 3, ambient 7");
}

TEST_F(CrashPageTest, TheScreenHasItsTitleBarAndMessage)
{
    const CTextMenu& page = Page(CrashPage);
    ASSERT_EQ(page.items.size(), 3u);
    EXPECT_NE(page.background, nullptr);
    EXPECT_EQ(Text(CrashPage, 0), "Flotilla OS");
    EXPECT_EQ(Item(CrashPage, 1).id, ItemIdTopLeft);
    EXPECT_NE(Text(CrashPage, 1).find("Vantro.exe"), std::string::npos);
    EXPECT_NE(Text(CrashPage, 1).find(".\n\n* Press any key"), std::string::npos);
    CProfile::Instance()->crashSeen = 0;
    WalkIntoRoomSeven();
    Frame();
    Screenshot("crash_page.png");
}

} // namespace
