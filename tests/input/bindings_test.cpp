// CInput bindings: the swap rules of rebinding, the any-key mode, the profile's binding sets
// and the names of bound keys.
#include "game/app/control_loop.h"
#include "game/input/input.h"
#include "game/world/profile.h"
#include "platform/core/testing.h"
#include "platform/dinput8/dinput8.h"
#include "tests/app/game_folder.h"

#include <vector>

namespace {

class BindingsTest : public test::AppTest {
protected:
    CInput& In() { return *app->input; }

    std::vector<int32_t> Bindings() const
    {
        // Copies the live binding array, one entry per action, so whole arrays can be compared.
        return std::vector<int32_t>(app->input->bindings, app->input->bindings + ActionCount);
    }

    // Releases keys 1 to 255 and mouse buttons 0 to 2, so each case sees only what it holds.
    void ReleaseAll()
    {
        for (int k = 1; k < 256; ++k)
            plat::testing::KeyUp(k);
        for (int b = 0; b < 3; ++b)
            plat::testing::MouseButton(b, false);
    }
};

TEST_F(BindingsTest, RebindingSwapsWithTheLowestActionThatHadTheKey)
{
    struct Change {
        int action;
        int32_t code;
    };
    // Holding A for action 0 binds 30 there and gives action 0's old key, D (32), to action 1,
    // which had A. Mouse buttons appear as 256 plus the button, so the right button gives 257 to
    // action 6 and 256 to action 7.
    struct Case {
        const char* what;
        int action;
        int key;    // DirectInput code held, or 0
        int button; // mouse button held, or -1
        // After the capture, only these entries may differ from the defaults.
        std::vector<Change> changes;
    } const cases[] = {
        {"A to action 0", 0, DIK_A, -1, {{0, 30}, {1, 32}}},
        {"right button to action 6", 6, 0, 1, {{6, 257}, {7, 256}}},
        {"Enter to action 4 (15 is not swapped)", 4, DIK_RETURN, -1, {{4, 28}}},
        {"Q to action 14", 14, DIK_Q, -1, {{14, 16}}},
        {"its own key again", 0, DIK_D, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        In().SetDefaultBindings();
        std::vector<int32_t> expected = Bindings();
        for (const Change& change : c.changes)
            expected[change.action] = change.code;
        ReleaseAll();
        if (c.key)
            plat::testing::KeyDown(c.key);
        if (c.button >= 0)
            plat::testing::MouseButton(c.button, true);
        // Capturing the key an action already holds still returns true and changes nothing.
        EXPECT_TRUE(In().CaptureBinding(c.action));
        EXPECT_EQ(Bindings(), expected);
    }
}

TEST_F(BindingsTest, CancelKeyAndUnnamedKeysChangeNothing)
{
    const std::vector<int32_t> defaults = Bindings();

    plat::testing::KeyDown(DIK_ESCAPE);
    plat::testing::KeyDown(DIK_Q);
    EXPECT_TRUE(In().CaptureBinding(2)) << "Esc has the lower code: cancelled";
    EXPECT_EQ(Bindings(), defaults);

    ReleaseAll();
    plat::testing::KeyDown(DIK_F11);
    // A held key that has no name is not accepted, so the call returns false.
    EXPECT_FALSE(In().CaptureBinding(2));
    EXPECT_EQ(Bindings(), defaults);

    plat::testing::KeyDown(DIK_F12);
    plat::testing::KeyDown(DIK_P);
    EXPECT_TRUE(In().CaptureBinding(2)) << "unnamed keys are passed over";
    EXPECT_EQ(In().bindings[2], DIK_P);

    ReleaseAll();
    EXPECT_FALSE(In().CaptureBinding(2)) << "nothing held";
}

TEST_F(BindingsTest, AnyKeyModeCountsKeysButNotButtons)
{
    const std::vector<int32_t> defaults = Bindings();
    plat::testing::MouseButton(0, true);
    // Action 15 waits for any held key without binding it. A mouse button does not count, F11
    // does, and no entry changes.
    EXPECT_FALSE(In().CaptureBinding(15));
    plat::testing::KeyDown(DIK_F11);
    EXPECT_TRUE(In().CaptureBinding(15));
    EXPECT_EQ(Bindings(), defaults);

    // Actions 16, 17 and -1 capture nothing and change nothing.
    EXPECT_FALSE(In().CaptureBinding(16));
    EXPECT_FALSE(In().CaptureBinding(17));
    EXPECT_FALSE(In().CaptureBinding(-1));
    EXPECT_EQ(Bindings(), defaults);
}

TEST_F(BindingsTest, LeftButtonCaptureWaitsForReleaseButNotForAClosedWindow)
{
    plat::testing::MouseButton(0, true);
    // Poll records the left button as held before the window closes.
    In().Poll();
    plat::testing::CloseWindow();
    In().bindings[3] = DIK_S;
    // With the window closed, the left button (256) is bound at once rather than after its
    // release, and action 6, which had 256, takes action 3's old S.
    EXPECT_TRUE(In().CaptureBinding(3));
    EXPECT_EQ(In().bindings[3], 256);
    EXPECT_EQ(In().bindings[6], DIK_S);
    EXPECT_FALSE(app->RunPass()) << "the close still ends the loop";
}

TEST_F(BindingsTest, ProfileSetsCopyInAndOut)
{
    CProfile* profile = CProfile::Instance();
    // Reset(true) fills both profile sets with the defaults, 18 entries each.
    profile->Reset(true);
    const std::vector<int32_t> defaults = Bindings();
    EXPECT_EQ(std::vector<int32_t>(profile->bindings[0], profile->bindings[0] + 18), defaults);
    EXPECT_EQ(std::vector<int32_t>(profile->bindings[1], profile->bindings[1] + 18), defaults);

    In().bindings[0] = DIK_L;
    // Set 1 keeps a copy that survives resetting the live array.
    In().SaveBindings(1);
    In().SetDefaultBindings();
    In().LoadBindings(1);
    EXPECT_EQ(In().bindings[0], DIK_L);
    In().LoadBindings(0);
    EXPECT_EQ(Bindings(), defaults);

    In().bindings[5] = DIK_P;
    // Sets 2 and 7 do not exist, so neither call changes the live array or either profile set, and
    // action 5 still holds the default 1 in both sets.
    In().LoadBindings(2);
    In().SaveBindings(7);
    EXPECT_EQ(In().bindings[5], DIK_P);
    EXPECT_EQ(profile->bindings[0][5], 1);
    EXPECT_EQ(profile->bindings[1][5], 1);
    // GetBindings returns the live array itself.
    EXPECT_EQ(In().GetBindings(), In().bindings);
}

TEST_F(BindingsTest, BindingNames)
{
    // Action 12's default key is named "Pad-0". Out-of-range actions and keys without a name give
    // an empty string.
    EXPECT_EQ(In().GetBindingName(0), "D");
    EXPECT_EQ(In().GetBindingName(6), "Left Mouse");
    EXPECT_EQ(In().GetBindingName(12), "Pad-0");
    EXPECT_EQ(In().GetBindingName(18), "");
    EXPECT_EQ(In().GetBindingName(-1), "");
    In().bindings[3] = DIK_F11;
    EXPECT_EQ(In().GetBindingName(3), "");
}

} // namespace
