// The program's entry point: starts the game's WinMain the way Windows would.
#include "platform/core/core.h"
#include "platform/win32/win32.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (plat::Headless()) {
        // A paced audio capture mixes on SDL's disk driver, which reads its file and delay
        // only from the environment: set here, before SDL starts a thread that reads it.
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        plat::UseHeadlessDrivers();
    }
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOW);
}
