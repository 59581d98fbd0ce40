// The DirectMusic engine over the platform's mixer: what plays where and how loud, the
// script's tracks and the music list, stop and resume, mutes, and the fall-back to FMOD.
#include "game/sound/dmusic_engine.h"
#include "game/world/profile.h"
#include "tests/sound/sound_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The mixer volume of a level in hundredths of a decibel.
int Volume(int32_t level) { return static_cast<int>(std::lround(std::pow(10.0, level / 2000.0) * 128)); }

class DirectMusicTest : public test::SoundTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the game folder and the profile defaults exist before the
        // files are written.
        SoundTest::SetUp();
        WriteFolder();
    }

    // Entries 1 and 3 of the effect list are missing and corrupt, and ambient entries 0 and 1 are
    // missing. The script sets a level and tracks 0 and 1. The fall-back test calls this again to
    // undo the previous case's changes.
    void WriteFolder()
    {
        for (const char* name : {"fx0.wav", "fx2.wav", "a2.wav", "a3.wav", "m5.ogg", "m6.mp3",
                                 "m7.wav", "t0.ogg", "t1.mp3"})
            WriteTone(name);
        WriteFile("Sound/bad.ogg", "OggS but nothing more");
        WriteList("SFXload.kzp", {"fx0.wav", "missing.wav", "fx2.wav", "bad.ogg"});
        WriteList("AMBload.kzp", {"a0.wav", "a1.wav", "a2.wav", "a3.wav"});
        WriteList("BGMload.kzp", {"m5.ogg", "m6.mp3", "m7.wav"});
        WriteFile("Sound/Vantro.spt", "# tracks\r\nvolume -750\r\ntrack 0 t0.ogg\r\ntrack 1 t1.mp3\r\n");
    }

    // Each test shuts the shared instance down at its end.
    CDirectMusicEngine& Engine() { return *CDirectMusicEngine::Instance(); }
};

TEST_F(DirectMusicTest, EffectsOverlapOnTheEffectsPathAtTheEffectsVolume)
{
    CDirectMusicEngine& engine = Engine();
    // The list has four names and every one gets an entry, including those that fail to load, so
    // the numbers stay in place.
    EXPECT_EQ(engine.effects.size(), 4u);
    // Playing the same effect twice uses two channels instead of restarting one.
    engine.PlaySfx(2);
    engine.PlaySfx(2);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"fx2.wav", "fx2.wav"}));
    // Channel 2 is the first effects channel. The profile's effects volume of 5 comes from the
    // fixture.
    EXPECT_EQ(Voice(2).volume, Volume(DirectMusicVolume(5)));
    EXPECT_FALSE(Voice(2).loop);
    for (int32_t sfx : {1, 3, 4, -1}) // missing, corrupt, past the list, no effect
        engine.PlaySfx(sfx);
    EXPECT_EQ(Effects().size(), 2u) << "entries that could not be loaded play nothing";

    // Setting the volume to 0 lowers channels 2 to 4, including the two already playing.
    CProfile::Instance()->effectsVolume = 0;
    engine.PlaySfx(0);
    EXPECT_EQ(Volume(DirectMusicVolume(0)), 0);
    for (int channel = 2; channel < 5; ++channel)
        EXPECT_EQ(Voice(channel).volume, 0) << "the path's level reaches all that plays on it";
    // Muted, PlaySfx(0) adds nothing: the count stays at the 3 from before.
    CProfile::Instance()->effectsMuted = 1;
    engine.PlaySfx(0);
    EXPECT_EQ(Effects().size(), 3u);
    engine.Shutdown();
    EXPECT_TRUE(Effects().empty());
}

TEST_F(DirectMusicTest, OneAmbientLoopAtATime)
{
    CDirectMusicEngine& engine = Engine();
    engine.PlayAmbient(3);
    engine.PlayAmbient(3);
    EXPECT_EQ(Effects(), std::vector<std::string>{"a3.wav"});
    // The ambient loop plays on channel 2, among the effects.
    EXPECT_TRUE(Voice(2).loop);
    engine.PlayAmbient(2);
    EXPECT_EQ(Effects(), std::vector<std::string>{"a2.wav"}) << "the new loop replaces the old";
    // The missing file leaves the current ambient at 2.
    engine.PlayAmbient(0); // its file is missing
    EXPECT_EQ(engine.currentAmbient, 2);
    // -1 stops the loop. Asking again while nothing plays keeps -1.
    engine.PlayAmbient(-1);
    EXPECT_TRUE(Effects().empty());
    engine.PlayAmbient(-1);
    EXPECT_EQ(engine.currentAmbient, -1);
    engine.Shutdown();
}

TEST_F(DirectMusicTest, TracksFromTheScriptAndTheMusicList)
{
    CDirectMusicEngine& engine = Engine();
    // Each row is a request, the file expected to play, the current track and the remembered
    // track. A new track remembers the one before it. Repeating the current track changes nothing,
    // 11 stops and remembers what played, -1 resumes the remembered track, an unknown track 2
    // plays nothing but becomes current, and 12 is ignored.
    const struct {
        int32_t request;
        const char* plays;
        int32_t current, remembered;
    } steps[] = {
        {5, "m5.ogg", 5, -1},  {5, "m5.ogg", 5, -1},   {11, "", -1, 5},   {-1, "m5.ogg", 5, 5},
        {0, "t0.ogg", 0, 5},   {6, "m6.mp3", 6, 0},    {1, "t1.mp3", 1, 6}, {2, "", 2, 1},
        {7, "m7.wav", 7, 2},   {12, "m7.wav", 7, 2},   {11, "", -1, 7},   {-1, "m7.wav", 7, 7},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.request);
        engine.PlayMusic(s.request);
        EXPECT_EQ(Music(), s.plays);
        EXPECT_EQ(engine.currentTrack, s.current);
        EXPECT_EQ(engine.rememberedTrack, s.remembered);
        // Loops are checked only where something plays.
        if (*s.plays) {
            EXPECT_TRUE(Voice(-1).loop);
        }
    }
    engine.Shutdown();
}

TEST_F(DirectMusicTest, TheMusicVolumeReachesSegmentsAsTheyStartAndTheScriptAtOnce)
{
    CDirectMusicEngine& engine = Engine();
    // Script track 0 starts at the script's own "volume -750", not at the profile level.
    engine.PlayMusic(0);
    EXPECT_EQ(Voice(-1).volume, Volume(-750)) << "the script's own starting level";
    CProfile::Instance()->musicVolume = 7;
    // -2 applies the profile's music level to the playing script at once.
    engine.PlayMusic(-2);
    EXPECT_EQ(Voice(-1).volume, Volume(DirectMusicVolume(7)));
    engine.PlayMusic(5);
    EXPECT_EQ(Voice(-1).volume, Volume(DirectMusicVolume(7)));
    CProfile::Instance()->musicVolume = 3;
    // m5 is a list segment started at level 7. Changing the level to 3 and sending -2 leaves it at
    // 7.
    engine.PlayMusic(-2);
    EXPECT_EQ(Voice(-1).volume, Volume(DirectMusicVolume(7))) << "a playing segment keeps its level";
    engine.Shutdown();
}

TEST_F(DirectMusicTest, MutedMusicWaitsForTheLastRealTrack)
{
    // The fixture's profile sound engine of 0 must have led the sound system to DirectMusic.
    CSoundSystem* sound = CSoundSystem::Instance();
    ASSERT_EQ(sound->engineSelector, SoundEngineDirectMusic);
    sound->PlayMusic(5);
    sound->SetVolume(true, -1, 1);
    EXPECT_EQ(Music(), "") << "muting stops the music";
    // While muted, 7 is recorded as the wanted track, and -2 and -1 do not replace it. Unmuting
    // then plays m7 at the profile level of 5.
    sound->PlayMusic(7);
    sound->PlayMusic(-2); // an engine switch or a volume change meanwhile
    sound->PlayMusic(-1);
    EXPECT_EQ(Music(), "");
    sound->SetVolume(true, -1, 0);
    EXPECT_EQ(Music(), "m7.wav");
    EXPECT_EQ(Voice(-1).volume, Volume(DirectMusicVolume(5)));

    sound->SetVolume(true, -1, 1);
    // 11 is the last request while muted, so unmuting starts nothing.
    sound->PlayMusic(11); // the arena while muted
    sound->SetVolume(true, -1, 0);
    EXPECT_EQ(Music(), "") << "the stop was the last request";
}

TEST_F(DirectMusicTest, AnEngineThatCannotStartGivesWayToFmod)
{
    enum Spoil { NoObjects, NoScript, BadScript, NoMusicList, NoObjectsNorEffects };
    const struct {
        const char* what;
        Spoil spoil;
        int32_t selector;
    } cases[] = {
        {"objects cannot be created", NoObjects, SoundEngineFmod},
        {"no script", NoScript, SoundEngineFmod},
        {"a script line not understood", BadScript, SoundEngineFmod},
        {"no music list", NoMusicList, SoundEngineFmod},
        {"no effect list either", NoObjectsNorEffects, SoundEngineNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the files that the previous case removed or overwrote.
        WriteFolder();
        // Remembers the count so only the boxes this case adds are checked.
        const size_t boxes = plat::testing::MessageBoxes().size();
        if (c.spoil == NoObjects || c.spoil == NoObjectsNorEffects)
            plat::testing::FailDirectMusic(true);
        if (c.spoil == NoScript)
            Remove("Sound/Vantro.spt");
        if (c.spoil == BadScript)
            WriteFile("Sound/Vantro.spt", "play t0.ogg\n");
        if (c.spoil == NoMusicList)
            Remove("Sound/BGMload.kzp");
        if (c.spoil == NoObjectsNorEffects)
            Remove("Sound/SFXload.kzp");
        // Each case changes the folder before the instance is asked for, and shuts it down at the
        // end. The checks that follow show the start already happened by then.
        CSoundSystem* sound = CSoundSystem::Instance();
        EXPECT_EQ(sound->engineSelector, c.selector);
        // The DirectMusic failure box appears first even when FMOD then fails too and no engine is
        // left.
        ASSERT_GT(plat::testing::MessageBoxes().size(), boxes);
        EXPECT_EQ(plat::testing::MessageBoxes()[boxes],
                  "Init Failure!: DirectMusic Init Failed. Attempting to start FMOD.");
        // Under FMOD effect 2 plays. With no engine nothing plays.
        sound->PlaySfx(2);
        EXPECT_EQ(Effects(), c.selector == SoundEngineFmod ? std::vector<std::string>{"fx2.wav"}
                                                           : std::vector<std::string>{});
        // The failure flag is cleared before Shutdown so the next case and later tests start
        // DirectMusic normally.
        plat::testing::FailDirectMusic(false);
        sound->Shutdown();
    }
}

} // namespace
