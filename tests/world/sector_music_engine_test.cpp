// The sound system the music goes through: requests reach the active engine unchanged, an
// engine switch replaces the engine and applies the music volume, and engines that cannot
// start give way to the other engine and then to silence; the volume and mute settings.
#include "game/sound/sound_system.h"
#include "game/world/profile.h"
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
    // `from` must not exceed the number of boxes shown so far; a size taken earlier from
    // MessageBoxes() keeps to that.
    const std::vector<std::string>& all = plat::testing::MessageBoxes();
    return std::vector<std::string>(all.begin() + static_cast<ptrdiff_t>(from), all.end());
}

TEST(SectorMusicEngineTest, RequestsReachTheActiveEngineUnchanged)
{
    // The recorder lasts to the end of the test; its default engine is not FMOD, as the last check
    // confirms.
    RecordingSound recording;
    CSoundSystem* sound = CSoundSystem::Instance();
    sound->PlaySfx(SfxLanding);
    sound->PlayMusic(MusicResume);
    sound->PlayAmbient(AmbientLava);
    // Take returns the requests recorded since the last Take, in call order, each as its kind and
    // its enum value joined by ", ".
    EXPECT_EQ(RecordingSound::Take(), "sfx 9, music -1, ambient 2");
    EXPECT_FALSE(sound->IsFmod());
}

TEST(SectorMusicEngineTest, WithoutAnEngineRequestsAreIgnored)
{
    CSoundSystem* sound = CSoundSystem::Instance();
    // Without a recorder, neither engine starts, so the system is left with no engine at all.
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
    // Selecting the engine that is already active records nothing: no shutdown and no restart.
    sound->SetEngine(SoundEngineDirectMusic);
    EXPECT_EQ(RecordingSound::Take(), "") << "the active engine keeps playing";
    sound->SetEngine(SoundEngineFmod);
    // The old engine is shut down before the new one starts, and "music -2" then appears, as it
    // does wherever SetVolume below applies the music volume.
    EXPECT_EQ(RecordingSound::Take(), "shutdown 0, start 1, music -2");
    EXPECT_TRUE(sound->IsFmod());
    // Any selector other than FMOD's starts engine 0, DirectMusic.
    sound->SetEngine(7);
    EXPECT_EQ(RecordingSound::Take(), "shutdown 1, start 0, music -2") << "7 is no FMOD";
}

TEST(SectorMusicEngineTest, AnEngineThatCannotStartGivesWayToTheOther)
{
    RecordingSound recording(SoundEngineDirectMusic);
    CSoundSystem* sound = CSoundSystem::Instance();
    // Failing() holds the selectors whose start fails; it is shared state, so the start-up test
    // below clears it after each case.
    RecordingEngine::Failing() = {SoundEngineFmod};
    sound->SetEngine(SoundEngineFmod);
    EXPECT_EQ(RecordingSound::Take(), "shutdown 0, start 0, music -2");
    EXPECT_EQ(sound->engineSelector, SoundEngineDirectMusic);

    // Neither starts: silence, and the game goes on. Saying so once a run is enough.
    RecordingEngine::Failing() = {SoundEngineFmod, SoundEngineDirectMusic};
    sound->SetEngine(SoundEngineFmod);
    // With both engines failing, only the shutdown of the old engine is recorded and no start
    // succeeds.
    EXPECT_EQ(RecordingSound::Take(), "shutdown 0");
    EXPECT_EQ(sound->engine, nullptr);
    EXPECT_EQ(sound->engineSelector, SoundEngineNone);
    sound->PlayMusic(MusicFrontEnd);
    EXPECT_EQ(RecordingSound::Take(), "");
    const size_t boxes = plat::testing::MessageBoxes().size();
    // With no engine left, a later switch stays silent and shows no new message box.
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
        // Shutting down first makes the next Instance() call go through start-up again, this time
        // with the failing list and the engine source set below.
        CSoundSystem::Instance()->Shutdown();
        const size_t boxes = plat::testing::MessageBoxes().size();
        RecordingEngine::Failing() = c.failing;
        // The source must be set before Instance() is called, or start-up would not go through the
        // recording engines.
        CSoundSystem::SetEngineSource(&RecordingEngine::Start);
        CSoundSystem* sound = CSoundSystem::Instance();
        EXPECT_EQ(sound->engineSelector, c.selector);
        EXPECT_EQ(sound->engine != nullptr, c.selector != SoundEngineNone);
        EXPECT_EQ(BoxesSince(boxes), c.messages);
        // The source, the failing list and the log are reset so that later tests start with no
        // engine, as the final check confirms.
        CSoundSystem::SetEngineSource(nullptr);
        sound->Shutdown();
        RecordingEngine::Failing().clear();
        RecordingEngine::Log().clear();
    }
    EXPECT_EQ(CSoundSystem::Instance()->engine, nullptr);
}

// SetVolume: the clamp of the volume, what each mute value does to music and effects, and the
// same profile values without an engine.
TEST(SectorMusicEngineTest, VolumesAndMutesReachTheProfileAndTheEngine)
{
    // Mute 255 leaves the mute flag alone. For example, volume 150 clamps to 100, -7 to 0, and -1
    // keeps the earlier 5. Mute 7 leaves music muted but unmutes effects.
    struct Case {
        const char* name;
        bool music;
        int32_t volume;
        uint8_t mute;
        uint8_t mutedBefore;
        int volumeAfter; // 5 before each case
        uint8_t mutedAfter;
        const char* requests;
    } const cases[] = {
        {"music louder than 100", true, 150, 255, 0, 100, 0, "music -2"},
        {"music below -1", true, -7, 255, 0, 0, 0, "music -2"},
        {"music unchanged", true, -1, 255, 0, 5, 0, ""},
        {"music muted", true, -1, 1, 0, 5, 1, "music 11"},
        {"a volume while muted", true, 8, 255, 1, 8, 1, ""},
        {"music unmuted", true, -1, 0, 1, 5, 0, "music -1, music -2"},
        {"music mute 7 leaves it", true, -1, 7, 1, 5, 1, ""},
        {"effects louder than 100", false, 300, 255, 0, 100, 0, ""},
        {"effects below -1", false, -5, 255, 1, 0, 1, ""},
        {"effects muted", false, 3, 1, 0, 3, 1, "ambient -1"},
        {"effects unmuted", false, -1, 0, 1, 5, 0, ""},
        {"effects mute 7 unmutes", false, -1, 7, 1, 5, 0, ""},
    };
    CProfile* profile = CProfile::Instance();
    // The second pass must leave the same profile values as the first while recording no requests.
    for (bool withEngine : {true, false}) {
        RecordingSound recording;
        CSoundSystem* sound = CSoundSystem::Instance();
        if (!withEngine) {
            // The engine is dropped by hand, and Take discards the shutdown it records, so only
            // SetVolume's requests are compared.
            sound->engine->Shutdown();
            sound->engine = nullptr;
            sound->engineSelector = SoundEngineNone;
            RecordingSound::Take();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withEngine ? "" : ", no engine"));
            // Both settings are reset before each case so that volumeAfter can be checked against
            // the starting 5.
            profile->musicVolume = profile->effectsVolume = 5;
            profile->musicMuted = profile->effectsMuted = 0;
            (c.music ? profile->musicMuted : profile->effectsMuted) = c.mutedBefore;
            sound->SetVolume(c.music, c.volume, c.mute);
            EXPECT_EQ(c.music ? profile->musicVolume : profile->effectsVolume, c.volumeAfter);
            EXPECT_EQ(c.music ? profile->musicMuted : profile->effectsMuted, c.mutedAfter);
            EXPECT_EQ(c.music ? profile->effectsVolume : profile->musicVolume, 5)
                << "the other setting is left alone";
            EXPECT_EQ(RecordingSound::Take(), withEngine ? c.requests : "");
        }
    }
    // The profile is shared, so its volumes and mutes are restored for the tests that follow.
    profile->musicVolume = profile->effectsVolume = 5;
    profile->musicMuted = profile->effectsMuted = 0;
}

} // namespace
