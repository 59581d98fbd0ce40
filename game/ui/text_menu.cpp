// ShowMenuPage: switches the world's overlay pages.
#include "game/ui/text_menu.h"

#include "game/app/control_loop.h"
#include "game/world/world.h"

void ShowMenuPage(int page)
{
    CControlLoop* app = GetApp();
    if (!app || !app->world)
        return;
    CWorld* world = app->world;
    // A number that names no page would leave currentPage pointing past the list.
    if (page != -1 && (page < 0 || page >= static_cast<int>(world->pages.size())))
        return;
    world->currentPage = static_cast<int16_t>(page);
    for (size_t i = world->pages.size(); i-- > 0;)
        world->pages[i]->state = 0;
    if (page != -1)
        world->pages[page]->state = 1;
}
