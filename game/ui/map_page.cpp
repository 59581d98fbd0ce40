// The map page and MapMenuCallback.
#include "game/ui/map_page.h"

#include "game/actors/sprite.h"
#include "game/app/control_loop.h"
#include "game/ui/page_items.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/world.h"

#include <cstdlib>
#include <string>

namespace {

// Cell ids are (r + 1) * 10 + c, so the first cell's id is 10 and the four picture items keep ids
// 0 to 3 below it. MapMenuCallback treats ids of 10 and up as cells and uses id - 10 as the index
// into the visited row; for example, row 2 column 5 has id 35 and index 25.
constexpr int32_t kFirstCellId = 10;
constexpr int kGridSize = 10;
// Cells sit 48 pixels apart from (380, 144), so the ten columns span x 380 to 860.
constexpr float kCellSize = 48;

// Frames of a cell.
constexpr uint16_t kNotSeenFrame = 0;
// NewPageSprite cuts frame 0, the not-seen frame; BuildMapPage cuts frames 1 and 2 after it.
constexpr uint16_t kHeroFrame = 1;
constexpr uint16_t kClearFrame = 2;

constexpr int kPictureSize = 512;
// Elapsed time is an unsigned DWORD difference of tick counts, so the comparison stays right when
// the tick count wraps.
constexpr DWORD kGlitchStep = 250;

// Indexed by picture item id, and picture id is sector - 1: sector 1 shows entry 0.
const char* const kPictures[] = {
    "Art Assests\\ReadmeMap.png",
    "Art Assests\\SoundMap.png",
    "Art Assests\\VideoMap.png",
    "Art Assests\\FinalMap.png",
};

// Marks '0' and '3' both show as cleared, '1' as not seen and '2' as the hero's room.
void SetCellFrame(CSprite& cell, char mark)
{
    switch (mark) {
    case '0':
    case '3':
        cell.currentFrame = kClearFrame;
        break;
    case '1':
        cell.currentFrame = kNotSeenFrame;
        break;
    case '2':
        cell.currentFrame = kHeroFrame;
        break;
    default:
        break; // keeps what it showed
    }
}

// Recuts frame 0 as the strip from column left to column right over the full height of the 512 x
// 512 sheet.
void SetPictureFrame(CSprite& picture, int left, int right)
{
    picture.animations[0].SetFrame(0, 0, 0, left, 0, right, kPictureSize, kPictureSize,
                                   kPictureSize);
}

std::string GameTimeText(CProfile& profile)
{
    return "Game Time: " + profile.FormatPlayTime();
}

// The picture of the sector the hero is in; after the crash screen the first sector's picture
// shows a changing strip of itself, four times a second at most.
void UpdateCurrentPicture(CMenuItemDesc& d, CProfile& profile)
{
    d.text = GameTimeText(profile);
    d.state = ItemNormal;
    // Only picture 0, the first sector's, has the full picture or the glitch to set, and only when
    // it has a sprite with animations.
    if (d.id != 0 || !d.anchor || !d.anchor->animations)
        return;
    CSprite& picture = *d.anchor;
    if (profile.crashSeen) {
        const DWORD now = GetTickCount();
        if (now - picture.time > kGlitchStep) {
            // right falls in 512 to 751 and left in 192 to 336; for example, rand values 100 and
            // 50 give right 612 and left 242.
            const int right = std::rand() % 240 + kPictureSize;
            const int left = std::rand() % 145 + 192;
            SetPictureFrame(picture, left, right);
            picture.time = now;
        }
    } else if (!profile.readMeBeaten) {
        // With the ReadMe beaten and no crash seen, the frame is left as it was last set.
        SetPictureFrame(picture, 0, kPictureSize);
    }
}

} // namespace

void BuildMapPage(CTextMenu& page)
{
    // Pictures start hidden and only the callback shows them.
    CMenuItemDesc desc("", PageLabelColour, PageLabelColour, PageLabelColour, nullptr,
                       ItemHidden, nullptr, 0);
    for (int32_t id = 0; id < 4; ++id) {
        desc.id = id;
        desc.anchor = NewPageSprite(kPictures[id], {0, 0, 512, 512, 512, 512}, {0, 512, 32, 32},
                                    380, 592);
        page.items.push_back(new CMenuItem(desc, NoOpCallback));
    }
    // Cells are built visible, unlike the pictures.
    desc.state = ItemNormal;
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) {
            desc.id = (r + 1) * kGridSize + c;
            // Frame 0 of each cell is the 48 x 48 corner of the 128 x 64 sheet, which is the
            // not-seen frame.
            CSprite* cell = NewPageSprite("Art Assests\\MapSheet.png", {0, 0, 48, 48, 128, 64},
                                          {0, 0, 0, 0}, 380 + kCellSize * c,
                                          144 + kCellSize * r, 3);
            cell->animations[0].SetFrame(kHeroFrame, 0, 0, 48, 0, 96, 48, 128, 64);
            cell->animations[0].SetFrame(kClearFrame, 0, 0, 96, 48, 144, 64, 128, 64);
            desc.anchor = cell;
            page.items.push_back(new CMenuItem(desc, NoOpCallback));
        }
    }
    // Installed last, so the callback never runs on a half-built page.
    page.callback = MapMenuCallback;
}

void MapMenuCallback(CTextMenu*, int, CMenuItem* item)
{
    CWorld* world = GameWorld();
    if (!world)
        return;
    // The arena, and the sectors without a map, keep what the page showed last.
    const uint16_t sector = world->currentSector;
    // On the front end the saved sector's picture is shown instead of a current one.
    if (sector != FrontEndSector && (sector < 1 || sector > CProfile::MapSectors))
        return;

    CProfile& profile = *CProfile::Instance();
    CMenuItemDesc& d = item->description;
    if (d.id >= kFirstCellId) {
        const char* row = profile.GetSectorVisited(world);
        const int cell = d.id - kFirstCellId;
        // A null row means the profile has no visited data for this world; the bound keeps the
        // index inside the row.
        if (row && d.anchor && cell < CProfile::MapCells)
            SetCellFrame(*d.anchor, row[cell]);
        return;
    }
    // Labels and decorations have negative ids and are left alone.
    if (d.id < 0)
        return;
    if (sector == FrontEndSector) {
        d.text = GameTimeText(profile);
        // The picture shows only when a profile is selected; for example, savedSector 2 shows
        // picture id 1.
        d.state = world->selectedProfile != 0 && d.id == profile.savedSector - 1 ? ItemNormal
                                                                                 : ItemHidden;
    } else if (d.id == sector - 1) {
        UpdateCurrentPicture(d, profile);
    } else {
        d.state = ItemHidden;
    }
}
