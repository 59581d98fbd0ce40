// CControlLoop: start-up failures, the Escape rule, the quit rule, window close and the
// message rule of the main loop's passes.
#include "game/app/control_loop.h"
#include "game/input/input.h"
#include "game/world/world.h"
#include "platform/core/core.h"
#include "platform/core/testing.h"
#include "platform/dinput8/dinput8.h"
#include "tests/app/game_folder.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace {

using test::AppTest;
using test::GameFolderTest;

using StartUpTest = GameFolderTest;

// GameFolderTest::SetUp writes only the sound folder, so World.txt is absent: GetApp yields null,
// shows exactly one message box, and leaves no window of the class it looks up.
TEST_F(StartUpTest, MissingWorldFileEndsStartUpWithItsMessage)
{
    EXPECT_EQ(GetApp(), nullptr);
    EXPECT_EQ(plat::testing::MessageBoxes(),
              std::vector<std::string>{"ControlLoop: Unable to read World.txt"});
    EXPECT_EQ(FindWindowA("VANTRO", nullptr), nullptr) << "the window is destroyed again";
    DestroyApp();
}

// Each text goes through a fresh GetApp, which either builds the application with that many
// sectors or refuses it with the one message.
TEST_F(StartUpTest, WorldFileMustNameAtLeastNineSectors)
{
    struct Case {
        const char* text;
        // The table shows what is accepted: leading blanks and line ends, and trailing words after
        // the number, as in "  \r\n 12 sectors" giving 12; 65535 passes while 70000, 8, 0, -9,
        // empty and non-numeric text are refused.
        int sectors; // 0: refused
    } const cases[] = {
        {"9\n", 9},      {"  \r\n 12 sectors", 12}, {"65535", 65535}, {"8\n", 0},
        {"0", 0},        {"", 0},                   {"nine", 0},      {"70000", 0},
        {"-9", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Resets the platform layer between cases, so the message boxes counted here are only this
        // case's.
        plat::testing::ResetAll();
        WriteFile("GameData/World.txt", c.text);
        WriteFrontEnd();
        CControlLoop* app = GetApp();
        if (c.sectors) {
            ASSERT_NE(app, nullptr);
            EXPECT_EQ(app->world->sectorCount, c.sectors);
            EXPECT_TRUE(plat::testing::MessageBoxes().empty());
        } else {
            EXPECT_EQ(app, nullptr);
            EXPECT_EQ(plat::testing::MessageBoxes(),
                      std::vector<std::string>{
                          "ControlLoop: World.txt must name at least 9 sectors"});
            EXPECT_EQ(FindWindowA("VANTRO", nullptr), nullptr);
        }
        // Each case ends by destroying whatever GetApp built, before the next case writes its own
        // World.txt.
        DestroyApp();
    }
}

// A failed window creation also makes GetApp yield null, but unlike a bad World.txt it shows no
// message box.
TEST_F(StartUpTest, WindowThatCannotBeCreatedFailsWithoutMessage)
{
    WriteFile("GameData/World.txt", "9");
    plat::testing::FailNextWindowCreation();
    EXPECT_EQ(GetApp(), nullptr);
    EXPECT_TRUE(plat::testing::MessageBoxes().empty());
    DestroyApp();
}

// Only a keyboard fault is injected: GetApp still builds the application, and its input part stays
// uninitialised with both device pointers null.
TEST_F(StartUpTest, InputDevicesThatCannotBeCreatedLeaveTheGameRunning)
{
    WriteFile("GameData/World.txt", "9");
    plat::testing::FailDirectInput(plat::testing::InputFault::Keyboard);
    CControlLoop* app = GetApp();
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(app->input->initialized);
    EXPECT_EQ(app->input->keyboard, nullptr);
    EXPECT_EQ(app->input->directInput, nullptr);
    DestroyApp();
}

class MainLoopTest : public AppTest {
protected:
    CWorld& World() { return *app->world; }
    // Reads the state field of one of the world's pages; 0 is what the table test writes as
    // closed.
    int PageState(int page) { return World().pages[page]->state; }

    // Escape acts on release, so a press takes two frames: one with the key down and one after it
    // is let up.
    void PressEscape()
    {
        plat::testing::KeyDown(DIK_ESCAPE);
        app->RunFrame();
        plat::testing::KeyUp(DIK_ESCAPE);
        app->RunFrame();
    }

    // A key press as the window system reports it: a key-down message.
    static void PushKeyDownEvent()
    {
        // The event is zeroed first, so every field that is not set below is 0.
        SDL_Event event = {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = SDL_SCANCODE_A;
        SDL_PushEvent(&event);
    }
};

// With Escape held for two frames no page is current (-1). The release frame makes the pause page
// current with state 1. The frame after that keeps the pause state at 1 but makes the map page
// current.
TEST_F(MainLoopTest, EscapeActsOnceOnReleaseOnly)
{
    plat::testing::KeyDown(DIK_ESCAPE);
    app->RunFrame();
    app->RunFrame();
    EXPECT_EQ(World().currentPage, -1) << "nothing opens while Escape is held";
    plat::testing::KeyUp(DIK_ESCAPE);
    app->RunFrame();
    EXPECT_EQ(World().currentPage, PausePage);
    EXPECT_EQ(PageState(PausePage), 1);
    app->RunFrame();
    EXPECT_EQ(PageState(PausePage), 1) << "one release acts once";
    EXPECT_EQ(World().currentPage, MapPage) << "the map opens beside the pause page";
}

// Per the table: from no page, Escape opens the pause page; from the pause, controls, crash or
// confirm page, it closes to -1 and clears the checked state. The death and restore-point pages
// stay current with state 2, and credits stays current with state -1.
TEST_F(MainLoopTest, EscapeOpensClosesOrAnswersThePage)
{
    struct Case {
        int current;
        int expectCurrent;
        int page;        // page whose state is checked
        int expectState;
    } const cases[] = {
        {-1, PausePage, PausePage, 1},
        {PausePage, -1, PausePage, 0},
        {ControlsPage, -1, ControlsPage, 0},
        {CrashPage, -1, CrashPage, 0},
        {ConfirmPage, -1, PausePage, 0},
        {DeathPage, DeathPage, DeathPage, 2},
        {RestorePointPage, RestorePointPage, RestorePointPage, 2},
        {CreditsPage, CreditsPage, CreditsPage, -1},
    };
    // Only the main loop's answer is looked at here: the credits' own roll, which ends on that
    // answer, is left out.
    World().pages[CreditsPage]->callback = NoOpCallback;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        for (CTextMenu* page : World().pages)
            page->state = 0;
        // A current page is set up with the pause page also at state 1, since the cases close or
        // answer it together.
        if (c.current != -1) {
            World().pages[PausePage]->state = 1;
            World().pages[c.current]->state = 1;
        }
        // currentPage is int16_t, hence the cast from the table's int.
        World().currentPage = static_cast<int16_t>(c.current);
        PressEscape();
        EXPECT_EQ(World().currentPage, c.expectCurrent);
        EXPECT_EQ(PageState(c.page), c.expectState);
    }
}

// Pause state 3 ends the loop only when some page is current. With currentPage at -1 the pass
// still returns true.
TEST_F(MainLoopTest, PauseStateThreeQuitsOnlyWhileAPageIsCurrent)
{
    World().pages[PausePage]->state = 3;
    World().currentPage = -1;
    app->RunFrame();
    EXPECT_TRUE(app->RunPass()) << "no page current: no quit";

    World().currentPage = ConfirmPage;
    app->RunFrame();
    EXPECT_FALSE(app->RunPass()) << "the confirm page is current: the loop ends";
}

// The close message takes a pass of its own, which still returns true. The next pass returns
// false, and the window outlives both; the fixture's DestroyApp is left to remove it.
TEST_F(MainLoopTest, ClosingTheWindowEndsTheLoopButKeepsTheWindow)
{
    plat::testing::CloseWindow();
    EXPECT_TRUE(app->RunPass()) << "the close message is dispatched on its own pass";
    EXPECT_NE(FindWindowA("VANTRO", nullptr), nullptr);
    EXPECT_FALSE(app->RunPass());
    EXPECT_NE(FindWindowA("VANTRO", nullptr), nullptr) << "shut-down destroys it";
}

// A key-down message does not take the place of a frame: each of the two passes presents exactly
// one.
TEST_F(MainLoopTest, KeyMessagesStillRunAFrame)
{
    uint32_t before = plat::FramesPresented();
    PushKeyDownEvent();
    EXPECT_TRUE(app->RunPass());
    EXPECT_EQ(plat::FramesPresented(), before + 1);
    EXPECT_TRUE(app->RunPass());
    EXPECT_EQ(plat::FramesPresented(), before + 2);
}

// The quit message is posted before the key event is pushed. The first pass handles the key and
// returns true but presents no frame; the second returns false.
TEST_F(MainLoopTest, NoFrameRunsOnceTheQuitMessageIsPosted)
{
    uint32_t before = plat::FramesPresented();
    PostQuitMessage(0);
    PushKeyDownEvent();
    EXPECT_TRUE(app->RunPass()) << "the key message comes first";
    EXPECT_EQ(plat::FramesPresented(), before);
    EXPECT_FALSE(app->RunPass());
}

} // namespace
