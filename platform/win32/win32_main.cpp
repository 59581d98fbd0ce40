// The program's entry point: starts the game's WinMain the way Windows would.
#include "platform/core/core.h"
#include "platform/win32/win32.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (plat::Headless()) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOW);
}
