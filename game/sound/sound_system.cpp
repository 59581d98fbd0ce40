// CSoundSystem: the process-wide instance and its shut-down.
#include "game/sound/sound_system.h"

#include <new>

namespace {
CSoundSystem* g_soundSystem = nullptr;
}

CSoundSystem* CSoundSystem::Instance()
{
    if (!g_soundSystem)
        g_soundSystem = new (std::nothrow) CSoundSystem();
    return g_soundSystem;
}

void CSoundSystem::Shutdown()
{
    if (g_soundSystem == this)
        g_soundSystem = nullptr;
    delete this;
}
