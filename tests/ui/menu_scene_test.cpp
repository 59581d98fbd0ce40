// The frame runs the room's text menu among the room's objects and the pages after the status
// band, in that order, with the texts on the screen.
#include "game/actors/room_item.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "platform/d3d9/d3d9_test.h"
#include "tests/app/game_folder.h"
#include "tests/app/sample_world_fixture.h"
#include "tools/makeworld/sample_world.h"
#include "tools/makeworld/world_folder.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The list is file-scope because the callbacks are plain functions with no place for test data;
// SetUp empties it before each test.
std::vector<std::string> seen; // menu callbacks in the order the frame ran them

// Records its item index with a "room" prefix, so the order against page callbacks shows in the
// list.
void RoomCallback(CTextMenu*, int index, CMenuItem*)
{
    seen.push_back("room " + std::to_string(index));
}

void PageCallback(CTextMenu*, int index, CMenuItem*)
{
    seen.push_back("page " + std::to_string(index));
}

class MenuSceneTest : public test::SampleWorldTest {
protected:
    void SetUp() override
    {
        SampleWorldTest::SetUp();
        // Cleared after the base SetUp, so entries from an earlier test never count.
        seen.clear();
    }
};

TEST_F(MenuSceneTest, RoomTextRunsWithTheRoomAndPagesAfterIt)
{
    CWorld& world = *app->world;
    ASSERT_TRUE(world.ChangeRoom(0, 1, 0, false));
    CRoom* room = world.CurrentRoom();
    ASSERT_NE(room, nullptr);
    delete room->textMenu;
    // The room's menu is swapped for a one-item menu that reports through RoomCallback, with its
    // state set to 1.
    room->textMenu = new CTextMenu(24, 0, RoomCallback, MenuFormatTopLeft);
    room->textMenu->state = 1;
    room->textMenu->items.push_back(new CMenuItem(
        CMenuItemDesc("A room text", 0xFFFFFF00u, 0xFFFFFF00u, 0xFFFFFF00u, nullptr, ItemNormal,
                      new CFrameRect(40, 40, 400, 120), 0),
        NoOpCallback));
    // Page 2's items are freed and replaced by one, so PageCallback reports index 0.
    CTextMenu* page = world.pages[2];
    // The page's own items give way to one of the test's.
    for (CMenuItem* item : page->items)
        delete item;
    page->items.clear();
    page->callback = PageCallback;
    page->items.push_back(new CMenuItem(
        CMenuItemDesc("A page", 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, nullptr, ItemNormal,
                      new CFrameRect(300, 300, 700, 400), 0),
        NoOpCallback));
    ShowMenuPage(2);

    app->graphics->RenderFrame();
    // The room callback comes first, so the room's text runs with the room, ahead of the pages.
    EXPECT_EQ(seen, (std::vector<std::string>{"room 0", "page 0"}));
    if (const char* dir = std::getenv("VANTRO_SCREENSHOT_DIR"))
        d3d9test::SaveBackBufferPng(app->graphics->device, std::string(dir) + "/menu_scene.png");

    // Without the hero the room is not drawn, and its text's logic does not run; pages do.
    seen.clear();
    // Health 0 leaves no hero, which skips the room and its text but not the pages.
    world.hero.health = 0;
    app->graphics->RenderFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"page 0"}));
}

TEST_F(MenuSceneTest, RestorePointMessageTurnsTheStationAndHealsEveryHalfSecond)
{
    CWorld& world = *app->world;
    ASSERT_TRUE(world.ChangeRoom(0, 1, 0, false));
    CRoom* room = world.CurrentRoom();
    ASSERT_NE(room, nullptr);
    // A room item with three frames, put first in the room's list; the message update turns it and
    // heals the hero.
    auto* station = new CRoomItem(0, 1, 0);
    station->actor.CreateAnimations(1);
    station->actor.animations[0].CreateFrames(3, 0);
    room->items.insert(room->items.begin(), station);
    world.hero.health = 2;
    // Max health above 4 keeps the heal to 5 from being capped.
    ASSERT_GT(world.hero.GetMaxHealth(), 4);

    CMenuItemDesc message("", 0, 0, 0, nullptr, ItemNormal, nullptr, 0);
    const struct {
        uint32_t advance;
        uint16_t frame, health;
    } steps[] = {{0, 1, 3}, {100, 1, 3}, {451, 2, 4}, {151, 0, 4}, {400, 1, 5}};
    plat::testing::SetTicks(1000000);
    for (const auto& step : steps) {
        plat::testing::AdvanceTicks(step.advance);
        // The empty message and a 10 x 10 rect are all the update needs to run.
        SaveMenuItemUpdate(message, CFloatRect{0, 0, 10, 10});
        EXPECT_EQ(station->actor.currentFrame, step.frame) << "after " << step.advance;
        EXPECT_EQ(world.hero.GetHealth(), step.health) << "after " << step.advance;
    }
}

} // namespace
