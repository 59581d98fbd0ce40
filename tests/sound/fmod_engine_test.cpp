// The FMOD engine over the platform's mixer: samples at the master volume, the ambient loop on
// channel 1, playlists advanced by end notices, stop and resume, and the listing of the
// selected profile.
#include "game/app/control_loop.h"
#include "game/sound/fmod_engine.h"
#include "game/world/profile.h"
#include "game/world/world.h"
#include "tests/sound/sound_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Maps FMOD's 0 to 255 onto the mixer's 0 to 128 with integer division: 127 gives 63, 178 gives
// 89, 25 gives 12 and 95 gives 47.
int Mixer(int fmodVolume) { return fmodVolume * 128 / 255; }

class FmodTest : public test::SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        for (const char* name : {"fx0.wav", "fx2.wav", "a3.wav", "a4.wav", "p0.ogg", "p1.mp3",
                                 "p2.ogg", "bossy.wav", "q0.ogg"})
            WriteTone(name);
        WriteList("SFXload.kzp", {"fx0.wav", "missing.wav", "fx2.wav"});
        WriteList("AMBload.kzp", {"a0.wav", "a1.wav", "a2.wav", "a3.wav", "a4.wav"});
        WriteFile("Sound/bad.mp3", "not a sound");
        // A playlist naming a missing track, a corrupt one and a folder among real tracks.
        WriteFile("Sound/Lists/three.kzp", "#three\r\n..\\p0.ogg\r\nnone.ogg\r\n../bad.mp3\r\n"
                                           "../../tmp.ogg\r\n../p1.mp3\r\n../p2.ogg\r\n");
        // The playlist line ../../tmp.ogg resolves from Sound/Lists to this folder, so one entry
        // names a directory.
        std::filesystem::create_directories("tmp.ogg");
    }

    CFmodEngine& Engine() { return *CFmodEngine::Instance(); }
};

TEST_F(FmodTest, SamplesTakeFreeChannelsAtTheMasterVolume)
{
    CFmodEngine& engine = Engine();
    EXPECT_EQ(FmodVolume(5), 127);
    engine.PlaySfx(2);
    engine.PlaySfx(0);
    // The missing sample plays nothing and takes no channel.
    engine.PlaySfx(1); // its file is missing
    EXPECT_EQ(Effects(), (std::vector<std::string>{"fx2.wav", "fx0.wav"}));
    EXPECT_EQ(Voice(2).volume, Mixer(127));
    CProfile::Instance()->effectsVolume = 1;
    engine.PlaySfx(0);
    // fx2 was already playing on channel 2 and drops to the new level.
    EXPECT_EQ(Voice(2).volume, Mixer(25)) << "the master volume reaches every sample";
    CProfile::Instance()->effectsMuted = 1;
    // Muted, the request adds nothing: the count stays at 3.
    engine.PlaySfx(2);
    EXPECT_EQ(Effects().size(), 3u);
    engine.Shutdown();
}

TEST_F(FmodTest, TheAmbientLoopsOnChannelOneUntilStopped)
{
    CFmodEngine& engine = Engine();
    engine.PlayAmbient(3);
    EXPECT_EQ(Ambient(), "a3.wav");
    EXPECT_TRUE(Voice(1).loop);
    // The ambient plays 32 below the effects level, 127 - 32 = 95.
    EXPECT_EQ(Voice(1).volume, Mixer(127 - 32));
    engine.PlayAmbient(3); // asked for every frame by the lava
    EXPECT_EQ(Ambient(), "a3.wav");
    engine.PlayAmbient(0); // missing file
    engine.PlayAmbient(4);
    // Entry 0's file is missing, so entry 4 is what replaces the loop.
    EXPECT_EQ(Ambient(), "a4.wav") << "the new loop takes the channel over";
    engine.PlayAmbient(-1);
    EXPECT_EQ(Ambient(), "");
    CProfile::Instance()->effectsVolume = 1;
    engine.PlayAmbient(3);
    // At effects volume 1 (25) the ambient channel's level is 0.
    EXPECT_EQ(Voice(1).volume, 0);
    engine.Shutdown();
}

TEST_F(FmodTest, APlaylistPlaysItsTracksInTurnAndStartsAgainAfterAStop)
{
    CFmodEngine& engine = Engine();
    engine.LoadPlaylist("Sound\\Lists\\three.kzp", 0);
    // The "#three" line is not counted. The missing, corrupt and folder entries are.
    EXPECT_EQ(engine.playlists[0].size(), 6u) << "every track line keeps its place";
    engine.PlayMusic(0);
    EXPECT_EQ(Music(), "p0.ogg");
    EXPECT_EQ(Voice(-1).volume, Mixer(127));
    // The track does not loop, so its end is what moves the playlist on.
    EXPECT_FALSE(Voice(-1).loop);
    // FinishSound ends the music stream and Pump delivers the end notice. From p0 the missing,
    // corrupt and folder entries are skipped to p1, and after p2 the list wraps to p0.
    for (const char* next : {"p1.mp3", "p2.ogg", "p0.ogg", "p1.mp3"}) {
        plat::testing::FinishSound(-1);
        Pump();
        EXPECT_EQ(Music(), next) << "entries that cannot be played are passed over";
    }
    engine.PlayMusic(0);
    EXPECT_EQ(Music(), "p1.mp3") << "the track that plays goes on";
    CProfile::Instance()->musicVolume = 7;
    // Unlike a DirectMusic segment, the playing track takes the new level at once: 7 gives 178.
    engine.PlayMusic(-2);
    EXPECT_EQ(Music(), "p1.mp3");
    EXPECT_EQ(Voice(-1).volume, Mixer(178));

    // 11 stops the music. Pumping afterwards must not advance the list, because a stop sends no
    // end notice.
    engine.PlayMusic(11);
    EXPECT_EQ(Music(), "");
    Pump();
    EXPECT_EQ(Music(), "") << "a stop is no end";
    engine.PlayMusic(-1);
    EXPECT_EQ(Music(), "p0.ogg") << "resume starts from the first entry";
    engine.PlayMusic(11);
    engine.PlayMusic(0);
    EXPECT_EQ(Music(), "p0.ogg") << "a stopped track starts again for its own number";

    engine.PlayMusic(6); // slot 3 has no playlist
    EXPECT_EQ(Music(), "p0.ogg") << "the old slot's track plays on";
    engine.PlayMusic(11);
    EXPECT_EQ(Music(), "");
    // Requests made directly to the engine while muted are not kept for later.
    CProfile::Instance()->musicMuted = 1;
    engine.PlayMusic(0);
    EXPECT_EQ(Music(), "") << "requests while muted are dropped";
    engine.Shutdown();
}

TEST_F(FmodTest, SlotsOfTracksAndTracksOfSlots)
{
    // slots[i] is the slot of track i. Tracks 3 and 4 share slot 5, and tracks 1 and 8 to 11 share
    // slot 6.
    const int32_t slots[] = {0, 6, 1, 5, 5, 2, 3, 4, 6, 6, 6, 6};
    for (int32_t track = 0; track < 12; ++track)
        EXPECT_EQ(CFmodEngine::SelectSlotForTrack(track), slots[track]) << track;
    CFmodEngine& engine = Engine();
    // tracks[slot + 1] is the track of each slot from -1 to 7. Shared slots give one of their
    // tracks: 5 gives 4 and 6 gives 1. Slot 7 gives 3 although no track selects it.
    const int32_t tracks[] = {-1, 0, 2, 5, 6, 7, 4, 1, 3};
    for (int32_t slot = -1; slot < 8; ++slot) {
        engine.currentSlot = slot;
        EXPECT_EQ(engine.TrackOfCurrentSlot(), tracks[slot + 1]) << slot;
    }
    engine.Shutdown();
}

// With the application built, the selected profile picks the listing.
TEST_F(FmodTest, TheSelectedProfilesListingIsReadAtItsFirstTrack)
{
    WriteFile("GameData/World.txt", "9\n");
    WriteFrontEnd();
    CControlLoop* app = GetApp();
    ASSERT_NE(app, nullptr);
    CSoundSystem* sound = CSoundSystem::Instance();
    sound->SetEngine(SoundEngineFmod);
    ASSERT_TRUE(sound->IsFmod());
    // With no profile selected, track 0 plays nothing and no listing file is written.
    sound->PlayMusic(0);
    EXPECT_EQ(Music(), "") << "no profile, no listing";
    EXPECT_FALSE(std::filesystem::exists("Sound/soundprofile0.kzl"));

    // An empty default.kzp is written first. Profile 2 has no listing, so eight default lines are
    // written for it, and track 0 plays the game's bossy.wav.
    WriteFile("Sound/default.kzp", "");
    app->world->selectedProfile = 2;
    sound->PlayMusic(0);
    EXPECT_EQ(Music(), "bossy.wav");
    std::string lines;
    for (int i = 0; i < 8; ++i)
        lines += "Sound\\default.kzp\r\n";
    std::ifstream written("Sound/soundprofile2.kzl", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), lines);

    // Another profile asking for the same track hears its own listing.
    WriteFile("Sound/q.kzp", "q0.ogg\r\n"); // beside its playlist
    // Only slot 0 is filled. Track 2 maps to slot 1, which is empty, so q0 plays on.
    WriteFile("Sound/soundprofile1.kzl", "Sound\\q.kzp\r\n");
    app->world->selectedProfile = 1;
    sound->PlayMusic(0);
    EXPECT_EQ(Music(), "q0.ogg");
    sound->PlayMusic(2);
    EXPECT_EQ(Music(), "q0.ogg") << "slot 1 of this listing is empty";
    DestroyApp();
}

} // namespace
