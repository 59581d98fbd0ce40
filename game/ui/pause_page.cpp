// The pause page and its callback.
#include "game/ui/pause_page.h"

#include "game/app/control_loop.h"
#include "game/ui/page_items.h"
#include "game/world/profile.h"
#include "game/world/world.h"

namespace {

// Button ids.
enum : int32_t {
    kMapButton = 0,
    kControlsButton = 1,
    kSoundButton = 2,
    kCloseButton = 3,
    kMainMenuButton = 4,
    kQuitButton = 5,
};

constexpr int32_t kNoQuestion = -1;
// The confirm page's answers, as its callback stores them in its state.
constexpr int32_t kConfirmWaiting = 1;
constexpr int32_t kConfirmYes = 4;
// The pause page's state once quitting is confirmed; the main loop then quits.
constexpr int32_t kPauseQuit = 3;

// The button whose question waits on the confirm page: kMainMenuButton, kQuitButton or none.
int32_t g_pendingQuestion = kNoQuestion;

// Opens `page` in the right panel with the pause page kept open beneath it.
void ShowBeside(CWorld& world, int page)
{
    ShowMenuPage(page);
    world.pages[PausePage]->state = 1;
}

// The return to the main menu: progress since the last save is dropped.
void GoToMainMenu(CWorld& world)
{
    if (world.selectedProfile < 1 || world.selectedProfile > 3)
        return;
    if (world.currentSector == ArenaSector) {
        world.bikes[1].NewRound();
        world.bikes[0].Reset(1);
        world.bikes[0].score = 0;
        world.bikes[1].score = 0;
        world.hero.body.time = world.gameTime;
    }
    ShowMenuPage(-1);
    CProfile::Instance()->Load();
    world.hero.ResetHealth();
    world.hero.Respawn(RespawnAtFrontEnd);
}

// Carries out the confirm page's answer when the callback reaches the button that asked.
void Answer(CWorld& world, CMenuItem& item)
{
    CTextMenu& confirm = *world.pages[ConfirmPage];
    if (confirm.state == kConfirmYes) {
        if (g_pendingQuestion == kMainMenuButton) {
            item.description.state = ItemNormal;
            GoToMainMenu(world);
            g_pendingQuestion = kNoQuestion;
        } else {
            world.pages[PausePage]->state = kPauseQuit;
        }
    } else if (confirm.state != kConfirmWaiting) {
        confirm.state = 0;
        world.currentPage = PausePage;
        g_pendingQuestion = kNoQuestion;
    }
}

void Ask(CWorld& world, int32_t question)
{
    if (g_pendingQuestion == question)
        return;
    ShowBeside(world, ConfirmPage);
    g_pendingQuestion = question;
}

} // namespace

void BuildPausePage(CTextMenu& page)
{
    const PageBox panelBox{-11.0f, 120.0f, -20.0f, 45.0f};
    const struct {
        int32_t width;
        float x;
    } panels[] = {{196, 144.0f}, {516, 364.0f}};
    for (const auto& panel : panels) {
        CSprite* box = NewPageSprite("Art Assests\\MenuBox.png", {0, 0, panel.width, 496, 32, 32},
                                     panelBox, panel.x, 584.0f);
        page.items.push_back(new CMenuItem(CMenuItemDesc("", PageButtonColour, PageButtonHover,
                                                         PageButtonPressed, box, ItemNormal,
                                                         nullptr, PageLabelId),
                                           MenuItemMouseUpdateAlt));
    }
    const struct {
        const char* text;
        int32_t id;
    } buttons[] = {{"Map", kMapButton},
                   {"Controls", kControlsButton},
                   {"Sound", kSoundButton},
                   {"Go to Main Menu", kMainMenuButton},
                   {"Quit the Game", kQuitButton},
                   {"Close Menu", kCloseButton}};
    for (int k = 0; k < 6; ++k)
        AddPageButton(page, buttons[k].text, buttons[k].id, 160.0f, 168.0f + 80.0f * k);
    page.callback = PauseMenuCallback;
}

void PauseMenuCallback(CTextMenu*, int, CMenuItem* item)
{
    CControlLoop* app = GetApp();
    CWorld* world = app ? app->world : nullptr;
    if (!world || !item || world->pages.size() < PageCount)
        return;
    // A question whose page was closed some other way (Escape, another button) is dropped,
    // so its button asks again.
    if (world->pages[ConfirmPage]->state == 0)
        g_pendingQuestion = kNoQuestion;

    const int32_t id = item->description.id;
    if (world->currentPage == ConfirmPage && id == g_pendingQuestion)
        Answer(*world, *item);
    if (id == kMapButton && world->currentPage == PausePage)
        ShowBeside(*world, MapPage);
    if (item->description.state != ItemClicked)
        return;
    switch (id) {
    case kMapButton:
        ShowBeside(*world, MapPage);
        break;
    case kControlsButton:
        ShowBeside(*world, world->currentSector == ArenaSector ? BikeControlsPage : ControlsPage);
        break;
    case kSoundButton:
        ShowBeside(*world, SoundPage);
        break;
    case kCloseButton:
        ShowMenuPage(-1);
        break;
    case kMainMenuButton:
    case kQuitButton:
        Ask(*world, id);
        break;
    default:
        break;
    }
}
