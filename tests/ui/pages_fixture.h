// Fixture of the overlay-page tests: the generated world with the pages as the world builds
// them, a mouse that clicks points of the menu plane through the real input path, and a
// look at the quit message.
#pragma once

#include "game/app/control_loop.h"
#include "game/input/input.h"
#include "game/ui/text_menu.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "platform/win32/win32.h"
#include "tests/app/sample_world_fixture.h"

#include <string>

namespace test {

class PagesTest : public SampleWorldTest {
protected:
    CTextMenu& Page(int page) { return *World().pages[page]; }
    CMenuItemDesc& Item(int page, size_t index) { return Page(page).items[index]->description; }
    const std::string& Text(int page, size_t index) { return Item(page, index).text; }

    // Presses and releases the left button with the cursor at (x, y) of the menu plane, one
    // frame each, as a player clicks; `key` (a DirectInput code, 0 for none) is held during
    // the release frame, for a click that waits for a key.
    void Click(float x, float y, int key = 0)
    {
        app->input->cursorX = static_cast<int16_t>(x);
        app->input->cursorY = static_cast<int16_t>(y);
        plat::testing::MouseButton(0, true);
        Frame();
        plat::testing::MouseButton(0, false);
        if (key)
            plat::testing::KeyDown(key);
        Frame();
        if (key)
            plat::testing::KeyUp(key);
    }

    // What the main loop does on a released Escape: opens the pause page with no page shown.
    void OpenPause()
    {
        Page(PausePage).state = 1;
        World().currentPage = PausePage;
        Frame();
    }

    static bool QuitPosted()
    {
        MSG message;
        return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
    }
};

// Centres of the buttons in the menu plane.
struct Point {
    float x, y;
};
constexpr Point PauseButton(int k) { return {240.0f, 136.0f + 80.0f * k}; }
constexpr Point kYes{526.0f, 424.0f};
constexpr Point kNo{718.0f, 424.0f};
constexpr Point QuestionButton(int k) { return {336.0f + 176.0f * k, 384.0f}; }

} // namespace test
