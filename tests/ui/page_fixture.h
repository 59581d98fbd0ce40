// Fixture of the overlay-page tests: the generated sample world with the cursor placed and the
// left button clicked as a player does, frame by frame.
#pragma once

#include "game/app/control_loop.h"
#include "game/input/input.h"
#include "game/ui/text_menu.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "tests/app/sample_world_fixture.h"

#include <string>

namespace test {

class PageTest : public SampleWorldTest {
protected:
    CTextMenu& Page(int page) { return *World().pages[page]; }
    CMenuItemDesc& Item(int page, int index) { return Page(page).items[index]->description; }
    const std::string& Text(int page, int index) { return Item(page, index).text; }

    // Presses the left button over (x, y) in the menu plane and lets it go on the next
    // frame, holding `key` (a DirectInput code, 0 for none) from the release frame on.
    void Click(int x, int y, int key = 0)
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
};

} // namespace test
