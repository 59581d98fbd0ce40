// The arena's match rules: the world's light-cycle frame, the countdown, and the result texts
// of the arena room.
#include "game/ui/arena.h"

#include "game/actors/sprite.h"
#include "game/ui/bike.h"
#include "game/ui/page_sprite.h"
#include "game/ui/text_menu.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "game/app/control_loop.h"

#include <string>

uint32_t ArenaCountdownStepTime = 0;

namespace {

constexpr uint32_t kCountdownStep = 1000; // ms of game time per number
constexpr int32_t kContinueItem = 4;
constexpr uint16_t kArenaRoom = 0;

constexpr D3DCOLOR kBlue = 0xFF0000FF;
constexpr D3DCOLOR kRed = 0xFFFF0000;
constexpr D3DCOLOR kWhite = 0xFFFFFFFF;

struct ResultText {
    const char* text;
    D3DCOLOR colour;
    int32_t state;
    CFrameRect rect;
};

// In item order; the ids are the indexes, and the last one is the countdown.
const ResultText kTexts[] = {
    {"Round: Blue!", kBlue, 0, {448, 300, 576, 336}},
    {"Round: Red!", kRed, 0, {448, 300, 576, 336}},
    {"Game: Blue!", kBlue, 0, {448, 300, 576, 336}},
    {"Game: Red!", kRed, 0, {448, 300, 576, 336}},
    {"Press Enter to Continue", kWhite, 0, {384, 340, 640, 368}},
    {"3...", kWhite, 1, {480, 320, 544, 360}},
};

CTextMenu* ArenaMenu(const CWorld& world)
{
    const CRoom* room = world.GetRoom(ArenaSector, kArenaRoom);
    return room ? room->textMenu : nullptr;
}

CTextMenu* ArenaMenu()
{
    const CControlLoop* app = GetApp();
    return app && app->world ? ArenaMenu(*app->world) : nullptr;
}

} // namespace

bool ArenaCountdownStep(uint32_t now)
{
    CTextMenu* menu = ArenaMenu();
    if (ArenaCountdown == 0 || !menu || menu->items.empty())
        return false;
    if (ArenaCountdownStepTime != 0 && now - ArenaCountdownStepTime <= kCountdownStep)
        return false;
    ArenaCountdownStepTime = now;
    // 5 writes the digit 3; the text of the step that starts the bikes is never shown.
    menu->items.back()->description.text =
        std::string(1, static_cast<char>('.' + ArenaCountdown)) + "...";
    --ArenaCountdown;
    if (ArenaCountdown == 1) {
        menu->state = ArenaMenuClosing;
        return false;
    }
    menu->state = ArenaMenuCountdown;
    return true;
}

void CreateArenaScriptObjects(CRoom& room)
{
    auto* menu = new CTextMenu(30, 0, BikeResultsTextCallback, MenuFormatCentred);
    menu->state = ArenaMenuHidden;
    // The result box has an image of its own, so that the result colours can read on a light
    // plate without the pages' tiled background showing it; without one, the pages' image.
    CSprite* back = nullptr;
    for (const char* path : {"Art Assests\\ArenaBack.png", "Art Assests\\MenuBack.png"}) {
        delete back;
        back = NewPageSprite(path, {0, 0, 300, 128, 512, 256}, {0, 300, 0, 128}, 362, 404);
        if (back->texture)
            break;
    }
    menu->SetBackground(back);
    int32_t id = 0;
    for (const ResultText& t : kTexts) {
        const CMenuItemDesc desc(t.text, t.colour, t.colour, t.colour, nullptr, t.state,
                                 new CFrameRect(t.rect), id++);
        menu->items.push_back(new CMenuItem(desc, NoOpCallback));
    }
    delete room.textMenu;
    room.textMenu = menu;
}

void BikeResultsTextCallback(CTextMenu* menu, int, CMenuItem* item)
{
    CMenuItemDesc& d = item->description;
    const bool shown =
        d.id + 1 == menu->state || (d.id == kContinueItem && menu->state != ArenaMenuCountdown);
    d.state = shown ? 1 : 0;
    if (d.id == kContinueItem && menu->state == ArenaMenuClosing)
        menu->state = ArenaMenuHidden;
}

void CWorld::UpdateLightCycle()
{
    bikes[0].Update(gameTime);
    bikes[1].Update(gameTime);
    if (ArenaRoundResult >= 0)
        return;

    // Without its text menu the arena still counts rounds; it just shows no result.
    CTextMenu* menu = ArenaMenu(*this);
    auto show = [menu](int32_t state) {
        if (menu)
            menu->state = state;
    };
    CBike& blue = bikes[0];
    CBike& red = bikes[1];
    switch (ArenaRoundResult) {
    case -1:
        ++red.score;
        show(red.score == ArenaPointsToWin ? ArenaMenuGameRed : ArenaMenuRoundRed);
        ArenaRoundResult = RoundWaiting;
        break;
    case -2:
        ++blue.score;
        show(blue.score == ArenaPointsToWin ? ArenaMenuGameBlue : ArenaMenuRoundBlue);
        ArenaRoundResult = RoundWaiting;
        break;
    case RoundNextAsked:
    case RoundLeaveAsked: {
        show(ArenaMenuClosing);
        const bool over = blue.score == ArenaPointsToWin || red.score == ArenaPointsToWin ||
                          ArenaRoundResult == RoundLeaveAsked;
        red.NewRound();
        blue.Reset(1);
        if (over) {
            hero.body.velocity.x = -hero.body.velocity.x;
            hero.body.time = gameTime;
            blue.score = red.score = 0;
            ChangeRoom(0, FrontEndSector, 7, false);
        }
        break;
    }
    default:
        break;
    }
}
