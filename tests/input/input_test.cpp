// CInput: actions from held keys and buttons, the cursor's limits and sensitivity, reads
// that fail, and the inert manager.
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "platform/core/testing.h"
#include "platform/dinput8/dinput8.h"
#include "tests/app/game_folder.h"

namespace {

// Each test gets the app the AppTest fixture starts. In() hands back that app's input object by
// reference, so tests read and change its fields directly and Poll acts on the same object.
class InputTest : public test::AppTest {
protected:
    CInput& In() { return *app->input; }
};

TEST_F(InputTest, StartsWithDefaultsAndTheCursorInTheMiddle)
{
    // There are eighteen codes, one per action in order. The key-name table calls 256 Left Mouse
    // and 257 Right Mouse, so by default the left button is bound to actions 6, 13 and 17 and the
    // right button to 7 and 14.
    const int32_t defaults[ActionCount] = {32,  30,  17,  31,  57,  1,  256, 257, 205,
                                           203, 200, 208, 82,  256, 257, 28, 1,   256};
    for (int a = 0; a < ActionCount; ++a)
        EXPECT_EQ(In().bindings[a], defaults[a]) << "action " << a;
    EXPECT_TRUE(In().initialized);
    // This is the middle of the 1024 by 672 area the cursor is held to at zoom 1, as the clamp
    // test below shows.
    EXPECT_EQ(In().cursorX, 512);
    EXPECT_EQ(In().cursorY, 336);
    EXPECT_FLOAT_EQ(In().sensitivity, 1.0f);
}

TEST_F(InputTest, HeldKeysAndButtonsSetTheirActions)
{
    plat::testing::KeyDown(DIK_D);
    plat::testing::MouseButton(0, true);
    In().Poll();
    // Action 0's default, 32, is the code DIK_D gives, so that key alone turns the action on.
    EXPECT_TRUE(In().IsActionDown(0));
    EXPECT_FALSE(In().IsActionDown(1));
    // The left button drives three actions by default.
    EXPECT_TRUE(In().IsActionDown(6));
    EXPECT_TRUE(In().IsActionDown(13));
    EXPECT_TRUE(In().IsActionDown(17));
    EXPECT_FALSE(In().IsActionDown(7));
    EXPECT_FALSE(In().IsActionDown(18));
    // Numbers outside 0 to 17 read as released rather than testing a bit of the mask.
    EXPECT_FALSE(In().IsActionDown(-1));
    // No bit above the eighteen actions may be set.
    EXPECT_EQ(In().actionMask >> 18, 0u);

    plat::testing::KeyUp(DIK_D);
    plat::testing::MouseButton(0, false);
    // Poll reads the whole device state again, so releases clear the actions held after the last
    // call.
    In().Poll();
    EXPECT_EQ(In().actionMask, 0u);
}

TEST_F(InputTest, ChangedBindingTakesEffectAtTheNextPoll)
{
    // Bindings are looked up again at each Poll, so plain assignment is enough, with no step to
    // reapply them.
    In().bindings[4] = DIK_Q;
    // The key-name table calls 258 Middle Mouse, so button 2 now drives action 7.
    In().bindings[7] = 258;
    In().bindings[8] = 300; // only a damaged profile holds this
    plat::testing::KeyDown(DIK_Q);
    plat::testing::MouseButton(2, true);
    In().Poll();
    EXPECT_TRUE(In().IsActionDown(4));
    EXPECT_TRUE(In().IsActionDown(7));
    EXPECT_FALSE(In().IsActionDown(8));
}

TEST_F(InputTest, CursorStaysInsideThePlayAreaAtEveryZoom)
{
    struct Case {
        float zoom;
        int dx, dy;
        int x, y;
    } const cases[] = {
        {1.0f, 5000, 5000, 1024, 672},
        {1.0f, -5000, -5000, 0, 0},
        {2.0f, 5000, 5000, 2048, 1440},
        {2.0f, -100, 7, 1948, 1440},
    };
    // The cases run in order on one cursor, each starting where the last one left it. From 512,336
    // a huge move stops at one corner, then at the other. At zoom 2 the limits grow to 2048 by
    // 1440. The last case moves back 100 on x from 2048, while y, already at its limit, stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        app->graphics->SetScale(c.zoom);
        plat::testing::MouseMove(c.dx, c.dy);
        In().Poll();
        EXPECT_EQ(In().cursorX, c.x);
        EXPECT_EQ(In().cursorY, c.y);
    }
}

TEST_F(InputTest, SensitivityScalesMovementTruncatingTowardZero)
{
    struct Case {
        int level;
        int move;
        int moved;
    } const cases[] = {
        {3, 7, 7}, {3, -7, -7}, {1, 2, 0}, {1, -2, 0}, {1, 3, 1}, {1, -5, -1}, {9, 10, 30},
    };
    // Level 3 gives a factor of 1 and level 9 a factor of 3, as checked after the loop. At level 1
    // a move of 3 gives 1 but a move of 2 gives 0, and -5 gives -1 rather than -2, so the scaled
    // move is cut toward zero, not rounded.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " move " << c.move);
        In().SetMouseSensitivity(static_cast<int8_t>(c.level));
        // The cursor goes back to the same spot in each case, so no move reaches a limit and the
        // change equals the scaled move alone.
        In().cursorX = 400;
        In().cursorY = 300;
        plat::testing::MouseMove(c.move, c.move);
        In().Poll();
        EXPECT_EQ(In().cursorX, 400 + c.moved);
        EXPECT_EQ(In().cursorY, 300 + c.moved);
    }
    In().SetMouseSensitivity(3);
    EXPECT_EQ(In().sensitivity, 1.0f);
    In().SetMouseSensitivity(9);
    EXPECT_EQ(In().sensitivity, 3.0f);
}

TEST_F(InputTest, WithoutFocusTheLastReadStands)
{
    plat::testing::KeyDown(DIK_SPACE);
    In().Poll();
    ASSERT_TRUE(In().IsActionDown(4));

    // While the window has no focus, Poll keeps the last state it read, so the release, the right
    // button and the move all go unseen.
    plat::testing::SetFocus(false);
    plat::testing::KeyUp(DIK_SPACE);
    plat::testing::MouseButton(1, true);
    plat::testing::MouseMove(50, 50);
    In().Poll();
    EXPECT_TRUE(In().IsActionDown(4)) << "a key held at focus loss reads as held";
    EXPECT_FALSE(In().IsActionDown(7));
    EXPECT_EQ(In().cursorX, 512);
    EXPECT_EQ(In().cursorY, 336);

    // Back in focus, the next Poll reads the devices again: space is up, and the right button,
    // bound to action 7, is down.
    plat::testing::SetFocus(true);
    In().Poll();
    EXPECT_FALSE(In().IsActionDown(4));
    EXPECT_TRUE(In().IsActionDown(7));
}

class InertInputTest : public test::GameFolderTest {};

TEST_F(InertInputTest, DevicesThatCannotBeMadeLeaveEverythingReleased)
{
    const plat::testing::InputFault faults[] = {plat::testing::InputFault::Create,
                                               plat::testing::InputFault::Keyboard,
                                               plat::testing::InputFault::Mouse};
    // The file is written once, before the loop, since every app made below reads the same game
    // folder.
    WriteFile("GameData/World.txt", "9");
    for (auto fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault));
        // ResetAll comes before FailDirectInput so that only this case's fault is in force when
        // the app is made.
        plat::testing::ResetAll();
        plat::testing::FailDirectInput(fault);
        CControlLoop* app = GetApp();
        ASSERT_NE(app, nullptr);
        CInput& in = *app->input;
        EXPECT_FALSE(in.initialized);
        EXPECT_EQ(in.directInput, nullptr);
        EXPECT_EQ(in.keyboard, nullptr);
        EXPECT_EQ(in.mouse, nullptr);

        // Input is still pressed on the test devices, to show that Poll on an app without devices
        // neither sets an action nor moves the cursor.
        plat::testing::KeyDown(DIK_RETURN);
        plat::testing::MouseButton(0, true);
        plat::testing::MouseMove(40, 40);
        in.Poll();
        EXPECT_EQ(in.actionMask, 0u);
        EXPECT_EQ(in.cursorX, 512);
        EXPECT_EQ(in.cursorY, 336);
        // Without devices there is nothing to capture from, so capture is refused whatever the
        // action.
        EXPECT_FALSE(in.CaptureBinding(15));
        EXPECT_FALSE(in.CaptureBinding(3));
        EXPECT_EQ(in.bindings[3], 31) << "bindings can still be read";
        // Each fault gets its own app, torn down before the next case begins.
        DestroyApp();
    }
}

} // namespace
