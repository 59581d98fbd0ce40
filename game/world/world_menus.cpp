// CWorld::BuildMenus: the ten overlay pages with their fonts, backgrounds, items and handlers.
#include "game/world/world.h"

#include "game/ui/controls_page.h"
#include "game/ui/crash_page.h"
#include "game/ui/map_page.h"
#include "game/ui/page_sprite.h"

namespace {

struct PageStyle {
    int32_t height;
    uint16_t style;
    DWORD format;
};

const PageStyle kPageStyles[PageCount] = {
    {24, 0, MenuFormatCentred}, // pause
    {32, 0, MenuFormatLeft},    // controls
    {32, 0, MenuFormatLeft},    // arena controls
    {32, 0, MenuFormatLeft},    // sound
    {30, 0, MenuFormatCentred}, // crash screen
    {24, 0, MenuFormatCentred}, // confirm
    {24, 0, MenuFormatCentred}, // death
    {24, 0, MenuFormatCentred}, // map
    {24, 0, MenuFormatCentred}, // restore point
    {40, 701, MenuFormatLeft},  // credits
};

} // namespace

void CWorld::BuildMenus()
{
    for (const PageStyle& s : kPageStyles)
        pages.push_back(new CTextMenu(s.height, s.style, nullptr, s.format));
    pages[CrashPage]->SetBackground(NewPageSprite("Art Assests\\BlueBox.png",
                                                  {0, 0, 1024, 768, 32, 32},
                                                  {0, 1024, 0, 768}, 0, 672));
    BuildControlsPage(*pages[ControlsPage]);
    BuildBikeControlsPage(*pages[BikeControlsPage]);
    BuildCrashPage(*pages[CrashPage]);
    BuildMapPage(*pages[MapPage]);
}
