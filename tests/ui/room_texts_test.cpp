// Room texts: reading a room's block from Script.txt, sector 1's pages uncovered by walking,
// and the reward pages of room 11.
#include "game/actors/enemy.h"
#include "game/actors/sprite.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/ui/room_texts.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// file is the whole text of a Script.txt, and room is the block looked up in it; found is the
// return value expected, and texts holds the text expected for each entry, in order.
struct ParseCase {
    const char* name;
    const char* file;
    uint16_t room;
    bool found;
    std::vector<std::string> texts;
};

// A block starts with a tag "[N]:", then a count of entries, each entry being four numbers
// followed by words up to "[*]", with "[n]" for a line break; every word keeps a trailing space.
// Rooms 10 and 11 take the two characters that follow '9'.
TEST(RoomScriptTest, BlocksTagsAndWords)
{
    const ParseCase cases[] = {
        {"room 11 uses ';'", "[:]: 1 0 0 9 9 ten [*] [;]: 1 0 0 9 9 eleven [*]", 11, true,
         {"eleven "}},
        {"room 10 uses ':'", "[;]: 1 0 0 9 9 eleven [*] [:]: 1 0 0 9 9 ten [*]", 10, true,
         {"ten "}},
        {"a tag inside a longer token is no tag", "x[2]: 1 0 0 9 9 no [*] [2]:x 1 0 0 9 9 no [*]",
         2, false, {}},
        {"other blocks before the room's are skipped",
         "[1]: 1 0 0 9 9 one [*] [2]: 1 0 0 9 9 two [*]", 2, true, {"two "}},
        {"the tag at the very end gives no texts", "[1]: 1 0 0 9 9 one [*] [2]:", 2, true, {}},
        {"line breaks keep the word's space", "[0]: 1 0 0 9 9 Hello, world [n] Go [*]", 0, true,
         {"Hello, world \nGo "}},
        {"two breaks in a row", "[0]: 1 0 0 9 9 a [n] [n] b [*]", 0, true, {"a \n\nb "}},
        {"CR line ends are white space", "[0]:\r\n1\r\n0 0 9 9 a [n]\r\nb [*]\r\n", 0, true,
         {"a \nb "}},
        {"a missing end marker ends with the file", "[0]: 2 0 0 9 9 a b", 0, true, {"a b "}},
        {"a huge count stops at the end of the file", "[0]: 2000000000 0 0 9 9 a [*]", 0, true,
         {"a "}},
        {"a count that cannot be read gives no texts", "[0]: many 0 0 9 9 a [*]", 0, true, {}},
        {"an edge that is not a number ends the entries", "[0]: 2 0 0 9 9 a [*] 0 x 9 9 b [*]",
         0, true, {"a "}},
    };
    // The case name is streamed into each failure so that a failing row can be told apart.
    for (const ParseCase& c : cases) {
        std::vector<ScriptText> texts;
        EXPECT_EQ(ParseRoomScript(c.file, c.room, texts), c.found) << c.name;
        std::vector<std::string> got;
        for (const ScriptText& t : texts)
            got.push_back(t.text);
        EXPECT_EQ(got, c.texts) << c.name;
    }
    // Only left (the first number, here fractional) and bottom (the fourth) are checked for where
    // the numbers land.
    std::vector<ScriptText> texts;
    ASSERT_TRUE(ParseRoomScript("[0]: 1 96.5 416 416 560 x [*]", 0, texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].left, 96.5f);
    EXPECT_FLOAT_EQ(texts[0].bottom, 560.0f);
}

// Tests that load rooms into the running world and drive their text menus.
class RoomTextWorldTest : public test::SampleWorldTest {
protected:
    // Runs the room menu's callbacks once over every item, as drawing does.
    void Pass(CTextMenu& menu)
    {
        // The callback gets the menu, the item's index and the item, in the same order the items
        // are stored.
        for (size_t i = 0; i < menu.items.size(); ++i)
            menu.callback(&menu, static_cast<int>(i), menu.items[i]);
    }
    // Leaving the front end always starts a new game in sector 1 room 0; from there any room.
    void Enter(uint16_t sector, uint16_t room)
    {
        // From the front end, sector 1 room 0 is entered first, even when that is also the target.
        if (World().currentSector == FrontEndSector) {
            ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
        }
        ASSERT_TRUE(World().ChangeRoom(0, sector, room, false));
        ASSERT_EQ(World().currentRoom, room);
    }
};

// Three entries give six items, a panel and its text for each, so entry k has its text at item
// 2k+1.
TEST_F(RoomTextWorldTest, SectorOnePagesAreUncoveredByWalkingAndNeverGoBack)
{
    WriteFile("GameData/Sector1/Script.txt",
              "[2]: 3\n"
              "100 400 300 500 First [*]\n"
              "600 400 800 500 Second [*]\n"
              "1100 400 1300 500 Third [n] page [*]\n");
    Enter(1, 2);
    CRoom& room = Room();
    ASSERT_NE(room.textMenu, nullptr);
    CTextMenu& menu = *room.textMenu;
    ASSERT_EQ(menu.items.size(), 6u);
    ASSERT_GE(room.sprites.size(), 3u);
    EXPECT_EQ(menu.state, 1);
    EXPECT_EQ(menu.items[5]->description.text, "Third \npage ");
    // The panel covers the box and 4 pixels round it; the text box is the box itself.
    const CSprite& panel = *menu.items[0]->description.anchor;
    // The panel is the box grown by 4 on each side: the box is 100..300 by 400..500, so the panel
    // sits at (96, 504) and is 208 by 108.
    EXPECT_EQ(panel.position, CVector2(96, 504));
    EXPECT_EQ(panel.animations[0].frames[0].width, 208);
    EXPECT_EQ(panel.animations[0].frames[0].height, 108);
    EXPECT_EQ(menu.items[1]->description.anchor->position, CVector2(100, 500));
    EXPECT_EQ(room.sprites[2]->position, CVector2(1296, 566));

    CActor& body = World().hero.body;
    body.position = CVector2(2000, 640); // far from every panel: page 1 only
    app->graphics->RenderFrame();
    EXPECT_EQ(menu.state, 1);
    EXPECT_EQ(menu.items[1]->description.state, ItemNormal);
    EXPECT_EQ(menu.items[3]->description.state, ItemHidden);

    body.position = CVector2(1200, 560); // at the third panel
    app->graphics->RenderFrame();
    app->graphics->RenderFrame();
    // The state is the number of the page shown counted from 1, so state 3 shows item 5 and hides
    // the earlier texts.
    EXPECT_EQ(menu.state, 3);
    EXPECT_EQ(menu.items[5]->description.state, ItemNormal);
    EXPECT_EQ(menu.items[1]->description.state, ItemHidden);
    EXPECT_EQ(room.sprites[0]->currentFrame, 1) << "icon of a passed page";
    EXPECT_EQ(room.sprites[1]->currentFrame, 1);
    EXPECT_EQ(room.sprites[2]->currentFrame, 0) << "the icon of the page shown stays";

    body.position = CVector2(200, 560); // back at the first panel
    for (int i = 0; i < 3; ++i)
        app->graphics->RenderFrame();
    EXPECT_EQ(menu.state, 3) << "pages never go back";
}

// Sector 1's first room, as the sample world ships it.
TEST_F(RoomTextWorldTest, SectorOneFirstRoomHasItsIconsAndPictures)
{
    Enter(1, 0);
    CRoom& room = Room();
    ASSERT_NE(room.textMenu, nullptr);
    // Each text has a panel and a text item, so the number of texts is half the number of items.
    const size_t texts = room.textMenu->items.size() / 2;
    ASSERT_GE(texts, 2u);
    // The sprites come as the icons first, one per text, then the welcome picture at index texts,
    // then the four portraits up to texts+4.
    ASSERT_EQ(room.sprites.size(), texts + 5) << "one icon per text, the welcome, four portraits";
    EXPECT_EQ(room.sprites[0]->position, CVector2(704, 642));
    EXPECT_EQ(room.sprites[1]->position, CVector2(704, 642));
    EXPECT_EQ(room.sprites[texts]->position, CVector2(320, 288));
    EXPECT_EQ(room.sprites[texts]->animations[0].frames[0].width, 512);
    EXPECT_EQ(room.sprites[texts + 4]->position, CVector2(1952, 192));
}

// Once the read-me is beaten, room 0 has no text menu, room 4 starts at its third page and room 5
// at its first.
TEST_F(RoomTextWorldTest, AfterTheReadMeOnlyItsRoomsKeepTheirTexts)
{
    CProfile::Instance()->readMeBeaten = 1;
    Enter(1, 0);
    EXPECT_EQ(Room().textMenu, nullptr);
    Enter(1, 4);
    ASSERT_NE(Room().textMenu, nullptr);
    EXPECT_EQ(Room().textMenu->state, 3);
    Enter(1, 5);
    ASSERT_NE(Room().textMenu, nullptr);
    EXPECT_EQ(Room().textMenu->state, 1);
}

// A missing file gives neither a menu nor sprites, while a file without the room's tag gives a
// menu with no items in state 1.
TEST_F(RoomTextWorldTest, MissingScriptGivesNoMenuAndAMissingTagAnEmptyOne)
{
    Remove("GameData/Sector3/Script.txt");
    Enter(3, 0);
    EXPECT_EQ(Room().textMenu, nullptr);
    EXPECT_TRUE(Room().sprites.empty());
    WriteFile("GameData/Sector4/Script.txt", "[5]: 1 0 0 9 9 elsewhere [*]\n");
    Enter(4, 0);
    ASSERT_NE(Room().textMenu, nullptr);
    EXPECT_EQ(Room().textMenu->state, 1);
    EXPECT_TRUE(Room().textMenu->items.empty());
}

// The panel width 1000008 is a box cut to 1000000 wide plus the 4 pixels on each side.
TEST_F(RoomTextWorldTest, BoxesTooLargeForAnyRoomAreCutToABound)
{
    WriteFile("GameData/Sector4/Script.txt", "[0]: 1 0 0 1e30 -1e30 huge [*]\n");
    Enter(4, 0);
    ASSERT_NE(Room().textMenu, nullptr);
    ASSERT_EQ(Room().textMenu->items.size(), 2u);
    const CSprite& panel = *Room().textMenu->items[0]->description.anchor;
    EXPECT_EQ(panel.animations[0].frames[0].width, 1000008);
    EXPECT_EQ(Room().textMenu->items[1]->description.text, "huge ");
}

// RoomRewardStartTime is reset and the upgrades are zeroed so that one reward is counted from a
// known start.
TEST_F(RoomTextWorldTest, RoomElevenRewardsTheClearedRoomThenShowsThePageAfter)
{
    RoomRewardStartTime = 0;
    Enter(2, 11);
    CRoom& room = Room();
    ASSERT_NE(room.textMenu, nullptr);
    CTextMenu& menu = *room.textMenu;
    ASSERT_EQ(menu.items.size(), 6u);
    ASSERT_TRUE(room.HasEnemies(false)) << "the sample room 11 has enemies";
    CProfile* profile = CProfile::Instance();
    profile->healthUpgrades = 0;

    // The clock is set to a fixed tick so that the 6000 ms wait below can be counted from it.
    plat::testing::SetTicks(500000);
    Pass(menu);
    EXPECT_EQ(menu.state, 1);
    EXPECT_EQ(profile->roomRewardTaken, 0);

    // The test deletes the enemies and empties the list itself, so the room is left holding no
    // freed pointers.
    for (CEnemy* enemy : room.enemies)
        delete enemy;
    room.enemies.clear();
    Pass(menu);
    EXPECT_EQ(menu.state, 2);
    EXPECT_EQ(profile->roomRewardTaken, 1);
    EXPECT_EQ(profile->healthUpgrades, 1);
    EXPECT_EQ(World().hero.GetMaxHealth(), 6);
    EXPECT_EQ(menu.items[3]->description.state, ItemNormal);
    EXPECT_EQ(menu.items[1]->description.state, ItemHidden);

    plat::testing::AdvanceTicks(6000);
    Pass(menu);
    // The change needs more than 6000 ms, so it happens at 6001 and not at 6000.
    EXPECT_EQ(menu.state, 2) << "6000 ms are not yet more than 6000";
    plat::testing::AdvanceTicks(1);
    Pass(menu);
    EXPECT_EQ(menu.state, 3);
    EXPECT_EQ(menu.items[5]->description.state, ItemNormal);
    EXPECT_EQ(World().hero.GetMaxHealth(), 6) << "one upgrade however long the page stays";
}

} // namespace
