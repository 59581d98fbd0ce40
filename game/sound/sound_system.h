// CSoundSystem: the game's front object for sound. No engine exists yet, so it runs silent.
#pragma once

class CSoundSystem {
public:
    // The one sound system, created on the first call; null only when memory runs out.
    static CSoundSystem* Instance();
    // Destroys the sound system and clears the instance.
    virtual void Shutdown();

protected:
    CSoundSystem() = default;
    virtual ~CSoundSystem() = default;
};
