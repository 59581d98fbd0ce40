// Every text that the pages, the front end, the arena and the rooms show fits its rectangle:
// each item's text is drawn alone by the game's own item drawing, the rows of pixels it lights
// are found, and the items shown together are checked for text running into other text, for
// labels wrapped onto a second row and for text running out of its rectangle.
#include "game/actors/sprite.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/ui/text_menu.h"
#include "game/world/room.h"
#include "game/world/sector.h"
#include "game/world/world.h"
#include "platform/d3d9/d3d9_test.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr D3DCOLOR kInk = 0xFFFFFFFFu;
// A label keeps this many pixels off the right of its rectangle, centred ones off both sides.
constexpr int kSideMargin = 4;

// Right and bottom exclusive, in screen pixels with any camera offset taken out.
struct Box {
    int left, top, right, bottom;
};

bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

enum class Layout {
    Label,   // one row per line of its text
    Message, // wraps inside its rectangle
    Note,    // a long text over a one-line rectangle: it may spill above and below
};

struct Measured {
    std::string text;
    Layout layout;
    Box rect; // the rectangle the item hands to DrawText
    bool centred;
    int lineHeight;
    std::vector<Box> rows; // lit rows of pixels, top to bottom
};

// Lines of the text that hold something to draw.
size_t Lines(const std::string& text)
{
    size_t lines = 0, start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (text.find_first_not_of(' ', start) < end)
            ++lines;
        start = end + 1;
    }
    return lines;
}

// Lines of lineHeight that the rectangle holds, to the nearest line.
int Holds(const Box& r, int lineHeight)
{
    return std::max(1, (r.bottom - r.top + lineHeight / 2) / lineHeight);
}

// The item callback while an item is measured: keeps the rectangle the item is drawn in and
// shows the item.
CFloatRect recorded;
void Record(CMenuItemDesc& desc, const CFloatRect& rect)
{
    recorded = rect;
    desc.state = ItemNormal;
}

class TextFitTest : public test::SampleWorldTest {
protected:
    void SetUp() override
    {
        SampleWorldTest::SetUp();
        app->graphics->SetScale(1.0f);
    }

    // The item drawn alone on a black frame, as the frame composition draws it.
    std::vector<uint32_t> Render(CTextMenu& menu, CMenuItem& item)
    {
        CGraphics& g = *app->graphics;
        D3DXMatrixTranslation(&g.view, g.cameraX, -g.cameraY, 0.0f);
        g.device->BeginScene();
        g.device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
        g.device->SetTransform(D3DTS_VIEW, &g.view);
        item.Draw(g, menu.font, menu.sprite, menu.format);
        g.device->EndScene();
        return d3d9test::ReadBackBuffer(g.device, &width_, &height_);
    }

    int LineHeight(CTextMenu& menu)
    {
        RECT r{0, 0, 1000, 1000};
        app->graphics->device->BeginScene();
        const int h = menu.font->DrawTextA(nullptr, "X", -1, &r, 0, kInk);
        app->graphics->device->EndScene();
        return h;
    }

    // The rows that the item's text (or `text` in its place) lights: the pixels in which the
    // item drawn with the text differs from the item drawn without it (its anchor sprite is
    // in both). An item in room coordinates is brought onto the screen by the camera.
    Measured Measure(CTextMenu& menu, CMenuItem& item, Layout layout, std::string text)
    {
        CGraphics& g = *app->graphics;
        CMenuItemDesc& d = item.description;
        const CMenuItemDesc saved = d;
        const MenuItemCallback savedCallback = item.callback;
        const float savedCameraX = g.cameraX, savedCameraY = g.cameraY;
        item.callback = Record;
        d.normalColour = d.hoverColour = d.pressedColour = kInk;
        d.text.clear();
        g.cameraX = g.cameraY = 0.0f;
        Render(menu, item);
        const CFloatRect r = recorded;
        int dx = 0, dy = 0;
        if (d.id == ItemIdInRoom) {
            dx = static_cast<int>(g.width / 2 - (r.left + r.right) / 2);
            dy = static_cast<int>(g.height / 2 - HudHeight - (r.top + r.bottom) / 2);
            g.cameraX = static_cast<float>(dx);
            g.cameraY = static_cast<float>(dy);
        }
        const std::vector<uint32_t> bare = Render(menu, item);
        d.text = text;
        const std::vector<uint32_t> drawn = Render(menu, item);
        const bool topLeft = d.id == ItemIdTopLeft;
        d = saved;
        item.callback = savedCallback;
        g.cameraX = savedCameraX;
        g.cameraY = savedCameraY;

        Measured m{text,
                   layout,
                   {static_cast<int>(r.left), static_cast<int>(r.top) + HudHeight,
                    static_cast<int>(r.right), static_cast<int>(r.bottom) + HudHeight},
                   !topLeft && (menu.format & DT_CENTER) != 0,
                   LineHeight(menu),
                   {}};
        // Runs of lit rows of pixels, split at every blank row of pixels.
        for (int y = 0; y < height_; ++y) {
            int left = width_, right = -1;
            for (int x = 0; x < width_; ++x) {
                const size_t i = size_t(y) * width_ + x;
                if (drawn[i] != bare[i]) {
                    left = std::min(left, x);
                    right = x;
                }
            }
            if (right < 0)
                continue;
            const Box lit{left - dx, y - dy, right + 1 - dx, y + 1 - dy};
            if (m.rows.empty() || lit.top > m.rows.back().bottom) {
                m.rows.push_back(lit);
                continue;
            }
            Box& row = m.rows.back();
            row.left = std::min(row.left, lit.left);
            row.right = std::max(row.right, lit.right);
            row.bottom = lit.bottom;
        }
        // A run lower than a third of a line is part of a row beside it (the dot of ";", a
        // bar of "="): it joins the nearer neighbour.
        for (size_t i = 0; i < m.rows.size();) {
            if (m.rows[i].bottom - m.rows[i].top >= m.lineHeight / 3 || m.rows.size() == 1) {
                ++i;
                continue;
            }
            const int above = i > 0 ? m.rows[i].top - m.rows[i - 1].bottom : 1 << 30;
            const int below = i + 1 < m.rows.size() ? m.rows[i + 1].top - m.rows[i].bottom : 1 << 30;
            const size_t into = above <= below ? i - 1 : i + 1;
            Box& row = m.rows[into];
            row.left = std::min(row.left, m.rows[i].left);
            row.right = std::max(row.right, m.rows[i].right);
            row.top = std::min(row.top, m.rows[i].top);
            row.bottom = std::max(row.bottom, m.rows[i].bottom);
            m.rows.erase(m.rows.begin() + i);
            i = 0;
        }
        return m;
    }

    Measured Measure(CTextMenu& menu, CMenuItem& item, Layout layout)
    {
        return Measure(menu, item, layout, item.description.text);
    }

    // Each text on its rows, inside its rectangle (a quarter line of leading above and below
    // allowed, none at the sides, and labels a margin off the sides), and no row of one text
    // on a row of another.
    void ExpectFits(const std::string& where, const std::vector<Measured>& shown)
    {
        SCOPED_TRACE(where);
        for (const Measured& m : shown) {
            SCOPED_TRACE("\"" + m.text + "\"");
            ASSERT_FALSE(m.rows.empty()) << "nothing drawn";
            // Wrapped text fills its width; a label keeps clear of the edges.
            const int margin = m.layout == Layout::Label ? kSideMargin : 0;
            for (const Box& row : m.rows) {
                EXPECT_GE(row.left, m.rect.left + (m.centred ? margin : 0)) << "runs out on the left";
                EXPECT_LE(row.right, m.rect.right - margin) << "runs out on the right";
            }
            if (m.layout == Layout::Label) {
                EXPECT_EQ(m.rows.size(), Lines(m.text)) << "a label wrapped";
            }
            if (m.layout == Layout::Note)
                continue;
            const int leading = m.lineHeight / 4;
            EXPECT_GE(m.rows.front().top, m.rect.top - leading) << "runs out at the top";
            EXPECT_LE(m.rows.back().bottom, m.rect.bottom + leading) << "runs out at the bottom";
        }
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b)
                for (const Box& ra : shown[a].rows)
                    for (const Box& rb : shown[b].rows)
                        EXPECT_FALSE(Overlap(ra, rb))
                            << "\"" << shown[a].text << "\" runs into \"" << shown[b].text
                            << "\"";
    }

    // A page's items with text; page buttons and other anchored items are labels, labels
    // over rectangles of several lines are messages, the sound page's note spills.
    std::vector<Measured> PageTexts(int page)
    {
        CTextMenu& menu = *World().pages[page];
        const int lineHeight = LineHeight(menu);
        std::vector<Measured> out;
        for (CMenuItem* item : menu.items) {
            const CMenuItemDesc& d = item->description;
            if (d.text.empty())
                continue;
            Layout layout = Layout::Label;
            if (page == SoundPage && d.id == 12) {
                layout = Layout::Note;
            } else if (!d.anchor && d.rect && (d.id == -2 || d.id == ItemIdTopLeft)) {
                const Box r{0, int(d.rect->top), 0, int(d.rect->bottom)};
                if (Holds(r, lineHeight) > 1)
                    layout = Layout::Message;
            }
            out.push_back(Measure(menu, *item, layout));
        }
        return out;
    }

    // A room's text menu: labels unless the rectangle holds more lines than the text has.
    std::vector<Measured> RoomLabels(CTextMenu& menu)
    {
        const int lineHeight = LineHeight(menu);
        std::vector<Measured> out;
        for (CMenuItem* item : menu.items) {
            const CMenuItemDesc& d = item->description;
            if (d.text.empty() || !d.rect)
                continue;
            const Box r{0, int(d.rect->top), 0, int(d.rect->bottom)};
            const bool message = size_t(Holds(r, lineHeight)) > Lines(d.text);
            out.push_back(Measure(menu, *item, message ? Layout::Message : Layout::Label));
        }
        return out;
    }

    static std::vector<Measured> Join(std::vector<Measured> a, const std::vector<Measured>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    int width_ = 0, height_ = 0;
};

TEST_F(TextFitTest, OverlayPages)
{
    const std::vector<Measured> pause = PageTexts(PausePage);
    ExpectFits("pause page", pause);
    // The right-hand panel's pages are shown over the pause page.
    ExpectFits("controls page", Join(pause, PageTexts(ControlsPage)));
    ExpectFits("arena controls page", Join(pause, PageTexts(BikeControlsPage)));
    ExpectFits("confirm page", Join(pause, PageTexts(ConfirmPage)));
    ExpectFits("death page", PageTexts(DeathPage));
    ExpectFits("restore-point page", PageTexts(RestorePointPage));
    ExpectFits("crash page", PageTexts(CrashPage));

    // The sound page with DirectMusic (the note hidden) and with FMOD: the note with profile
    // 3's listing, the engine remark, both mutes on and both volumes at 10.
    CTextMenu& sound = *World().pages[SoundPage];
    std::vector<Measured> directMusic, fmod;
    for (CMenuItem* item : sound.items) {
        const CMenuItemDesc& d = item->description;
        std::string text = d.text;
        Layout layout = Layout::Label;
        if (d.id == 2)
            text = " (See Message Below)";
        if (d.id == 4 || d.id == 8)
            text = "On";
        if (d.id == 7 || d.id == 11)
            text = "10";
        if (d.id == 12) {
            text[text.rfind('.') - 1] = '3';
            layout = Layout::Note;
        } else {
            directMusic.push_back(Measure(sound, *item, Layout::Label));
        }
        fmod.push_back(Measure(sound, *item, layout, text));
    }
    ExpectFits("sound page, DirectMusic", Join(pause, directMusic));
    ExpectFits("sound page, FMOD", Join(pause, fmod));

    // The crash screen's countdown ends in its prompt.
    CTextMenu& crash = *World().pages[CrashPage];
    std::vector<Measured> prompt = PageTexts(CrashPage);
    prompt.back() = Measure(crash, *crash.items.back(), Layout::Label, "Press any key to continue.");
    ExpectFits("crash page, prompt", prompt);

    // Each sector's picture on the map page, with a long play time.
    CTextMenu& map = *World().pages[MapPage];
    for (int id = 0; id < 4; ++id)
        ExpectFits("map page, sector " + std::to_string(id + 1),
                   Join(pause, {Measure(map, *map.items[id], Layout::Label,
                                        "Game Time: 888'59\"59")}));
}

TEST_F(TextFitTest, EveryKeyNameFitsItsButton)
{
    BuildKeyNames();
    CTextMenu& controls = *World().pages[ControlsPage];
    // The "Right:" label and the key button beside it.
    const Measured label = Measure(controls, *controls.items[4], Layout::Label);
    for (const auto& [code, name] : KeyNames)
        ExpectFits("key " + std::to_string(code),
                   {label, Measure(controls, *controls.items[5], Layout::Label, name)});
}

TEST_F(TextFitTest, CreditsPairs)
{
    CTextMenu& credits = *World().pages[CreditsPage];
    const size_t items = credits.items.size();
    ASSERT_GE(items, 3u);
    // Pairs of a names page and a credits page; the last pair (before the empty closing item)
    // stands further left, both pages at one x.
    for (size_t names = 0; names + 1 < items; names += 2) {
        const bool last = names + 3 >= items;
        CSprite* anchors[] = {credits.items[names]->description.anchor,
                              credits.items[names + 1]->description.anchor};
        const float xs[] = {anchors[0]->position.x, anchors[1]->position.x};
        if (last)
            anchors[0]->position.x = anchors[1]->position.x = 224.0f;
        ExpectFits("credits pair " + std::to_string(names / 2 + 1),
                   {Measure(credits, *credits.items[names], Layout::Label),
                    Measure(credits, *credits.items[names + 1], Layout::Label)});
        anchors[0]->position.x = xs[0];
        anchors[1]->position.x = xs[1];
    }
}

TEST_F(TextFitTest, FrontEndRooms)
{
    for (uint16_t number = 0; number < 8; ++number) {
        CRoom room;
        room.Load(FrontEndSector, number);
        ASSERT_NE(room.textMenu, nullptr) << "room " << number;
        std::vector<Measured> labels = RoomLabels(*room.textMenu);
        ExpectFits("front-end room " + std::to_string(number), labels);
        if (number != 0)
            continue;
        // The profile lines with a saved place of two-digit room.
        for (CMenuItem* item : room.textMenu->items)
            if (item->description.text.rfind("Sector: ", 0) == 0)
                item->description.text = "Sector: 4  Room: 88";
        ExpectFits("front-end room 0, saved places", RoomLabels(*room.textMenu));
    }
}

TEST_F(TextFitTest, ArenaTexts)
{
    CRoom arena;
    arena.Load(ArenaSector, 0);
    ASSERT_NE(arena.textMenu, nullptr);
    CTextMenu& menu = *arena.textMenu;
    ASSERT_EQ(menu.items.size(), 6u);
    // A result with the prompt under it, or the countdown alone.
    const Measured prompt = Measure(menu, *menu.items[4], Layout::Label);
    for (size_t result = 0; result < 4; ++result)
        ExpectFits("arena result " + std::to_string(result),
                   {Measure(menu, *menu.items[result], Layout::Label), prompt});
    for (const char* count : {"3...", "2...", "1..."})
        ExpectFits("arena countdown", {Measure(menu, *menu.items[5], Layout::Label, count)});
}

TEST_F(TextFitTest, RoomTextsOfEverySector)
{
    size_t texts = 0;
    for (uint16_t number = 1; number <= 4; ++number) {
        CSector sector;
        ASSERT_TRUE(sector.Load(number, 0)) << "sector " << number;
        for (uint16_t r = 0; r < sector.roomCount; ++r) {
            CRoom& room = sector.rooms[r];
            room.Load(number, r);
            if (!room.textMenu)
                continue;
            // One page at a time: each text on its panel (the odd items).
            CTextMenu& menu = *room.textMenu;
            for (size_t i = 1; i < menu.items.size(); i += 2) {
                ExpectFits("sector " + std::to_string(number) + " room " + std::to_string(r) +
                               " text " + std::to_string(i / 2),
                           {Measure(menu, *menu.items[i], Layout::Message)});
                ++texts;
            }
        }
    }
    EXPECT_GT(texts, 0u);
}

} // namespace
