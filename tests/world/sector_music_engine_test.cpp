// The sound system the music goes through: requests reach the active engine unchanged, an
// engine switch replaces the engine and applies the music volume, and engines that cannot
// start give way to the other engine and then to silence.
#include "game/sound/sound_system.h"
#include "platform/core/testing.h"
#include "tests/world/sector_music_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::RecordingEngine;
using test::RecordingSound;

// The message boxes shown since `from` boxes had been shown.
std::vector<std::string> BoxesSince(size_t from)
{
    const std::vector<std::string>& all = plat::testing::MessageBoxes();
    return std::vector<std::string>(all.begin() + static_cast<ptrdiff_t>(from), all.end());
}

TEST(SectorMusicEngineTest, RequestsReachTheActiveEngineUnchanged)
{
    RecordingSound recording;
    CSoundSystem* sound = CSoundSystem::Instance();
    sound->PlaySfx(SfxLanding);
    sound->PlayMusic(MusicResume);
    sound->PlayAmbient(AmbientLava);
    EXPECT_EQ(RecordingSound::Take(), "sfx 9, music -1, ambient 2");
    EXPECT_FALSE(sound->IsFmod());
}

TEST(SectorMusicEngineTest, WithoutAnEngineRequestsAreIgnored)
{
    CSoundSystem* sound = CSoundSystem::Instance();
    ASSERT_EQ(sound->engine, nullptr) << "no sound lists here: neither engine starts";
    EXPECT_EQ(sound->engineSelector, SoundEngineNone);
    sound->PlaySfx(SfxHeroHurt);
    sound->PlayMusic(MusicFrontEnd);
    sound->PlayAmbient(AmbientStop);
    EXPECT_TRUE(RecordingEngine::Log().empty());
}

TEST(SectorMusicEngineTest, SwitchingEnginesReplacesTheEngineOnce)
{
    RecordingSound recording(SoundEngineDirectMusic);
    CSoundSystem* sound = CSoundSystem::Instance();
    sound->SetEngine(SoundEngineDirectMusic);
    EXPECT_EQ(RecordingSound::Take(), "") << "the active engine keeps playing";
    sound->SetEngine(SoundEngineFmod);
    EXPECT_EQ(RecordingSound::Take(), "shutdown 0, start 1, music -2");
    EXPECT_TRUE(sound->IsFmod());
    sound->SetEngine(7);
    EXPECT_EQ(RecordingSound::Take(), "shutdown 1, start 0, music -2") << "7 is no FMOD";
}

TEST(SectorMusicEngineTest, AnEngineThatCannotStartGivesWayToTheOther)
{
    RecordingSound recording(SoundEngineDirectMusic);
    CSoundSystem* sound = CSoundSystem::Instance();
    RecordingEngine::Failing() = {SoundEngineFmod};
    sound->SetEngine(SoundEngineFmod);
    EXPECT_EQ(RecordingSound::Take(), "shutdown 0, start 0, music -2");
    EXPECT_EQ(sound->engineSelector, SoundEngineDirectMusic);

    // Neither starts: silence, and the game goes on. Saying so once a run is enough.
    RecordingEngine::Failing() = {SoundEngineFmod, SoundEngineDirectMusic};
    sound->SetEngine(SoundEngineFmod);
    EXPECT_EQ(RecordingSound::Take(), "shutdown 0");
    EXPECT_EQ(sound->engine, nullptr);
    EXPECT_EQ(sound->engineSelector, SoundEngineNone);
    sound->PlayMusic(MusicFrontEnd);
    EXPECT_EQ(RecordingSound::Take(), "");
    const size_t boxes = plat::testing::MessageBoxes().size();
    sound->SetEngine(SoundEngineDirectMusic);
    EXPECT_EQ(sound->engineSelector, SoundEngineNone);
    EXPECT_EQ(BoxesSince(boxes), std::vector<std::string>{});
}

TEST(SectorMusicEngineTest, StartUpFallsBackFromDirectMusicToFmodToSilence)
{
    const struct {
        std::vector<int> failing;
        int32_t selector;
        std::vector<std::string> messages;
    } cases[] = {
        {{}, SoundEngineDirectMusic, {}},
        {{0}, SoundEngineFmod, {"Init Failure!: DirectMusic Init Failed. Attempting to start FMOD."}},
        {{0, 1},
         SoundEngineNone,
         {"Init Failure!: DirectMusic Init Failed. Attempting to start FMOD.",
          "WARNING!: Total Sound Engine Failure!! Sound/Music Will Not Work!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        CSoundSystem::Instance()->Shutdown();
        const size_t boxes = plat::testing::MessageBoxes().size();
        RecordingEngine::Failing() = c.failing;
        CSoundSystem::SetEngineSource(&RecordingEngine::Start);
        CSoundSystem* sound = CSoundSystem::Instance();
        EXPECT_EQ(sound->engineSelector, c.selector);
        EXPECT_EQ(sound->engine != nullptr, c.selector != SoundEngineNone);
        EXPECT_EQ(BoxesSince(boxes), c.messages);
        CSoundSystem::SetEngineSource(nullptr);
        sound->Shutdown();
        RecordingEngine::Failing().clear();
        RecordingEngine::Log().clear();
    }
    EXPECT_EQ(CSoundSystem::Instance()->engine, nullptr);
}

} // namespace
