// WinMain: the game's entry point: start-up, the second splash step and the main loop.
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/world/profile.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CControlLoop* app = GetApp();
    if (!app) {
        DestroyApp();
        return 1;
    }
    CProfile::Instance()->Reset(false);
    app->graphics->ShowSplash();
    while (app->RunPass()) {
    }
    DestroyApp();
    return 0;
}
