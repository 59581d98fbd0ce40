// Room texts: reading Script.txt, building a room's panels, texts and icons, and the two
// menu callbacks that page them.
#include "game/ui/room_texts.h"

#include "game/actors/sprite.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/sound/sound_system.h"
#include "game/ui/arena.h"
#include "game/ui/front_end.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/crt/crt.h"
#include "platform/win32/win32.h"

#include <cerrno>
#include <cstdlib>

// RoomRewardTextCallback resets this to 0 on every call until the reward is taken, and starts it
// on the first call that finds no enemies.
uint32_t RoomRewardStartTime = 0;

namespace {

constexpr D3DCOLOR kBlack = 0xFF000000;
constexpr int32_t kTextHeight = 24;
constexpr uint16_t kRewardRoom = 11;
// The reward page shows for this long after the room is cleared, then page 3 takes its place.
constexpr uint32_t kRewardPageTime = 6000;
// The panel reaches 4 pixels past the text box on every side.
constexpr int32_t kRoomTextPanelMargin = 4;
constexpr int32_t kRoomTextInset = 8;

// The whitespace-separated tokens of a text; CR counts as white space.
class Tokens {
public:
    // Only a reference is held, so the text must outlive the Tokens.
    explicit Tokens(const std::string& text) : text_(text) {}

    // Skips white space from pos_ and returns the run of text up to the next white space; for
    // example, "  [1]: 2" gives "[1]:" and then "2". At the end, pos_ is set to the size so later
    // calls keep returning false.
    bool Next(std::string& token)
    {
        const char* const space = " \t\r\n\v\f";
        const size_t start = text_.find_first_not_of(space, pos_);
        if (start == std::string::npos) {
            pos_ = text_.size();
            return false;
        }
        const size_t end = text_.find_first_of(space, start);
        token = text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
        pos_ = end == std::string::npos ? text_.size() : end;
        return true;
    }

    // A token is consumed even when it is not a number; the result is true only when strtof reads
    // the whole token, so "12.5" passes and "12px" fails.
    bool Number(float& value)
    {
        std::string token;
        if (!Next(token))
            return false;
        char* end = nullptr;
        value = std::strtof(token.c_str(), &end);
        return end != token.c_str() && *end == '\0';
    }

private:
    const std::string& text_;
    size_t pos_ = 0;
};

// Whole pixels of a box size from the file, toward zero; sizes no room can hold are cut to a
// bound so that the conversion stays defined.
int32_t WholePixels(float v)
{
    // !(v > -kLimit) also catches NaN, which becomes -1000000; for example, 2e9 is cut to 1000000.
    constexpr float kLimit = 1000000.0f;
    if (!(v > -kLimit))
        return -static_cast<int32_t>(kLimit);
    if (v > kLimit)
        return static_cast<int32_t>(kLimit);
    return static_cast<int32_t>(v);
}

bool ReadFileText(const std::string& path, std::string& out)
{
    // Opened in binary mode, so CR stays in the text and Tokens treats it as white space.
    FILE* file = GameFileOpen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[4096];
    size_t n = 0;
    // Reads in 4096-byte chunks until fread returns 0 and appends each chunk to out without
    // clearing it first.
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0)
        out.append(buffer, n);
    fclose(file);
    return true;
}

// A sprite on `path` with one animation of `frames` frames, frame 0 cut from the sheet.
CSprite* NewSprite(const char* path, uint16_t frames, int32_t left, int32_t top, int32_t right,
                   int32_t bottom, int32_t sheetW, int32_t sheetH)
{
    // Unlike NewPageSprite, this tolerates a missing graphics instance and sets no frame rect or
    // position.
    CSprite* sprite = new CSprite();
    if (CGraphics* graphics = CGraphics::Instance())
        if (CTextureRecord* record = graphics->LoadTexture(path))
            sprite->texture = record->texture;
    sprite->CreateAnimations(1);
    CAnimation& a = sprite->animations[0];
    a.CreateFrames(frames, 0);
    a.SetFrame(0, 0, 0, left, top, right, bottom, sheetW, sheetH);
    return sprite;
}

CSprite* At(CSprite* sprite, float x, float y)
{
    sprite->position = CVector2(x, y);
    return sprite;
}

void AppendText(CRoom& room, CTextMenu& menu, const ScriptText& t, uint16_t sector,
                uint16_t roomNo, size_t entry)
{
    // For example, a box from left 100 and top 50 to right 340 and bottom 110 gives w 240 and h
    // 60.
    const float w = t.right - t.left, h = t.bottom - t.top;
    const int32_t wi = WholePixels(w), hi = WholePixels(h);
    const int32_t m = kRoomTextPanelMargin;

    // The panel frame is 248 x 68 with the sheet height equal to the frame's height; the 32-pixel
    // sheet width is the one the tiled page images use.
    CSprite* panel = NewSprite("Art Assests\\TextBack.png", 1, 0, 0, wi + 2 * m, hi + 2 * m, 32,
                               hi + 2 * m);
    panel->animations[0].SetFrameRect(0, w, 0, h, 0, 0);
    // With the example box, the panel is placed at (96, 114).
    At(panel, t.left - m, t.bottom + m);
    menu.items.push_back(new CMenuItem(
        CMenuItemDesc("", kBlack, kBlack, kBlack, panel, ItemHidden, nullptr, ItemIdInRoom),
        sector == 1 ? MenuItemProximityUpdate : static_cast<MenuItemCallback>(NoOpCallback)));

    if (sector == 1) {
        // The first two icons of the first room stand together where the hero starts.
        CSprite* icon = NewSprite("art assests\\ReadmeSprite.png", 2, 256, 176, 320, 256, 1024, 512);
        if (roomNo == 0 && entry < 2)
            At(icon, 704, 642);
        else
            At(icon, t.right - m, t.bottom + 66);
        // ScriptMenuCallback looks up room.sprites[page - 1], so the icons are pushed in entry
        // order.
        room.sprites.push_back(icon);
    } else if (sector == 2 && roomNo == kRewardRoom && entry == 0) {
        room.sprites.push_back(
            At(NewSprite("art assests\\help.png", 2, 0, 40, 64, 128, 64, 128), t.left + 8,
               t.bottom + 98));
    }

    CSprite* box = NewSprite("Art Assests\\TextBox.png", 1, 0, 0, wi, hi, 32, hi);
    box->animations[0].SetFrameRect(-kRoomTextInset, w - kRoomTextInset, 0, h - kRoomTextInset, 0, 0);
    At(box, t.left, t.bottom);
    // Each text adds two items, a panel and then a box, so index / 2 + 1 is its page; for example,
    // items 4 and 5 are page 3.
    menu.items.push_back(new CMenuItem(
        CMenuItemDesc(t.text, kBlack, kBlack, kBlack, box, ItemHidden, nullptr, ItemIdInRoom),
        static_cast<MenuItemCallback>(NoOpCallback)));
}

} // namespace

std::string ScriptTag(uint16_t room)
{
    // For example, room 3 gives "[3]:"; room 11 gives the character '0' + 11, which is ';'.
    return std::string("[") + static_cast<char>('0' + room) + "]:";
}

bool ParseRoomScript(const std::string& file, uint16_t room, std::vector<ScriptText>& texts)
{
    texts.clear();
    Tokens in(file);
    const std::string tag = ScriptTag(room);
    std::string token;
    bool found = false;
    // The tag counts only as a whole token.
    while (!found && in.Next(token))
        found = token == tag;
    if (!found)
        return false;
    // A tag at the end of the file, or a count that is not a whole number, still yields true with
    // no texts.
    if (!in.Next(token))
        return true;
    char* end = nullptr;
    // errno is cleared first so that ERANGE reflects only this strtol call.
    errno = 0;
    const long count = std::strtol(token.c_str(), &end, 10);
    if (end == token.c_str() || *end != '\0' || errno == ERANGE)
        return true;
    // A count larger than the file can hold stops where the file ends.
    for (long i = 0; i < count; ++i) {
        ScriptText t;
        if (!in.Number(t.left) || !in.Number(t.top) || !in.Number(t.right) || !in.Number(t.bottom))
            break;
        // Words run until "[*]", and "[n]" becomes a newline; every word carries a trailing space,
        // so "Hi [n] all [*]" gives "Hi \nall ".
        while (in.Next(token) && token != "[*]")
            t.text += token == "[n]" ? std::string("\n") : token + " ";
        texts.push_back(std::move(t));
    }
    return true;
}

void CreateRoomScriptObjects(CRoom* room, uint16_t sector, uint16_t roomNo)
{
    if (!room)
        return;
    if (sector == FrontEndSector) {
        CreateFrontEndLabels(room, roomNo);
        return;
    }
    if (sector == ArenaSector) {
        if (roomNo == 0)
            CreateArenaScriptObjects(*room);
        return;
    }
    if (sector < 1 || sector > 4)
        return;
    std::string file;
    if (!ReadFileText(std::string("GameData\\Sector") + static_cast<char>('0' + sector) +
                          "\\Script.txt",
                      file))
        return;
    const CProfile* profile = CProfile::Instance();
    // After the ReadMe only its own room and the one behind it keep their texts.
    if (sector == 1 && profile->readMeBeaten && roomNo != 4 && roomNo != 5)
        return;

    // The room owns its text menu, so a rebuild frees the old one before replacing it.
    delete room->textMenu;
    CTextMenu* menu = new CTextMenu(kTextHeight, 0,
                                    sector == 1 ? ScriptMenuCallback : RoomRewardTextCallback,
                                    MenuFormatTopLeft);
    room->textMenu = menu;
    // State 1 shows the first page; ScriptMenuCallback moves it forward.
    menu->state = 1;
    std::vector<ScriptText> texts;
    ParseRoomScript(file, roomNo, texts);
    for (size_t i = 0; i < texts.size(); ++i)
        AppendText(*room, *menu, texts[i], sector, roomNo, i);
    // Room 4 of sector 1 opens on page 3 once the ReadMe is beaten.
    if (sector == 1 && roomNo == 4 && profile->readMeBeaten)
        menu->state = 3;
}

void ScriptMenuCallback(CTextMenu* menu, int index, CMenuItem* item)
{
    if (!menu || !item)
        return;
    // Items 0 and 1 are page 1, items 2 and 3 are page 2.
    const int32_t page = index / 2 + 1;
    int32_t& state = item->description.state;
    // A revealed item can only move the state forward; the state never goes back to an earlier
    // page.
    if (state == ItemRevealed && page > menu->state)
        menu->state = page;
    // Only the two items of the current page stay visible.
    state = page == menu->state ? ItemNormal : ItemHidden;
    if (page >= menu->state)
        return;
    const CWorld* world = GameWorld();
    CRoom* room = world ? world->CurrentRoom() : nullptr;
    // Icons of passed pages switch to frame 1; the bound skips pages that have no icon.
    if (room && static_cast<size_t>(page - 1) < room->sprites.size())
        room->sprites[static_cast<size_t>(page - 1)]->currentFrame = 1;
}

void RoomRewardTextCallback(CTextMenu* menu, int index, CMenuItem* item)
{
    if (!menu || !item)
        return;
    const int32_t page = index / 2 + 1;
    CWorld* world = GameWorld();
    CRoom* room = world ? world->CurrentRoom() : nullptr;
    if (world && room && world->currentRoom == kRewardRoom) {
        CProfile* profile = CProfile::Instance();
        CSoundSystem* sound = CSoundSystem::Instance();
        // While the reward is not taken, the clock is cleared, so it restarts from the first call
        // that finds the room clear.
        if (profile->roomRewardTaken)
            menu->state = 3;
        else
            RoomRewardStartTime = 0;
        // Enemies force page 1 and the boss music, even after the reward is taken.
        if (room->HasEnemies(false)) {
            menu->state = 1;
            if (sound)
                sound->PlayMusic(MusicBossFight);
        } else {
            const uint32_t now = GetTickCount();
            if (RoomRewardStartTime == 0)
                RoomRewardStartTime = now;
            // For example, a start of 10000 and now of 16001 give 6001 > 6000, so page 3. Until
            // then every call shows page 2, sets the upgrade bit, marks the reward taken and
            // refills the hero's health.
            if (now - RoomRewardStartTime > kRewardPageTime) {
                menu->state = 3;
            } else {
                if (sound)
                    sound->PlayMusic(MusicSoundSector);
                menu->state = 2;
                profile->healthUpgrades |= 1;
                profile->roomRewardTaken = 1;
                world->hero.ResetHealth();
            }
        }
    }
    // In rooms other than 11 the state stays as built, so only page 1 shows.
    item->description.state = page == menu->state ? ItemNormal : ItemHidden;
}
