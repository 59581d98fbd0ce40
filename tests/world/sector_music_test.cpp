// PlaySectorMusic: the music and ambient requests of each sector and room, in their order,
// and the first request skipped while FMOD is the engine.
#include "game/sound/sound_system.h"
#include "game/world/profile.h"
#include "game/world/sector_music.h"
#include "tests/world/sector_music_recorder.h"

#include <gtest/gtest.h>

namespace {

using test::RecordingSound;

class SectorMusicTest : public ::testing::Test {
protected:
    // SkipMusicRequest is shared between tests, so it is cleared before each one; the FMOD and
    // DirectMusic tests set it themselves.
    void SetUp() override { SkipMusicRequest = false; }
    // The cases set readMeBeaten on the profile singleton, so it is reset to 0 to keep later tests
    // from seeing a beaten ReadMe.
    void TearDown() override { CProfile::Instance()->readMeBeaten = 0; }
};

TEST_F(SectorMusicTest, EachSectorAndRoomRequestsItsMusicAndAmbientInOrder)
{
    // The default engine is DirectMusic, and the constructor empties the log, so only the requests
    // that PlaySectorMusic makes are taken.
    RecordingSound sound;
    // An empty request string means the call asks for nothing. The order matters: sector 1 room 5
    // with ReadMe beaten gives the ambient before the music.
    const struct {
        int32_t sector, room;
        bool readMeBeaten;
        const char* requests;
    } cases[] = {
        {7, 0, false, "music 0, ambient -1"},
        {7, 5, true, "music 0, ambient -1"},
        {1, 0, false, "music 2, ambient -1"},
        {1, 7, false, "music 2, ambient -1"},
        {1, 666, false, "music 2, ambient -1"},
        {1, 7, true, "music 3, ambient 7"},
        {1, 5, true, "ambient 7, music 11"},
        {1, 666, true, "ambient -1, music 11"},
        {1, 0, true, ""},
        {1, 4, true, ""},
        {2, 0, false, "music 5, ambient 3"},
        {2, 19, true, "music 5, ambient 3"},
        {3, 24, false, "music 6, ambient 4"},
        {4, 5, false, "music 2, ambient -1"},
        {4, 4, false, "music 7, ambient 6"},
        {4, 0, true, "music 7, ambient 6"},
        {8, 0, false, "music 11, ambient -1"},
        {0, 0, false, ""},
        {5, 0, false, ""},
        {6, 3, false, ""},
        {-1, 2, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sector " << c.sector << " room " << c.room
                                        << (c.readMeBeaten ? ", ReadMe beaten" : ""));
        CProfile::Instance()->readMeBeaten = c.readMeBeaten ? 1 : 0;
        PlaySectorMusic(c.sector, c.room);
        // Take also clears the log, so each case is compared only with its own requests.
        EXPECT_EQ(RecordingSound::Take(), c.requests);
    }
}

TEST_F(SectorMusicTest, WithFmodTheFirstRequestOfTheRunIsSkipped)
{
    RecordingSound sound(SoundEngineFmod);
    // With FMOD, the set flag swallows the whole first call and is cleared by it. The second call
    // then gives sector 7's usual pair.
    SkipMusicRequest = true;
    PlaySectorMusic(7, 0);
    EXPECT_EQ(RecordingSound::Take(), "");
    EXPECT_FALSE(SkipMusicRequest) << "one request only";
    PlaySectorMusic(7, 0);
    EXPECT_EQ(RecordingSound::Take(), "music 0, ambient -1");
}

TEST_F(SectorMusicTest, WithDirectMusicNothingIsSkippedButTheSkipIsUsedUp)
{
    RecordingSound sound(SoundEngineDirectMusic);
    // Under DirectMusic both requests still go out, yet the flag is spent all the same.
    SkipMusicRequest = true;
    PlaySectorMusic(2, 0);
    EXPECT_EQ(RecordingSound::Take(), "music 5, ambient 3");
    EXPECT_FALSE(SkipMusicRequest) << "a later switch to FMOD skips nothing";
}

} // namespace
