// CWorld::BuildMenus: the ten overlay pages with their fonts, text formats and backdrops,
// then each page's own items and callback.
#include "game/actors/sprite.h"
#include "game/graphics/graphics.h"
#include "game/ui/controls_page.h"
#include "game/ui/crash_page.h"
#include "game/ui/credits_page.h"
#include "game/ui/map_page.h"
#include "game/ui/page_sprite.h"
#include "game/ui/pause_page.h"
#include "game/ui/question_pages.h"
#include "game/ui/sound_page.h"
#include "game/world/world.h"

namespace {

// The credits backdrop shows the status-band image at one texel per pixel, so its sheet is
// the image's own size; without the image, the size the band declares.
CSprite* NewCreditsBackdrop()
{
    const char* path = "Art Assests\\HUD.png";
    int32_t width = 1024, height = 128;
    CGraphics* graphics = CGraphics::Instance();
    if (CTextureRecord* record = graphics->LoadTexture(path)) {
        width = record->width;
        height = record->height;
        CGraphics::ReleaseTexture(record->texture);
    }
    return NewPageSprite(path, {0, 0, 1024, 768, width, height}, {0.0f, 1024.0f, 0.0f, 768.0f},
                         0.0f, 672.0f);
}

// The backdrop of `page`, or null for the pages shown only beside the pause page. Tiled
// images are declared as 32 x 32 sheets and repeat across their frame.
CSprite* NewBackdrop(int page)
{
    const char* menuBack = "Art Assests\\MenuBack.png";
    switch (page) {
    case PausePage:
        return NewPageSprite(menuBack, {0, 0, 768, 528, 32, 32}, {0.0f, 512.0f, 0.0f, 256.0f},
                             128.0f, 600.0f);
    case CrashPage:
        return NewPageSprite("Art Assests\\BlueBox.png", {0, 0, 1024, 768, 32, 32},
                             {0.0f, 1024.0f, 0.0f, 768.0f}, 0.0f, 672.0f);
    case DeathPage:
    case RestorePointPage:
        return NewPageSprite(menuBack, {0, 0, 544, 192, 32, 32}, {0.0f, 160.0f, 0.0f, 64.0f},
                             240.0f, 432.0f);
    case CreditsPage:
        return NewCreditsBackdrop();
    default:
        return nullptr;
    }
}

} // namespace

void CWorld::BuildMenus()
{
    // Font height, style (weight, bit 0 italic) and text format of each page in page order.
    static const struct {
        int32_t height;
        uint16_t style;
        DWORD format;
    } kPages[PageCount] = {
        {24, 0, MenuFormatCentred},  // pause
        {32, 0, MenuFormatLeft},     // controls
        {32, 0, MenuFormatLeft},     // arena controls
        {32, 0, MenuFormatLeft},     // sound
        {30, 0, MenuFormatCentred},  // crash screen
        {24, 0, MenuFormatCentred},  // confirm
        {24, 0, MenuFormatCentred},  // death
        {24, 0, MenuFormatCentred},  // map
        {24, 0, MenuFormatCentred},  // restore point
        {40, 701, MenuFormatLeft},   // credits
    };
    for (int page = 0; page < PageCount; ++page) {
        const auto& values = kPages[page];
        pages.push_back(new CTextMenu(values.height, values.style, nullptr, values.format));
        pages.back()->SetBackground(NewBackdrop(page));
    }

    BuildPausePage(*pages[PausePage]);
    BuildControlsPage(*pages[ControlsPage]);
    BuildBikeControlsPage(*pages[BikeControlsPage]);
    BuildCrashPage(*pages[CrashPage]);
    BuildConfirmPage(*pages[ConfirmPage]);
    BuildDeathPage(*pages[DeathPage]);
    BuildMapPage(*pages[MapPage]);
    BuildRestorePointPage(*pages[RestorePointPage]);
    BuildSoundPage(*pages[SoundPage]);
    BuildCreditsPage(*pages[CreditsPage]);
}
