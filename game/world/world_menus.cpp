// CWorld::BuildMenus: the ten overlay pages. First version: blank pages, closed, so that the
// main loop's page rules work; their items and handlers come with the pages themselves.
#include "game/world/world.h"
#include "game/ui/sound_page.h"

void CWorld::BuildMenus()
{
    for (int i = 0; i < PageCount; ++i)
        pages.push_back(new CTextMenu());
    BuildSoundPage(*pages[SoundPage]);
}
