// The credits page on a test-written Settings\Credits.txt: the blocks it reads, and the roll
// of pairs with its timing, the last pair staying until Escape, and the end of the roll.
#include "game/actors/sprite.h"
#include "game/app/control_loop.h"
#include "game/ui/credits_page.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "tests/app/game_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CreditsPageTest : public test::AppTest {
protected:
    // The world's credits page rebuilt from `file`.
    CTextMenu& Build(const std::string& file)
    {
        WriteFile("Settings/Credits.txt", file);
        CTextMenu& page = *app->world->pages[CreditsPage];
        for (CMenuItem* item : page.items)
            delete item;
        page.items.clear();
        CreditsRoll = CreditsRollState();
        BuildCreditsPage(page);
        return page;
    }

    static std::vector<std::string> Texts(const CTextMenu& page)
    {
        std::vector<std::string> texts;
        for (const CMenuItem* item : page.items)
            texts.push_back(item->description.text);
        return texts;
    }

    // One drawing pass of the page at tick `t`: the callback after each item, as drawn.
    void Pass(CTextMenu& page, uint32_t t)
    {
        plat::testing::SetTicks(t);
        for (size_t i = 0; i < page.items.size() && page.state != 0; ++i)
            page.callback(&page, static_cast<int>(i), page.items[i]);
    }

    // Which items are shown, as a string of 0 and 1.
    static std::string Shown(const CTextMenu& page)
    {
        std::string s;
        for (const CMenuItem* item : page.items)
            s += item->description.state == ItemNormal ? '1' : '0';
        return s;
    }
};

TEST_F(CreditsPageTest, BlocksBecomePagesInFileOrder)
{
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> texts;
    } const cases[] = {
        {"one pair and the closing empty block", "[n]\nAda\n[c]\nCode\n[n]\n[c]\n", {"Ada\n", "Code\n", ""}},
        {"lines before the first tag are skipped, carriage returns dropped",
         "title\r\n[n]\r\nAda\r\nBo\r\n[c]\r\nArt\r\n", {"Ada\nBo\n", "Art\n"}},
        {"a file ending inside a block keeps it", "[n]\nAda\n[c]\nCode", {"Ada\n", "Code\n"}},
        {"nothing after the empty names block is read", "[n]\n[c]\n[n]\nLate\n[c]\n", {""}},
        {"no tag at all gives the one empty page", "just text\n", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextMenu& page = Build(c.file);
        EXPECT_EQ(Texts(page), c.texts);
        for (size_t i = 0; i < page.items.size(); ++i)
            EXPECT_EQ(page.items[i]->description.id, static_cast<int32_t>(i));
    }
    CTextMenu& page = Build("[n]\na\nb\nc\n[c]\nx\n[n]\n[c]\n");
    const CSprite* names = page.items[0]->description.anchor;
    const CSprite* credits = page.items[1]->description.anchor;
    ASSERT_NE(names, nullptr);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(names->position, CVector2(256, 288));
    EXPECT_EQ(credits->position, CVector2(464, 330));
    EXPECT_EQ(names->animations[0].box.bottom, 84) << "three lines of 42";
    EXPECT_EQ(names->animations[0].box.right, 768);
}

TEST_F(CreditsPageTest, PairsRollWithTheirTimesAndTheLastStaysUntilEscape)
{
    CTextMenu& page = Build("[n]\nAda\n[c]\nCode\n[n]\nBo\n[c]\nArt\n[n]\n[c]\n");
    ASSERT_EQ(page.items.size(), 5u);
    ShowMenuPage(CreditsPage);
    ASSERT_EQ(page.state, 1);
    CProfile::Instance()->creditsSeen = 0;

    const uint32_t t0 = 100000;
    Pass(page, t0);
    EXPECT_EQ(Shown(page), "11000") << "pair 1 at once";
    Pass(page, t0 + 7000);
    EXPECT_EQ(Shown(page), "11000") << "for seven seconds";
    Pass(page, t0 + 7001);
    EXPECT_EQ(Shown(page), "00000");
    EXPECT_EQ(page.state, 1);
    const uint32_t t1 = t0 + 7100; // the gap is timed from the first pass after the hiding
    Pass(page, t1);
    Pass(page, t1 + 2000);
    EXPECT_EQ(page.state, 1) << "the gap lasts two seconds";
    Pass(page, t1 + 2001);
    EXPECT_EQ(page.state, 2);
    Pass(page, t1 + 2002);
    EXPECT_EQ(Shown(page), "00110") << "pair 2";
    EXPECT_EQ(page.items[2]->description.anchor->position.x, 224) << "the last pair moves left";
    EXPECT_EQ(page.items[3]->description.anchor->position.x, 224);
    Pass(page, t1 + 60000);
    EXPECT_EQ(Shown(page), "00110") << "the last pair stays";

    // Escape: the main loop answers -1 and the next pass ends the roll.
    page.state = -1;
    Pass(page, t1 + 60100);
    EXPECT_EQ(page.state, 0);
    EXPECT_EQ(app->world->currentPage, -1);
    EXPECT_EQ(CProfile::Instance()->creditsSeen, 1);
}

// However the first roll was left (Escape on the last pair, in the gap, or with only the
// names page hidden), a later showing gives pair 1 its whole seven seconds.
TEST_F(CreditsPageTest, ASecondShowingStartsTheRollAfresh)
{
    struct Case {
        const char* name;
        uint32_t escapeAfter; // ms of passes before Escape
    } const cases[] = {
        {"on the last pair", 20000},
        {"in the gap", 8000},
        {"on pair 1", 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextMenu& page = Build("[n]\nAda\n[c]\nCode\n[n]\nBo\n[c]\nArt\n[n]\n[c]\n");
        const uint32_t t0 = 100000;
        ShowMenuPage(CreditsPage);
        for (uint32_t t = 0; t <= c.escapeAfter; t += 100)
            Pass(page, t0 + t);
        page.state = -1;
        Pass(page, t0 + c.escapeAfter + 100);
        ASSERT_EQ(page.state, 0);

        const uint32_t t1 = t0 + 100000;
        ShowMenuPage(CreditsPage);
        Pass(page, t1);
        Pass(page, t1 + 100);
        EXPECT_EQ(Shown(page), "11000") << "pair 1 from the first passes";
        Pass(page, t1 + 7000);
        EXPECT_EQ(Shown(page), "11000") << "for seven seconds";
        EXPECT_EQ(page.state, 1);
        Pass(page, t1 + 7001);
        EXPECT_EQ(Shown(page), "00000");
    }
}

TEST_F(CreditsPageTest, AnEmptyPageInTheMiddleEndsTheRollWhenItComesUp)
{
    CTextMenu& page = Build("[n]\nAda\n[c]\nCode\n[n]\nBo\n[c]\n[n]\nLate\n[c]\nx\n[n]\n[c]\n");
    ShowMenuPage(CreditsPage);
    CProfile::Instance()->creditsSeen = 0;
    uint32_t t = 200000;
    for (int i = 0; i < 2000 && page.state > 0 && page.state < 3; ++i, t += 16)
        Pass(page, t);
    EXPECT_EQ(page.state, 0) << "pair 2 holds the empty credits page";
    EXPECT_EQ(CProfile::Instance()->creditsSeen, 1);
}

} // namespace
