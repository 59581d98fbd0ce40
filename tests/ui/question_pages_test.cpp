// The death and restore-point pages answered by their buttons and by Escape.
#include "game/actors/room_item.h"
#include "game/ui/question_pages.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "tests/ui/pages_fixture.h"

#include <filesystem>
#include <string>

namespace {

using test::QuestionButton;

enum class Answer { Button0, Button1, Button2, Escape };

class QuestionPagesTest : public test::PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        World().selectedProfile = 1;
    }

    void Give(Answer answer)
    {
        if (answer == Answer::Escape) {
            // What the main loop writes on a released Escape; the page acts on its next pass.
            Page(World().currentPage).state = 2;
            Frame();
            return;
        }
        const test::Point p = QuestionButton(static_cast<int>(answer));
        Click(p.x, p.y);
    }

    // Into room `room` of sector 1. Leaving the front end resumes the selected profile's
    // save, so the sector is entered first.
    void GoTo(uint16_t room)
    {
        if (World().currentSector != 1) {
            ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
        }
        ASSERT_TRUE(World().ChangeRoom(0, 1, room, false));
        ASSERT_EQ(World().currentRoom, room);
    }

    bool SaveExists() const { return std::filesystem::exists(root / "profile1.kzs"); }

    // Kills the hero in sector 1 room `room`, whose last save is sector 1 room `saved`.
    void Die(uint16_t room, uint16_t saved)
    {
        CProfile& profile = *CProfile::Instance();
        profile.SetPosition(1, saved);
        ASSERT_TRUE(profile.Save());
        GoTo(room);
        // Past the interval in which a second hit does not count.
        CHero& hero = World().hero;
        hero.TakeDamage(hero.GetHealth(), hero.healthRow.time + 5000);
    }
};

TEST_F(QuestionPagesTest, DeathBringsTheHeroBackToHisSaveAndOpensTheDeathPage)
{
    Die(3, 1);
    EXPECT_EQ(World().currentPage, DeathPage);
    EXPECT_EQ(Page(DeathPage).state, 1);
    EXPECT_EQ(World().currentSector, 1);
    EXPECT_EQ(World().currentRoom, 1);
    EXPECT_EQ(World().hero.state, DoNothingState);
    const uint32_t frozen = World().gameTime;
    Frame();
    EXPECT_EQ(World().gameTime, frozen);
    EXPECT_EQ(World().currentPage, DeathPage) << "the page waits for an answer";
    Screenshot("death_page.png");
}

TEST_F(QuestionPagesTest, DeathPageAnswers)
{
    const struct {
        Answer answer;
        uint16_t sector, room;
        bool quits;
    } cases[] = {
        {Answer::Button0, 1, 1, false},              // "Continue": the save
        {Answer::Button1, FrontEndSector, 1, false}, // "Go to Main Menu": the profile's room
        {Answer::Escape, FrontEndSector, 1, false},  // Escape as "Go to Main Menu"
        {Answer::Button2, 1, 1, true},               // "Leave Game"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        Die(2, 1);
        ASSERT_EQ(World().currentPage, DeathPage);
        Give(c.answer);
        EXPECT_EQ(World().currentPage, -1);
        for (int p = 0; p < PageCount; ++p)
            EXPECT_EQ(Page(p).state, 0) << "page " << p;
        EXPECT_EQ(World().currentSector, c.sector);
        EXPECT_EQ(World().currentRoom, c.room);
        EXPECT_EQ(QuitPosted(), c.quits);
        if (!c.quits) {
            EXPECT_NE(World().hero.state, DoNothingState) << "back in play";
        }
    }
}

TEST_F(QuestionPagesTest, DeathPageTurnsOnlyASaveStation)
{
    Die(2, 1);
    CRoom& room = Room();
    // A key in front of the station the hero came back to: it has a single animation.
    auto* key = new CRoomItem(1, 0, 0);
    key->actor.CreateAnimations(1);
    key->actor.animations[0].CreateFrames(1, 0);
    room.items.insert(room.items.begin(), key);
    Frame();
    Frame();
    EXPECT_EQ(key->actor.currentAnimation, 0);
    EXPECT_EQ(key->actor.currentFrame, 0);

    // A station turns, stepping every 150 ms through its frames.
    room.items.erase(room.items.begin());
    delete key;
    auto* station = new CRoomItem(0, 1, 1);
    station->actor.CreateAnimations(2);
    station->actor.animations[0].CreateFrames(4, 0);
    station->actor.animations[1].CreateFrames(4, 0);
    room.items.insert(room.items.begin(), station);
    plat::testing::AdvanceTicks(1000);
    CMenuItem& message = *Page(DeathPage).items[3];
    DeathMenuCallback(&Page(DeathPage), 3, &message);
    EXPECT_EQ(station->actor.currentAnimation, 1);
    EXPECT_EQ(station->actor.currentFrame, 1);
    Give(Answer::Button0);
    // Continuing reloads the room: the station shown now stands still.
    EXPECT_EQ(Room().items.empty() ? 0 : Room().items.front()->actor.currentAnimation, 0);
}

TEST_F(QuestionPagesTest, RestorePointAnswers)
{
    const struct {
        Answer answer;
        bool saves, quits;
    } cases[] = {
        {Answer::Button0, true, false},  // "Save and\nContinue"
        {Answer::Button1, false, false}, // "Don't Save\nand Continue"
        {Answer::Escape, false, false},  // Escape as "Don't Save"
        {Answer::Button2, true, true},   // "Save and Quit"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        std::filesystem::remove(root / "profile1.kzs");
        GoTo(2);
        ShowMenuPage(RestorePointPage);
        Frame();
        ASSERT_EQ(World().currentPage, RestorePointPage);
        Screenshot("restore_point_page.png");
        Give(c.answer);
        EXPECT_EQ(World().currentPage, -1);
        EXPECT_EQ(Page(RestorePointPage).state, 0);
        EXPECT_EQ(QuitPosted(), c.quits);
        ASSERT_EQ(SaveExists(), c.saves);
        if (!c.saves)
            continue;
        // The save holds this room as the place to come back to.
        CProfile& profile = *CProfile::Instance();
        profile.SetPosition(4, 4);
        EXPECT_TRUE(profile.Load());
        EXPECT_EQ(profile.savedSector, 1);
        EXPECT_EQ(profile.savedRoom, 2);
        EXPECT_EQ(profile.savedDoor, -1);
    }
}

TEST_F(QuestionPagesTest, MessageTextsDoNothingWhenClicked)
{
    ShowMenuPage(RestorePointPage);
    Frame();
    Click(512.0f, 288.0f); // the message, above the buttons
    EXPECT_EQ(World().currentPage, RestorePointPage);
    EXPECT_EQ(Page(RestorePointPage).state, 1);
}

} // namespace
