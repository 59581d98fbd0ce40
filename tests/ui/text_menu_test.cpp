// Text menus: the cursor rules of the items, the callbacks run inside Draw, and the pages.
#include "game/actors/sprite.h"
#include "game/app/control_loop.h"
#include "game/input/input.h"
#include "game/ui/text_menu.h"
#include "game/world/world.h"
#include "tests/app/game_folder.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> calls; // what the recording callbacks saw, in order
std::vector<CFloatRect> rects;  // the rectangles handed to RecordItem
int stopAtIndex = -1;           // RecordMenu sets the menu's state to 0 at this index

// Item callback that logs the item's text and the rectangle Draw hands it, so tests can check both
// the order of callbacks and the geometry Draw computes.
void RecordItem(CMenuItemDesc& desc, const CFloatRect& rect)
{
    calls.push_back("item " + desc.text);
    rects.push_back(rect);
}

// Menu callback that logs the item's index and text; setting the menu's state to 0 at stopAtIndex
// lets a test check that a menu closed from inside its own callback ends the Draw pass early.
void RecordMenu(CTextMenu* menu, int index, CMenuItem* item)
{
    calls.push_back("menu " + std::to_string(index) + " " + item->description.text);
    if (index == stopAtIndex)
        menu->state = 0;
}

// Builds a description with fixed colours, no sprite anchor and id 0; only text, rectangle and
// starting state vary between tests.
CMenuItemDesc Desc(const std::string& text, CFrameRect* rect, int32_t state = ItemNormal,
                   int32_t id = 0)
{
    return CMenuItemDesc(text, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, nullptr, state, rect, id);
}

class TextMenuTest : public test::AppTest {
protected:
    // The recording globals and the world's page are shared by every test, so each test starts
    // from an empty log, no stop index and no open page (-1, which ShowMenuPage(-1) also
    // restores).
    void SetUp() override
    {
        test::AppTest::SetUp();
        ASSERT_NE(app->world, nullptr);
        ASSERT_NE(app->input, nullptr);
        calls.clear();
        rects.clear();
        stopAtIndex = -1;
        app->world->currentPage = -1;
    }

    // The action mask is a bit set: bit 6 presses room items and bit 17 presses page buttons, as
    // the first test shows.
    void Cursor(int x, int y, uint32_t actions = 0)
    {
        app->input->cursorX = static_cast<int16_t>(x);
        app->input->cursorY = static_cast<int16_t>(y);
        app->input->actionMask = actions;
    }
};

// Inside is strict: with left 100, x = 100 counts as outside, while (101, 79) is inside. A press
// released inside gives Clicked for one pass, then Hover. A release outside gives Normal, and a
// hidden item under a cursor outside turns Normal too.
TEST_F(TextMenuTest, CursorInsideIsStrictAndButtonsGivePressThenClick)
{
    const CFloatRect r{100, 50, 200, 80};
    struct Case {
        int x, y, before, after;
        const char* what;
    };
    const Case cases[] = {
        {150, 60, ItemNormal, ItemHover, "inside"},
        {100, 60, ItemHover, ItemNormal, "on the left edge"},
        {200, 60, ItemHover, ItemNormal, "on the right edge"},
        {150, 50, ItemHover, ItemNormal, "on the top edge"},
        {150, 80, ItemHover, ItemNormal, "on the bottom edge"},
        {101, 79, ItemNormal, ItemHover, "just inside the corner"},
        {150, 60, ItemPressed, ItemClicked, "released after a press"},
        {150, 60, ItemClicked, ItemHover, "the pass after the click"},
        {10, 10, ItemPressed, ItemNormal, "released outside after a press"},
        {10, 10, ItemHidden, ItemNormal, "outside shows a hidden item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cursor(c.x, c.y);
        // A null rectangle here does not stop MenuItemMouseUpdate, which tests the rectangle
        // argument r.
        CMenuItemDesc d = Desc("", nullptr, c.before);
        MenuItemMouseUpdate(d, r);
        EXPECT_EQ(d.state, c.after);
    }

    // Room items press with action 6, page buttons with action 17.
    Cursor(150, 60, 1u << 6);
    // The page button gets a real rectangle because, without an anchor or a rectangle,
    // MenuItemMouseUpdateAlt leaves the item alone.
    CFrameRect plane(100, 50, 200, 80);
    CMenuItemDesc room = Desc("", &plane), page = Desc("", &plane);
    MenuItemMouseUpdate(room, r);
    MenuItemMouseUpdateAlt(page, r);
    EXPECT_EQ(room.state, ItemPressed);
    EXPECT_EQ(page.state, ItemHover);
    // Bit 17 alone is a release for the room item, Pressed to Clicked, and a press for the page
    // button.
    Cursor(150, 60, 1u << 17);
    MenuItemMouseUpdate(room, r);
    MenuItemMouseUpdateAlt(page, r);
    EXPECT_EQ(room.state, ItemClicked);
    EXPECT_EQ(page.state, ItemPressed);

    // While a page is open room items freeze; page buttons still react.
    app->world->currentPage = 2;
    Cursor(10, 10);
    MenuItemMouseUpdate(room, r);
    MenuItemMouseUpdateAlt(page, r);
    EXPECT_EQ(room.state, ItemClicked);
    EXPECT_EQ(page.state, ItemNormal);

    // A page button without anchor or rectangle is left alone.
    CMenuItemDesc bare = Desc("", nullptr, ItemPressed);
    MenuItemMouseUpdateAlt(bare, r);
    EXPECT_EQ(bare.state, ItemPressed);
}

// An item made without a callback still follows the cursor inside Draw: hover, press, click, then
// hover again. Dragging the held button off the item gives Normal, not Clicked.
TEST_F(TextMenuTest, ClickThroughDrawReachesTheMenuCallbackOnce)
{
    CTextMenu menu(0, 0, RecordMenu);
    menu.state = 1;
    menu.items.push_back(new CMenuItem(Desc("go", new CFrameRect(100, 50, 200, 80))));
    CMenuItemDesc& d = menu.items[0]->description;
    CGraphics& g = *app->graphics;
    g.SetScale(1.0f);

    const struct {
        int x, y;
        uint32_t actions;
        int32_t state;
    } passes[] = {{150, 60, 0, ItemHover},
                  {150, 60, 1u << 6, ItemPressed},
                  {150, 60, 0, ItemClicked},
                  {150, 60, 0, ItemHover},
                  {150, 60, 1u << 6, ItemPressed},
                  {300, 60, 1u << 6, ItemNormal},
                  {150, 60, 0, ItemHover}};
    for (const auto& p : passes) {
        Cursor(p.x, p.y, p.actions);
        menu.Draw(g);
        EXPECT_EQ(d.state, p.state) << "cursor " << p.x << " actions " << p.actions;
    }
}

// Per item, Draw runs the item callback and then the menu callback. A hidden item still gets both.
// An item with no rectangle gets only the menu callback. A menu with state 0, the default here,
// runs neither.
TEST_F(TextMenuTest, DrawRunsItemAndMenuCallbacksInItemOrder)
{
    CTextMenu menu(0, 0, RecordMenu);
    auto add = [&](const std::string& text, CFrameRect* rect, int32_t state) {
        menu.items.push_back(new CMenuItem(Desc(text, rect, state), RecordItem));
    };
    add("a", new CFrameRect(10, 20, 30, 40), ItemNormal);
    add("b", new CFrameRect(0, 0, 5, 5), ItemHidden); // hidden: its callback still runs
    add("c", nullptr, ItemNormal);                    // nowhere: no item callback
    add("d", new CFrameRect(1, 2, 3, 4), ItemRevealed);
    CGraphics& g = *app->graphics;
    g.SetScale(1.0f);

    menu.Draw(g);
    EXPECT_TRUE(calls.empty()) << "an inactive menu runs nothing";

    menu.state = 1;
    menu.Draw(g);
    const std::vector<std::string> all = {"item a", "menu 0 a", "item b", "menu 1 b",
                                          "menu 2 c", "item d", "menu 3 d"};
    EXPECT_EQ(calls, all);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects[0].left, 10.0f); // zoom 1: the item's own rectangle
    EXPECT_EQ(rects[0].bottom, 40.0f);

    // A zoom of 2 doubles the rectangle and moves it below the band's doubled height.
    calls.clear();
    rects.clear();
    g.SetScale(2.0f);
    menu.Draw(g);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects[0].left, 20.0f);
    EXPECT_EQ(rects[0].top, 40.0f + 96.0f);
    EXPECT_EQ(rects[0].right, 60.0f);
    EXPECT_EQ(rects[0].bottom, 80.0f + 96.0f);
    g.SetScale(1.0f);

    // A menu callback that closes the menu ends the pass.
    calls.clear();
    // Index 1 closes the menu, so items c and d are never visited and the state stays 0 after the
    // pass.
    stopAtIndex = 1;
    menu.Draw(g);
    const std::vector<std::string> stopped = {"item a", "menu 0 a", "item b", "menu 1 b"};
    EXPECT_EQ(calls, stopped);
    EXPECT_EQ(menu.state, 0);
}

// The item's own 0,0-1,1 rectangle is not what the callback receives. The expected result is x
// from the sprite's 96 across the 200-wide frame to 296, and y from 154 less the 108-high sheet,
// 46, down the 100-high frame to 146.
TEST_F(TextMenuTest, AnAnchoredItemTakesItsRectangleFromTheSprite)
{
    // A text panel for the box (100, 50)-(300, 150): the sprite sits at its bottom-left
    // corner moved out by 4, on a sheet 8 pixels taller than the box.
    auto* panel = new CSprite();
    panel->CreateAnimations(1);
    panel->animations[0].CreateFrames(1, 0);
    panel->animations[0].SetFrame(0, 0, 0, 0, 0, 208, 108, 32, 108);
    panel->animations[0].SetFrameRect(0, 200, 0, 100, 0, 0);
    panel->position = CVector2(96, 154);
    CMenuItemDesc d("", 0, 0, 0, panel, ItemHidden, new CFrameRect(0, 0, 1, 1), 0);
    CMenuItem item(d, RecordItem);
    app->graphics->SetScale(1.0f);
    item.Draw(*app->graphics, nullptr, nullptr, MenuFormatCentred);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].left, 96.0f);
    EXPECT_EQ(rects[0].top, 46.0f);
    EXPECT_EQ(rects[0].right, 296.0f);
    EXPECT_EQ(rects[0].bottom, 146.0f);
}

// Against x 1000..1100 and y 500..600, a hero at x 905 reveals the item but x 904 does not, and y
// 727 reveals it but 728 does not. Only a hidden item changes, so Normal stays Normal.
TEST_F(TextMenuTest, HeroNearAHiddenItemRevealsIt)
{
    const CFloatRect r{1000, 500, 1100, 600};
    struct Case {
        float hx, hy;
        int32_t before, after;
    };
    const Case cases[] = {
        {1050, 550, ItemHidden, ItemRevealed}, {905, 550, ItemHidden, ItemRevealed},
        {904, 550, ItemHidden, ItemHidden},    {1260, 550, ItemHidden, ItemHidden},
        {1050, 244, ItemHidden, ItemHidden},   {1050, 728, ItemHidden, ItemHidden},
        {1050, 727, ItemHidden, ItemRevealed}, {1050, 550, ItemNormal, ItemNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero " << c.hx << ", " << c.hy);
        app->world->hero.body.position = CVector2(c.hx, c.hy);
        CMenuItemDesc d = Desc("", nullptr, c.before);
        MenuItemProximityUpdate(d, r);
        EXPECT_EQ(d.state, c.after);
    }
}

// Showing page 3 sets its state to 1 and every other page's to 0, clearing page 7's earlier 5.
// Numbers outside -1..9 change nothing, and -1 closes every page.
TEST_F(TextMenuTest, ShowMenuPageShowsOnePageAndIgnoresBadNumbers)
{
    CWorld& world = *app->world;
    ASSERT_EQ(world.pages.size(), 10u);
    world.pages[7]->state = 5;
    ShowMenuPage(3);
    EXPECT_EQ(world.currentPage, 3);
    for (size_t i = 0; i < world.pages.size(); ++i)
        EXPECT_EQ(world.pages[i]->state, i == 3 ? 1 : 0) << "page " << i;

    ShowMenuPage(10);
    ShowMenuPage(-2);
    EXPECT_EQ(world.currentPage, 3);
    EXPECT_EQ(world.pages[3]->state, 1);

    ShowMenuPage(-1);
    EXPECT_EQ(world.currentPage, -1);
    for (const CTextMenu* page : world.pages)
        EXPECT_EQ(page->state, 0);
}

} // namespace
