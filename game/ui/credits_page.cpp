// The credits page and the reading of Settings\Credits.txt.
#include "game/ui/credits_page.h"

#include "game/actors/sprite.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/ui/page_sprite.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/world.h"
#include "platform/crt/crt.h"
#include "platform/win32/win32.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

CreditsRollState CreditsRoll;

namespace {

constexpr const char* kFile = "Settings\\Credits.txt";
constexpr const char* kImage = "Art Assests\\HUD.png";
constexpr const char* kNames = "[n]";
constexpr const char* kCredits = "[c]";
constexpr float kLineHeight = 42.0f, kTextWidth = 768.0f;
constexpr float kNamesX = 256.0f, kNamesY = 288.0f, kCreditsX = 464.0f, kCreditsY = 330.0f;
constexpr float kLastPairX = 224.0f;
constexpr uint32_t kPairTime = 7000, kGapTime = 2000;
constexpr int32_t kEnd = -1;

// Every line of the file without its line end; false when it cannot be opened.
bool ReadLines(std::vector<std::string>& lines)
{
    FILE* file = GameFileOpen(kFile, "rb");
    if (!file)
        return false;
    std::string line;
    bool open = false;
    for (int c; (c = fgetc(file)) != EOF;) {
        open = true;
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        line.clear();
        open = false;
    }
    if (open) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    fclose(file);
    return true;
}

// The sheet the anchors are cut from: the image's own size, or the status band's.
void SheetSize(int32_t& width, int32_t& height)
{
    width = 1024;
    height = 128;
    if (CTextureRecord* record = CGraphics::Instance()->LoadTexture(kImage)) {
        width = record->width;
        height = record->height;
        CGraphics::ReleaseTexture(record->texture);
    }
}

void AppendBlock(CTextMenu& page, const std::vector<std::string>& block, bool names)
{
    std::string text;
    for (const std::string& line : block)
        text += line + "\n";
    const float lines = static_cast<float>(block.size());
    int32_t w = 0, h = 0;
    SheetSize(w, h);
    // A frame of zero size: only the box, which places the text, is used.
    CSprite* anchor =
        NewPageSprite(kImage, {0, 0, 0, 0, w, h},
                      {0.0f, kTextWidth, kLineHeight, kLineHeight * (lines - 1.0f)},
                      names ? kNamesX : kCreditsX, names ? kNamesY : kCreditsY);
    const D3DCOLOR white = 0xFFFFFFFF;
    page.items.push_back(new CMenuItem(
        CMenuItemDesc(text, white, white, white, anchor, ItemNormal, nullptr, CreditsRoll.nextId++),
        static_cast<MenuItemCallback>(NoOpCallback)));
}

} // namespace

void BuildCreditsPage(CTextMenu& page)
{
    page.callback = CreditsMenuCallback;
    std::vector<std::string> lines;
    ReadLines(lines);
    const size_t before = page.items.size();
    for (size_t i = 0; i < lines.size();) {
        const bool names = lines[i] == kNames;
        if (!names && lines[i] != kCredits) {
            ++i; // text before the first tag
            continue;
        }
        const std::string closing = names ? kCredits : kNames;
        std::vector<std::string> block;
        size_t j = i + 1;
        while (j < lines.size() && lines[j] != closing)
            block.push_back(lines[j++]);
        if (j >= lines.size()) {
            if (!block.empty())
                AppendBlock(page, block, names);
            break;
        }
        AppendBlock(page, block, names);
        if (names && block.empty())
            break; // the empty names block ends the file
        i = j;
    }
    // Without a single page nothing could end the roll; an empty one ends it at once.
    if (page.items.size() == before)
        AppendBlock(page, {}, true);
}

void CreditsMenuCallback(CTextMenu* menu, int, CMenuItem* item)
{
    if (!menu || !item)
        return;
    CreditsRollState& roll = CreditsRoll;
    CMenuItemDesc& d = item->description;
    if (menu->state == kEnd) {
        // The roll ends here, and only here: the next showing starts with its first pair.
        roll.pairTimer = 0;
        roll.phase = 0;
        ShowMenuPage(-1);
        CProfile* profile = CProfile::Instance();
        profile->creditsSeen = 1;
        profile->UpdatePlayTime();
        CControlLoop* app = GetApp();
        if (app && app->world)
            app->world->hero.Respawn(RespawnAtFrontEnd);
    }
    const int32_t pair = d.id / 2 + 1;
    roll.highestPair = std::max(roll.highestPair, pair);
    if (pair != menu->state) {
        d.state = ItemHidden;
        return;
    }
    const uint32_t now = GetTickCount();
    if (roll.pairTimer == 0)
        roll.pairTimer = now;
    if (d.text.empty()) {
        menu->state = kEnd;
        return;
    }
    const bool namesPage = d.id % 2 == 0;
    if (d.state == ItemHidden && roll.phase == 0) {
        d.state = ItemNormal;
        return;
    }
    if (d.state == ItemNormal) {
        const bool last = pair == roll.highestPair - 1;
        if (d.anchor)
            d.anchor->position.x = last ? kLastPairX : namesPage ? kNamesX : kCreditsX;
        if (now - roll.pairTimer > kPairTime && !last) {
            d.state = ItemHidden;
            if (namesPage) {
                roll.phase = 1;
            } else if (roll.phase == 1) {
                roll.phase = 2;
                roll.pairTimer = 0;
            }
        }
        return;
    }
    // Hidden, the gap running: once it is over the next pair comes up.
    if (now - roll.pairTimer > kGapTime) {
        if (namesPage) {
            roll.phase = 3;
        } else if (roll.phase == 3) {
            ++menu->state;
            roll.pairTimer = 0;
            roll.phase = 0;
        }
    }
}
