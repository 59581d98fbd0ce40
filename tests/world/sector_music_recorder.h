// A sound engine that records the requests it receives, as "sfx 2", "music 11" or
// "ambient -1", and a fixture that makes it the sound system's engine.
#pragma once

#include "game/sound/sound_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

class RecordingEngine : public CSoundEngine {
public:
    // Requests of every recording engine, oldest first; "start N" and "shutdown N" mark
    // an engine of number N coming and going.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    // Engine numbers that throw the engines' integer when asked for.
    static std::vector<int>& Failing()
    {
        static std::vector<int> failing;
        return failing;
    }

    static CSoundEngine* Start(int32_t number)
    {
        for (int n : Failing())
            if (n == number)
                throw 1;
        Log().push_back("start " + std::to_string(number));
        return new RecordingEngine(number);
    }

    void PlaySfx(int32_t sfx) override { Log().push_back("sfx " + std::to_string(sfx)); }
    void PlayMusic(int32_t track) override { Log().push_back("music " + std::to_string(track)); }
    void PlayAmbient(int32_t ambient) override
    {
        Log().push_back("ambient " + std::to_string(ambient));
    }
    void Shutdown() override
    {
        Log().push_back("shutdown " + std::to_string(number_));
        delete this;
    }

private:
    explicit RecordingEngine(int32_t number) : number_(number) {}
    int32_t number_;
};

// Puts a recording engine of `number` (0 DirectMusic, 1 FMOD) into the sound system and
// empties the log; restores the build's own engines and a silent sound system afterwards.
class RecordingSound {
public:
    explicit RecordingSound(int32_t number = SoundEngineDirectMusic)
    {
        RecordingEngine::Failing().clear();
        CSoundSystem::SetEngineSource(&RecordingEngine::Start);
        // The build's own engine steps aside even when it has the same number.
        CSoundSystem* sound = CSoundSystem::Instance();
        if (sound->engine)
            sound->engine->Shutdown();
        sound->engine = nullptr;
        sound->engineSelector = SoundEngineNone;
        sound->SetEngine(number);
        RecordingEngine::Log().clear();
    }
    ~RecordingSound()
    {
        RecordingEngine::Failing().clear();
        CSoundSystem::SetEngineSource(nullptr);
        // No engine until the next start or switch brings the build's own.
        CSoundSystem* sound = CSoundSystem::Instance();
        if (sound->engine)
            sound->engine->Shutdown();
        sound->engine = nullptr;
        sound->engineSelector = SoundEngineNone;
        RecordingEngine::Log().clear();
    }
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;

    // The requests so far, joined by ", ", and forgotten.
    static std::string Take()
    {
        std::string text;
        for (const std::string& entry : RecordingEngine::Log())
            text += (text.empty() ? "" : ", ") + entry;
        RecordingEngine::Log().clear();
        return text;
    }
};

} // namespace test
