// The controls pages: key buttons rebinding their action, the swap with the action that had
// the key, Escape keeping the binding, the sensitivity steps, all kept by the save file.
#include "game/input/input.h"
#include "game/ui/controls_page.h"
#include "game/ui/page_wait.h"
#include "game/world/profile.h"
#include "platform/dinput8/dinput8.h"
#include "tests/ui/pages_fixture.h"

#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Centres of the controls page's buttons in the menu plane, and their item indexes.
constexpr int kButtonX = 700;
constexpr int kJumpY = 272;
constexpr int kPlusX = 726, kMinusX = 790, kSensitivityY = 144;
constexpr int kRightButton = 5, kJumpButton = 9, kDigit = 3;

class ControlsPageTest : public test::PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        World().selectedProfile = 1;
        ShowMenuPage(ControlsPage);
        Frame();
    }

    std::vector<int32_t> Bindings() const
    {
        return std::vector<int32_t>(app->input->bindings, app->input->bindings + ActionCount);
    }

    // Saves, starts a new game (default bindings and sensitivity), and loads the save back.
    void SaveAndLoad()
    {
        ASSERT_TRUE(CProfile::Instance()->Save());
        CProfile::Instance()->Reset(false);
        ASSERT_TRUE(CProfile::Instance()->Load());
    }
};

TEST_F(ControlsPageTest, ButtonsShowTheBoundKeysOfTheirActions)
{
    const CTextMenu& page = Page(ControlsPage);
    ASSERT_EQ(page.items.size(), 16u);
    EXPECT_EQ(Text(ControlsPage, kRightButton), "D");
    EXPECT_EQ(Text(ControlsPage, kJumpButton), "Space");
    EXPECT_EQ(Text(ControlsPage, kDigit), "3");
    const auto* jump = dynamic_cast<const CBindingRect*>(Item(ControlsPage, kJumpButton).rect);
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->action, 4);

    ASSERT_EQ(Page(BikeControlsPage).items.size(), 16u);
    const auto* laser2 =
        dynamic_cast<const CBindingRect*>(Page(BikeControlsPage).items[15]->description.rect);
    ASSERT_NE(laser2, nullptr);
    EXPECT_EQ(laser2->action, 11);
    EXPECT_EQ(Text(BikeControlsPage, 14), "2P-Laser:");
    Screenshot("controls_page.png");
    ShowMenuPage(BikeControlsPage);
    Frame();
    Screenshot("bike_controls_page.png");
}

TEST_F(ControlsPageTest, ClickingAKeyButtonBindsTheNextKeyAndTheSaveKeepsIt)
{
    struct Case {
        const char* what;
        int key;
        const char* jumpName;  // the Jump button afterwards
        const char* rightName; // the Right button on the next pass
        int32_t jump, right;   // bindings of actions 4 and 0 afterwards
    } const cases[] = {
        {"a free key", DIK_J, "J", "D", DIK_J, DIK_D},
        {"the key of Right: Right takes Space", DIK_D, "D", "Space", DIK_D, DIK_SPACE},
        {"Escape keeps the binding", DIK_ESCAPE, "Space", "D", DIK_SPACE, DIK_D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->input->SetDefaultBindings();
        Frame();
        Click(kButtonX, kJumpY, c.key);
        EXPECT_EQ(Text(ControlsPage, kJumpButton), c.jumpName);
        EXPECT_EQ(Item(ControlsPage, kJumpButton).state, ItemNormal);
        Frame();
        EXPECT_EQ(Text(ControlsPage, kRightButton), c.rightName);
        EXPECT_EQ(app->input->bindings[4], c.jump);
        EXPECT_EQ(app->input->bindings[0], c.right);

        const std::vector<int32_t> bound = Bindings();
        SaveAndLoad();
        EXPECT_EQ(Bindings(), bound);
    }
}

TEST_F(ControlsPageTest, SensitivityStepsStayWithinOneToNineAndTheSaveKeepsThem)
{
    struct Case {
        int x;
        int clicks;
        int level;
    } const cases[] = {{kMinusX, 1, 2}, {kMinusX, 3, 1}, {kPlusX, 4, 5}, {kPlusX, 6, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        for (int i = 0; i < c.clicks; ++i)
            Click(c.x, kSensitivityY);
        Frame();
        EXPECT_EQ(CProfile::Instance()->mouseSensitivity, c.level);
        EXPECT_EQ(Text(ControlsPage, kDigit), std::to_string(c.level));
        EXPECT_FLOAT_EQ(app->input->sensitivity, c.level / 3.0f);
    }
    SaveAndLoad();
    EXPECT_EQ(CProfile::Instance()->mouseSensitivity, 9);
    EXPECT_FLOAT_EQ(app->input->sensitivity, 3.0f);
}

TEST_F(ControlsPageTest, ClosingTheWindowEndsTheWaitForAKey)
{
    const std::vector<int32_t> bound = Bindings();
    plat::testing::CloseWindow();
    Click(kButtonX, kJumpY);
    EXPECT_EQ(Bindings(), bound);
    EXPECT_EQ(Item(ControlsPage, kJumpButton).state, ItemNormal);
    MSG message;
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
        << "the main loop still sees the quit message";
}

// The waits for a key sleep a millisecond a turn, as the main loop does: here the key comes
// down after the third sleep (a wait that never sleeps would never see it, so an alarm ends
// the test program instead).
TEST_F(ControlsPageTest, TheWaitsForAKeySleepAMillisecondATurn)
{
    static std::vector<uint32_t> sleeps;
    static int key;
    struct Case {
        const char* name;
        int key;
        std::function<void()> wait;
    } const cases[] = {
        {"a key button of the controls page", DIK_Q, [&] { Click(kButtonX, kJumpY); }},
        {"the crash screen's any key", DIK_F11, [] { CaptureUntilDone(15); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sleeps.clear();
        key = c.key;
        plat::testing::OnSleep([](uint32_t ms) {
            sleeps.push_back(ms);
            if (sleeps.size() == 3)
                plat::testing::KeyDown(key);
        });
        alarm(20);
        c.wait();
        alarm(0);
        plat::testing::OnSleep(nullptr);
        plat::testing::KeyUp(c.key);
        EXPECT_EQ(sleeps, (std::vector<uint32_t>{1, 1, 1}));
    }
    EXPECT_EQ(Text(ControlsPage, kJumpButton), "Q") << "the jump took the key";
}

} // namespace
