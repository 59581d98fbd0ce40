// CSoundSystem: the process-wide instance, the engine fall-back at start-up and at a switch,
// and the forwarding of sound requests to the active engine.
#include "game/sound/sound_system.h"

#include "game/sound/dmusic_engine.h"
#include "game/sound/fmod_engine.h"
#include "game/world/profile.h"
#include "platform/win32/win32.h"

#include <new>

namespace {

CSoundSystem* g_soundSystem = nullptr;

CSoundEngine* BuiltInEngine(int32_t number)
{
    if (number == SoundEngineFmod)
        return CFmodEngine::Instance();
    return CDirectMusicEngine::Instance();
}

SoundEngineSource g_source = &BuiltInEngine;

// Nothing starting at all is told once per run: the profile's reset asks for DirectMusic
// again right after start-up.
bool g_toldNoSound = false;

void TellNoSound()
{
    g_toldNoSound = true;
    MessageBoxA(nullptr, "Total Sound Engine Failure!! Sound/Music Will Not Work!", "WARNING!",
                MB_OK);
}

// Engine `number`, or null when it is missing or cannot start (failed set true for the
// latter). Any failure counts, not only the engines' integer.
CSoundEngine* TryEngine(int32_t number, bool& failed)
{
    failed = false;
    try {
        return g_source(number);
    } catch (...) {
        failed = true;
        return nullptr;
    }
}

} // namespace

CSoundSystem::CSoundSystem() : engine(nullptr), engineSelector(SoundEngineNone)
{
    bool failed = false;
    engine = TryEngine(SoundEngineDirectMusic, failed);
    if (engine) {
        engineSelector = SoundEngineDirectMusic;
        return;
    }
    if (failed)
        MessageBoxA(nullptr, "DirectMusic Init Failed. Attempting to start FMOD.", "Init Failure!",
                    MB_OK);
    engine = TryEngine(SoundEngineFmod, failed);
    if (engine) {
        engineSelector = SoundEngineFmod;
        return;
    }
    if (failed)
        TellNoSound();
}

CSoundSystem* CSoundSystem::Instance()
{
    if (!g_soundSystem)
        g_soundSystem = new (std::nothrow) CSoundSystem();
    return g_soundSystem;
}

void CSoundSystem::PlaySfx(int32_t sfx)
{
    if (engine)
        engine->PlaySfx(sfx);
}

void CSoundSystem::PlayMusic(int32_t track)
{
    if (engine)
        engine->PlayMusic(track);
}

void CSoundSystem::PlayAmbient(int32_t ambient)
{
    if (engine)
        engine->PlayAmbient(ambient);
}

void CSoundSystem::Shutdown()
{
    if (engine)
        engine->Shutdown();
    engine = nullptr;
    if (g_soundSystem == this)
        g_soundSystem = nullptr;
    delete this;
}

void CSoundSystem::SetEngine(int32_t number)
{
    const int32_t wanted = number == SoundEngineFmod ? SoundEngineFmod : SoundEngineDirectMusic;
    if (wanted == engineSelector)
        return;
    // The old engine is gone before the new one starts, so a failure leaves none behind.
    if (engine)
        engine->Shutdown();
    engine = nullptr;
    engineSelector = SoundEngineNone;

    const int32_t other = wanted == SoundEngineFmod ? SoundEngineDirectMusic : SoundEngineFmod;
    bool failedWanted = false;
    bool failedOther = false;
    int32_t started = wanted;
    engine = TryEngine(wanted, failedWanted);
    if (!engine) {
        started = other;
        engine = TryEngine(other, failedOther);
    }
    if (!engine) {
        if ((failedWanted || failedOther) && !g_toldNoSound)
            TellNoSound();
        return;
    }
    engineSelector = started;
    engine->PlayMusic(MusicApplyVolume);
}

void CSoundSystem::SetVolume(bool music, int32_t volume, uint8_t mute)
{
    constexpr int32_t kLoudest = 100;
    if (volume > kLoudest)
        volume = kLoudest;
    else if (volume < -1)
        volume = 0;
    CProfile* profile = CProfile::Instance();
    if (music) {
        if (mute == 1) {
            if (engine)
                engine->PlayMusic(MusicStop);
            profile->musicMuted = 1;
        } else if (mute == 0) {
            profile->musicMuted = 0;
            if (engine) {
                engine->PlayMusic(MusicResume);
                engine->PlayMusic(MusicApplyVolume);
            }
        }
        if (volume != -1) {
            profile->musicVolume = static_cast<int8_t>(volume);
            if (!profile->musicMuted && engine)
                engine->PlayMusic(MusicApplyVolume);
        }
        return;
    }
    if (mute != 255) {
        if (mute == 1 && engine)
            engine->PlayAmbient(AmbientStop);
        profile->effectsMuted = mute == 1 ? 1 : 0;
    }
    if (volume != -1)
        profile->effectsVolume = static_cast<int8_t>(volume);
}

bool CSoundSystem::IsFmod() const
{
    return engineSelector == SoundEngineFmod;
}

void CSoundSystem::SetEngineSource(SoundEngineSource source)
{
    g_source = source ? source : &BuiltInEngine;
}
