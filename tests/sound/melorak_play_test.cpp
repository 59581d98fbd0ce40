// A playlist and a listing made by the music-list tool play in the game's FMOD engine: the
// tool's Linux paths, its line ends and its empty-slot line.
#include "game/app/control_loop.h"
#include "game/sound/sound_system.h"
#include "game/world/world.h"
#include "tests/sound/melorak_files.h"
#include "tests/sound/sound_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using MelorakPlayTest = test::SoundTest;

TEST_F(MelorakPlayTest, ThePlayersOwnMusicPlaysWhereTheListingNamesIt)
{
    for (const char* name : {"mine/first.ogg", "mine/second.mp3", "bossy.wav"})
        WriteTone(name);
    WriteFile("Sound/default.kzp", "");
    const std::string folder = std::filesystem::current_path().string();
    test::MakeWithMelorak({folder + "/Sound/mine/first.ogg", folder + "/Sound/mine/second.mp3"},
                          folder + "/mine.kzp", folder + "/Sound/soundprofile1.kzl");
    ASSERT_TRUE(std::filesystem::exists("mine.kzp"));

    WriteFile("GameData/World.txt", "9\n");
    WriteFrontEnd();
    CControlLoop* app = GetApp();
    ASSERT_NE(app, nullptr);
    app->world->selectedProfile = 1;
    CSoundSystem* sound = CSoundSystem::Instance();
    sound->SetEngine(SoundEngineFmod);
    sound->PlayMusic(0);
    EXPECT_EQ(Music(), "first.ogg");
    plat::testing::FinishSound(-1);
    Pump();
    EXPECT_EQ(Music(), "second.mp3");
    sound->PlayMusic(2); // the Readme Sector slot, left empty in the tool
    EXPECT_EQ(Music(), "bossy.wav") << "an empty slot plays the game's own track";
    DestroyApp();
}

} // namespace
