// The overlay pages as the world builds them, and the pause page's buttons with the confirm
// page's question, clicked as a player clicks them.
#include "game/actors/sprite.h"
#include "game/graphics/graphics.h"
#include "game/ui/pause_page.h"
#include "game/world/profile.h"
#include "tests/ui/pages_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using test::kNo;
using test::kYes;
using test::PauseButton;

// Tests of the overlay pages as the world leaves them once it is built, before any page is opened
// or clicked.
class BuildMenusTest : public test::PagesTest
{
};

// Each page is checked for being closed, for its format flags, for its font's line height and for
// its backdrop sprite with the position and frame size it is given.
TEST_F(BuildMenusTest, TenClosedPagesWithTheirFontsFormatsAndBackdrops)
{
    // A row whose present is false keeps zeros in the other fields, and the loop skips them.
    struct Backdrop {
        bool present;
        float x, y;
        int32_t width, height; // of the frame
    };
    // The table is indexed by page number, so its rows must keep the order that the trailing
    // comments name.
    const struct {
        int32_t fontHeight;
        DWORD format;
        Backdrop backdrop;
    } pages[PageCount] = {
        {24, 0x115, {true, 128, 600, 768, 528}}, // pause
        {32, 0x114, {false, 0, 0, 0, 0}},        // controls
        {32, 0x114, {false, 0, 0, 0, 0}},        // arena controls
        {32, 0x114, {false, 0, 0, 0, 0}},        // sound
        {30, 0x115, {true, 0, 672, 1024, 768}},  // crash screen
        {24, 0x115, {false, 0, 0, 0, 0}},        // confirm
        {24, 0x115, {true, 240, 432, 544, 192}}, // death
        {24, 0x115, {false, 0, 0, 0, 0}},        // map
        {24, 0x115, {true, 240, 432, 544, 192}}, // restore point
        {40, 0x114, {true, 0, 672, 1024, 768}},  // credits
    };
    // The size must match before Page(p) indexes the vector for every p below PageCount.
    ASSERT_EQ(World().pages.size(), size_t(PageCount));
    // A current page of -1 means no page is shown.
    EXPECT_EQ(World().currentPage, -1);
    for (int p = 0; p < PageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const CTextMenu& page = Page(p);
        EXPECT_EQ(page.state, 0);
        EXPECT_EQ(page.format, pages[p].format);
        // A line of text is as high as the font's cell.
        ASSERT_NE(page.font, nullptr);
        // The rectangle is far larger than one word so that nothing wraps; DrawTextA returns the
        // height of the text drawn, which for one line is the font's cell height, and the call
        // needs an open scene.
        RECT r{0, 0, 1000, 1000};
        app->graphics->device->BeginScene();
        EXPECT_EQ(page.font->DrawTextA(nullptr, "Map", -1, &r, 0, 0xFFFFFFFF),
                  pages[p].fontHeight);
        app->graphics->device->EndScene();
        const Backdrop& b = pages[p].backdrop;
        // Comparing the null test with present also fails a page that has a backdrop where none is
        // expected.
        ASSERT_EQ(page.background != nullptr, b.present);
        if (!b.present)
            continue;
        const CSprite& back = *page.background;
        EXPECT_NE(back.texture, nullptr);
        EXPECT_EQ(back.position.x, b.x);
        EXPECT_EQ(back.position.y, b.y);
        // This guards the animations[0].frames[0] read below.
        ASSERT_GT(back.animationCount, 0);
        const CFrame& frame = back.animations[0].frames[0];
        EXPECT_EQ(frame.width, b.width);
        EXPECT_EQ(frame.height, b.height);
        EXPECT_EQ(frame.originX, 0);
    }
    // The world runs with every page closed.
    Frame();
    const uint32_t before = World().gameTime;
    Frame();
    EXPECT_GT(World().gameTime, before);
}

// The items must come in this order: the two panels (empty text, id -2) first, then the six
// buttons from top to bottom, 80 apart in y from 168 to 568; the ids do not follow that order, for
// "Close Menu" is 3 but last.
TEST_F(BuildMenusTest, PausePageHoldsTwoPanelsAndSixButtons)
{
    const struct {
        const char* text;
        int32_t id;
        float x, y;
    } items[] = {{"", -2, 144, 584},
                 {"", -2, 364, 584},
                 {"Map", 0, 160, 168},
                 {"Controls", 1, 160, 248},
                 {"Sound", 2, 160, 328},
                 {"Go to Main Menu", 4, 160, 408},
                 {"Quit the Game", 5, 160, 488},
                 {"Close Menu", 3, 160, 568}};
    const CTextMenu& pause = Page(PausePage);
    // The size is checked first so that items[i] stays in range for every row of the table.
    ASSERT_EQ(pause.items.size(), std::size(items));
    for (size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE(items[i].text);
        const CMenuItemDesc& d = pause.items[i]->description;
        EXPECT_EQ(d.text, items[i].text);
        EXPECT_EQ(d.id, items[i].id);
        EXPECT_EQ(d.state, ItemNormal);
        // The panels use the same callback as the buttons.
        EXPECT_EQ(pause.items[i]->callback, MenuItemMouseUpdateAlt);
        ASSERT_NE(d.anchor, nullptr);
        EXPECT_EQ(d.anchor->position.x, items[i].x);
        EXPECT_EQ(d.anchor->position.y, items[i].y);
        EXPECT_EQ(d.normalColour, 0xFFFFFFFFu);
        EXPECT_EQ(d.hoverColour, 0xFFBBBBBBu);
        EXPECT_EQ(d.pressedColour, 0xFF777777u);
    }
}

// Tests of the pause page driven through OpenPause and clicks on the menu plane.
class PausePageTest : public test::PagesTest
{
};

// OpenPause shows only the pause page, and a single frame later the map is the current page beside
// it.
TEST_F(PausePageTest, OpeningShowsTheMapBesideIt)
{
    OpenPause();
    EXPECT_EQ(World().currentPage, MapPage);
    EXPECT_EQ(Page(PausePage).state, 1);
    EXPECT_EQ(Page(MapPage).state, 1);
    // Game time stands still while the pages are open.
    const uint32_t frozen = World().gameTime;
    Frame();
    EXPECT_EQ(World().gameTime, frozen);
}

// The button numbers count from the top, so 0 is "Map" and 5 is "Close Menu"; both questions, 3
// and 4, go to the confirm page, and closing leaves every page shut with the pause page's state at
// 0.
TEST_F(PausePageTest, EachButtonOpensItsPageBesideThePausePage)
{
    const struct {
        int button;
        int16_t current; // -1: all closed
    } cases[] = {{1, ControlsPage}, {2, SoundPage},   {0, MapPage},
                 {3, ConfirmPage},  {4, ConfirmPage}, {5, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        OpenPause();
        Click(PauseButton(c.button).x, PauseButton(c.button).y);
        EXPECT_EQ(World().currentPage, c.current);
        EXPECT_EQ(Page(PausePage).state, c.current == -1 ? 0 : 1);
        if (c.current != -1) {
            EXPECT_EQ(Page(c.current).state, 1);
        }
        // This closes the pages between cases, so each case starts again from OpenPause.
        ShowMenuPage(-1);
    }
}

TEST_F(PausePageTest, ControlsInTheArenaOpenTheArenaControls)
{
    OpenPause();
    // Index 3 is "Controls" because the two panels come first, as the layout test checks.
    CMenuItem& controls = *Page(PausePage).items[3];
    ASSERT_EQ(controls.description.text, "Controls");
    World().currentSector = ArenaSector;
    // The item is marked clicked and the callback is called directly instead of going through a
    // click, so that the arena sector is current only while the callback chooses the page; the
    // sector is set back at once.
    controls.description.state = ItemClicked;
    PauseMenuCallback(&Page(PausePage), 3, &controls);
    World().currentSector = FrontEndSector;
    EXPECT_EQ(World().currentPage, BikeControlsPage);
    EXPECT_EQ(Page(PausePage).state, 1);
}

// After "No" it takes one frame to return to the pause page and a second frame for the map to come
// back, and no quit message is posted.
TEST_F(PausePageTest, NoClosesOnlyTheConfirmPage)
{
    OpenPause();
    Click(PauseButton(4).x, PauseButton(4).y); // "Quit the Game"
    ASSERT_EQ(World().currentPage, ConfirmPage);
    Click(kNo.x, kNo.y);
    Frame();
    EXPECT_EQ(Page(ConfirmPage).state, 0);
    EXPECT_EQ(Page(PausePage).state, 1);
    EXPECT_EQ(World().currentPage, PausePage);
    Frame();
    EXPECT_EQ(World().currentPage, MapPage) << "the map returns to the panel";
    EXPECT_FALSE(QuitPosted());
}

// "Yes" to quitting leaves the pause page in state 3 with the confirm page still current, and the
// next RunFrame posts WM_QUIT; QuitPosted peeks without removing the message.
TEST_F(PausePageTest, YesToQuitSetsTheQuitState)
{
    OpenPause();
    Click(PauseButton(4).x, PauseButton(4).y);
    Click(kYes.x, kYes.y);
    Frame();
    EXPECT_EQ(Page(PausePage).state, 3);
    EXPECT_EQ(World().currentPage, ConfirmPage);
    // The main loop quits on it.
    app->RunFrame();
    EXPECT_TRUE(QuitPosted());
}

// Profile 2 is saved in sector 1 room 0, and then a key is taken, so the save no longer holds it.
TEST_F(PausePageTest, YesToTheMainMenuDropsProgressAndGoesToTheFrontEnd)
{
    World().selectedProfile = 2;
    ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
    CProfile& profile = *CProfile::Instance();
    profile.SetPosition(1, 0);
    ASSERT_TRUE(profile.Save());
    profile.keys[1] = 1; // taken since the save

    OpenPause();
    Click(PauseButton(3).x, PauseButton(3).y);
    ASSERT_EQ(World().currentPage, ConfirmPage);
    Click(kYes.x, kYes.y);
    Frame();
    EXPECT_EQ(World().currentPage, -1);
    for (int p = 0; p < PageCount; ++p)
        EXPECT_EQ(Page(p).state, 0) << "page " << p;
    EXPECT_EQ(World().currentSector, FrontEndSector);
    // The front-end room is the selected profile's number, 2 here.
    EXPECT_EQ(World().currentRoom, 2);
    // Progress since the save is dropped, so the key taken after saving is gone again.
    EXPECT_EQ(profile.keys[1], 0);
    EXPECT_EQ(World().hero.GetHealth(), World().hero.GetMaxHealth());
}

// With profile 0, "Yes" sets the confirm page to state 4 and stays in front-end room 0 with both
// pages open.
TEST_F(PausePageTest, YesToTheMainMenuWithoutAProfileLeavesTheConfirmPageOpen)
{
    ASSERT_EQ(World().selectedProfile, 0);
    OpenPause();
    Click(PauseButton(3).x, PauseButton(3).y);
    Click(kYes.x, kYes.y);
    Frame();
    EXPECT_EQ(World().currentPage, ConfirmPage);
    EXPECT_EQ(Page(ConfirmPage).state, 4);
    EXPECT_EQ(Page(PausePage).state, 1);
    EXPECT_EQ(World().currentSector, FrontEndSector);
    EXPECT_EQ(World().currentRoom, 0);
    // The question is answered: its button asks again.
    Click(PauseButton(3).x, PauseButton(3).y);
    EXPECT_EQ(Page(ConfirmPage).state, 1);
}

// "Main Menu" is asked first and "Quit" second; "Yes" then answers the quit question (pause state
// 3), and the sector does not leave the front end.
TEST_F(PausePageTest, TheOtherQuestionReplacesAPendingOne)
{
    OpenPause();
    Click(PauseButton(3).x, PauseButton(3).y);
    ASSERT_EQ(World().currentPage, ConfirmPage);
    Click(PauseButton(4).x, PauseButton(4).y);
    ASSERT_EQ(World().currentPage, ConfirmPage);
    Click(kYes.x, kYes.y);
    Frame();
    EXPECT_EQ(Page(PausePage).state, 3) << "the quit question is the one answered";
    EXPECT_EQ(World().currentSector, FrontEndSector);
}

// Opening the controls page closes the confirm page, and ShowMenuPage(-1) closes every page; after
// either, the main-menu button opens the question again.
TEST_F(PausePageTest, AQuestionClosedWithoutAnAnswerAsksAgain)
{
    // Another button, and Escape, close the confirm page; its button then asks again.
    OpenPause();
    Click(PauseButton(3).x, PauseButton(3).y);
    ASSERT_EQ(World().currentPage, ConfirmPage);
    Click(PauseButton(1).x, PauseButton(1).y);
    ASSERT_EQ(World().currentPage, ControlsPage);
    Click(PauseButton(3).x, PauseButton(3).y);
    EXPECT_EQ(World().currentPage, ConfirmPage);

    ShowMenuPage(-1);
    OpenPause();
    Click(PauseButton(3).x, PauseButton(3).y);
    EXPECT_EQ(World().currentPage, ConfirmPage);
}

// A click away from every button leaves the map and the pause page as they were.
TEST_F(PausePageTest, ClickingAPanelDoesNothing)
{
    OpenPause();
    Click(600.0f, 100.0f); // the right panel, away from any page's items
    EXPECT_EQ(World().currentPage, MapPage);
    EXPECT_EQ(Page(PausePage).state, 1);
}

} // namespace
