// The confirm, death and restore-point pages and their callbacks.
#include "game/ui/question_pages.h"

#include "game/actors/room_item.h"
#include "game/app/control_loop.h"
#include "game/ui/page_items.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"

namespace {

// Answers in a question page's state.
constexpr int32_t kNoAnswer = 1;
constexpr int32_t kFirstButton = 4;
constexpr int32_t kSecondButton = 2; // also Escape
constexpr int32_t kThirdButton = 3;

// The save station's turning animation and how often it steps, in ms.
constexpr uint16_t kStationTurning = 1;
constexpr DWORD kStationStep = 150;

// The three buttons and the message that the death and restore-point pages share.
void BuildQuestionPage(CTextMenu& page, const char* const (&buttons)[3], const char* message,
                       MenuItemCallback messageCallback)
{
    for (int k = 0; k < 3; ++k)
        AddPageButton(page, buttons[k], k, 256.0f + 176.0f * k, 416.0f);
    AddPageLabel(page, message, 240.0f, 256.0f, 784.0f, 320.0f, messageCallback);
}

// The first room item of the room is taken to be the station the hero was brought back to;
// only a save station has the turning animation to step through.
void TurnStation(const CWorld& world)
{
    CRoom* room = world.CurrentRoom();
    if (!room || room->items.empty())
        return;
    CRoomItem& first = *room->items.front();
    CActor& station = first.actor;
    if (first.type != 0 || station.animationCount <= kStationTurning)
        return;
    const DWORD now = GetTickCount();
    station.currentAnimation = kStationTurning;
    if (now - station.time > kStationStep) {
        ++station.currentFrame;
        station.time = now;
        if (station.currentFrame >= station.animations[0].frameCount ||
            station.currentFrame >= station.animations[kStationTurning].frameCount)
            station.currentFrame = 0;
    }
}

void SaveRestorePoint(const CWorld& world)
{
    CProfile* profile = CProfile::Instance();
    profile->SetPosition(world.currentSector, world.currentRoom);
    profile->Save();
}

} // namespace

void BuildConfirmPage(CTextMenu& page)
{
    AddPageButton(page, "Yes.", 0, 446.0f, 456.0f);
    AddPageButton(page, "No.", 1, 638.0f, 456.0f);
    AddPageLabel(page, "You will lose all progress since your last save, are you sure?", 446.0f,
                 320.0f, 798.0f, 392.0f, MenuItemMouseUpdateAlt);
    page.callback = MapMenuChoiceToState;
}

void BuildDeathPage(CTextMenu& page)
{
    static const char* const buttons[3] = {"Continue", "Go to Main Menu", "Leave Game"};
    BuildQuestionPage(page, buttons,
                      "Your file integrity was corrupted beyond repair and has been rolled back "
                      "to your last known restore point.\nWhat do you want to do?",
                      MenuItemMouseUpdateAlt);
    page.callback = DeathMenuCallback;
}

void BuildRestorePointPage(CTextMenu& page)
{
    static const char* const buttons[3] = {"Save and\nContinue", "Don't Save\nand Continue",
                                           "Save and Quit"};
    BuildQuestionPage(page, buttons,
                      "Refreshing Restore Point!\nYour health is now being replenished.\nWhat "
                      "else would you like to do?",
                      SaveMenuItemUpdate);
    page.callback = RestorePointMenuCallback;
}

void MapMenuChoiceToState(CTextMenu* menu, int, CMenuItem* item)
{
    if (!menu || !item || item->description.state != ItemClicked)
        return;
    switch (item->description.id) {
    case 0:
        menu->state = kFirstButton;
        break;
    case 1:
        menu->state = kSecondButton;
        break;
    case 2:
        menu->state = kThirdButton;
        break;
    default:
        break;
    }
}

void DeathMenuCallback(CTextMenu* menu, int index, CMenuItem* item)
{
    CWorld* world = GameWorld();
    if (!menu || !world)
        return;
    MapMenuChoiceToState(menu, index, item);
    TurnStation(*world);
    const int32_t answer = menu->state;
    if (answer == kNoAnswer)
        return;
    ShowMenuPage(-1);
    switch (answer) {
    case kFirstButton:
        if (CRoom* room = world->CurrentRoom(); room && !room->items.empty())
            room->items.front()->actor.currentAnimation = 0;
        world->hero.Respawn(RespawnAtSave);
        // The respawn's load stopped the play clock, and a hero who plays on never passes the
        // front end that would start it again: it counts from his return to play.
        CProfile::Instance()->StartPlayClock();
        break;
    case kSecondButton:
        world->hero.Respawn(RespawnAtFrontEnd);
        break;
    case kThirdButton:
        PostQuitMessage(0);
        break;
    default:
        break;
    }
}

void RestorePointMenuCallback(CTextMenu* menu, int index, CMenuItem* item)
{
    CWorld* world = GameWorld();
    if (!menu || !world)
        return;
    MapMenuChoiceToState(menu, index, item);
    const int32_t answer = menu->state;
    if (answer == kNoAnswer)
        return;
    ShowMenuPage(-1);
    if (answer == kFirstButton || answer == kThirdButton)
        SaveRestorePoint(*world);
    if (answer == kThirdButton)
        PostQuitMessage(0);
}
