// CSoundSystem: the game's one front object for sound. Every part of the game asks it for an
// effect, a music track or an ambient loop by number; it forwards the request to the active
// engine (CSoundEngine) and does nothing without one.
#pragma once

#include <cstdint>

// Effect numbers: their places in the effect list.
enum : int32_t {
    SfxHeroHurt = 0,
    SfxHeroDies = 1,
    SfxEnemyDestroyed = 2,
    SfxReadMeA = 3,
    SfxReadMeB = 4,
    SfxShieldStruck = 5,
    SfxBikeLaser = 6,
    SfxArmShot = 7,
    SfxSwitch = 8,
    SfxLanding = 9,
    SfxDoorOpens = 10,
    SfxBugFlipA = 11,
    SfxBugFlipB = 12,
    SfxColonel = 13,
    SfxSaveStation = 14,
};

// Music requests: tracks 0 to 10, and the three controls.
enum : int32_t {
    MusicFrontEnd = 0,
    MusicBossFight = 1,   // the ReadMe and the colonel
    MusicReadMeSector = 2,
    MusicReadMeBeaten = 3,
    MusicHeroDies = 4,
    MusicSoundSector = 5,
    MusicVideoSector = 6,
    MusicColonelSector = 7,
    MusicSoundBoss = 8,
    MusicVideoBoss = 9,
    MusicColonel = 10,
    MusicStop = 11,       // the engine remembers what played
    MusicResume = -1,
    MusicApplyVolume = -2,
};

// Ambient requests: their places in the ambient list, and the stop.
enum : int32_t {
    AmbientStop = -1,
    AmbientLava = 2,
    AmbientSoundSector = 3,
    AmbientVideoSector = 4,
    AmbientVideoBoss = 5,
    AmbientColonelSector = 6,
    AmbientReadMeBeaten = 7,
};

// Engine numbers of the selector.
enum : int32_t {
    SoundEngineNone = -1,
    SoundEngineDirectMusic = 0,
    SoundEngineFmod = 1,
};

// What a sound engine offers; the sound system has the same four operations in the same
// order. An engine that cannot start throws the plain integer 1 after releasing what it made.
class CSoundEngine {
public:
    // Plays effect `sfx` once.
    virtual void PlaySfx(int32_t sfx) = 0;
    // Music control: 0 to 10 a track, 11 stop, -1 resume, -2 apply the music volume.
    virtual void PlayMusic(int32_t track) = 0;
    // Starts ambient sound `ambient`; -1 stops it.
    virtual void PlayAmbient(int32_t ambient) = 0;
    // Stops everything, releases the engine's resources and destroys the engine.
    virtual void Shutdown() = 0;

protected:
    virtual ~CSoundEngine() = default;
};

// How the sound system obtains engine `engine` (0 DirectMusic, 1 FMOD): the engine, or null
// when this build has no such engine. It throws as the engine's start does.
using SoundEngineSource = CSoundEngine* (*)(int32_t engine);

class CSoundSystem {
public:
    CSoundEngine* engine;   // the active engine, null when none
    int32_t engineSelector; // 0 DirectMusic, 1 FMOD, -1 none

    // The one sound system, created on the first call: DirectMusic first, FMOD when that
    // cannot start, silence when neither can (each failure is told in a message box). Null
    // only when memory for it cannot be had.
    static CSoundSystem* Instance();

    // Forward the number unchanged to the active engine; nothing without one.
    virtual void PlaySfx(int32_t sfx);
    virtual void PlayMusic(int32_t track);
    virtual void PlayAmbient(int32_t ambient);
    // Shuts the active engine down, destroys the sound system and clears the instance.
    virtual void Shutdown();

    // Switches to engine `engine` (0 DirectMusic, 1 FMOD) and applies the music volume;
    // nothing when it is active already. An engine that cannot start falls back to the other
    // one, then to silence; the game goes on either way. Any number but 1 means DirectMusic.
    void SetEngine(int32_t engine);
    // True while FMOD is the active engine.
    bool IsFmod() const;

    // Sets the music (music true) or effects volume and mute flag in the profile and applies
    // them. volume: -1 unchanged, above 100 taken as 100, below -1 as 0. mute: 1 mutes, 0
    // unmutes, 255 leaves it; for effects any other value unmutes. Muting the music stops it
    // (the engine remembers it), unmuting resumes it; muting the effects stops the ambient.
    void SetVolume(bool music, int32_t volume, uint8_t mute);

    // Replaces how engines are obtained (the engines register here; tests put a recording
    // engine in). Null restores the build's own source. Takes effect at the next start or
    // engine switch.
    static void SetEngineSource(SoundEngineSource source);

protected:
    CSoundSystem();
    virtual ~CSoundSystem() = default;
};
