// The game's readers of the sound lists, playlists and music listings, on files the tests
// write: line ends, long lines, the end of the file, unsafe names and the default listing.
#include "game/sound/sound_lists.h"
#include "tests/app/game_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using SoundListsTest = test::GameFolderTest;

// Binary mode keeps CRLF, so written line ends can be compared exactly.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(SoundListsTest, SoundListNamesKeepTheirNumbers)
{
    // 260 characters is too long for a name, so that position reads as an empty name and the later
    // names keep their numbers.
    const std::string longName(260, 'n');
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"line ends", "a.wav\r\nb.wav\r\n", {"a.wav", "b.wav"}},
        {"a last name at the end of the file counts", "a.wav b.wav", {"a.wav", "b.wav"}},
        {"tabs and blank lines", "\r\n\ta.wav\t\r\n\r\n  b.wav", {"a.wav", "b.wav"}},
        {"too long a name", "a.wav " + longName + " b.wav\n", {"a.wav", "", "b.wav"}},
        {"names that leave the folder", "..\\x.wav /etc/x.wav C:\\x.wav d\\..\\x.wav ok\\x.wav\n",
         {"", "", "", "", "ok\\x.wav"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("Sound/SFXload.kzp", c.text);
        // Starting from "old" shows the reader replaces the vector instead of appending to it.
        std::vector<std::string> names{"old"};
        // The file was written as SFXload.kzp but is read as SFXLoad.kzp.
        ASSERT_TRUE(ReadSoundList("Sound\\SFXLoad.kzp", names)) << "found in either case";
        EXPECT_EQ(names, c.names);
    }
    std::vector<std::string> names{"old"};
    // A missing list returns false and still empties the names.
    EXPECT_FALSE(ReadSoundList("Sound\\AMBload.kzp.missing", names));
    EXPECT_TRUE(names.empty());
}

TEST_F(SoundListsTest, PlaylistTracksComeWithTheirFolder)
{
    // The comment lines, y.OGG, "ab" and the 1024-character line give no track. Relative entries
    // get the playlist's folder with a backslash, and absolute ones stay as written.
    const std::string longLine = std::string(1020, 'x') + ".ogg"; // 1024 characters
    WriteFile("Lists/p.m3u", "#EXTM3U\r\n#EXTINF:200,Band - Song\r\nMusic\\x.mp3\r\ny.OGG\r\n"
                             "z.ogg\r\nab\r\n" + longLine + "\r\n/abs/w.ogg\r\nC:\\Music\\v.mp3\r\n"
                             "sub/u.mp3");
    EXPECT_EQ(ReadGamePlaylist("Lists\\p.m3u"),
              (std::vector<std::string>{"Lists\\Music\\x.mp3", "Lists\\z.ogg", "/abs/w.ogg",
                                        "C:\\Music\\v.mp3", "Lists\\sub/u.mp3"}));
    // The tool writes Linux paths: '/' separates and a leading '/' is absolute.
    EXPECT_EQ(ReadGamePlaylist("Lists/p.m3u").front(), "Lists/Music\\x.mp3");
    EXPECT_TRUE(ReadGamePlaylist("Lists\\none.kzp").empty());
    EXPECT_TRUE(ReadGamePlaylist("Lists").empty()) << "a folder is no playlist";
}

TEST_F(SoundListsTest, TheDefaultPlaylistIsOneTrackOfTheGame)
{
    // Even the default name gives nothing while no such file exists.
    EXPECT_TRUE(ReadGamePlaylist("Sound\\default.kzp").empty()) << "while it cannot be opened";
    // Written as Default.KZP. Both spellings of default.kzp find it, yet they yield the game's
    // track instead of its contents, while the exact name yields x.ogg.
    WriteFile("Sound/Default.KZP", "x.ogg\n");
    for (const char* path : {"Sound\\default.kzp", "default.kzp"})
        EXPECT_EQ(ReadGamePlaylist(path), std::vector<std::string>{"Sound\\bossy.wav"}) << path;
    EXPECT_EQ(ReadGamePlaylist("Sound\\Default.KZP"), std::vector<std::string>{"Sound\\x.ogg"})
        << "only the exact name stands for the game's track";
}

TEST_F(SoundListsTest, ListingLinesFillTheSlotsInOrder)
{
    const std::string longLine(1024, 'p');
    const struct {
        const char* what;
        std::string text;
        std::array<std::string, kGameListingSlots> slots;
    } cases[] = {
        {"seven lines from the tool", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ndefault.kzp\r\n",
         {"a", "b", "c", "d", "e", "f", "default.kzp", ""}},
        {"nine lines", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"no final line end", "a\nb", {"a", "b"}},
        {"a long line ends the reading", "a\n" + longLine + "\nc\n", {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("Sound/soundprofile1.kzl", c.text);
        std::array<std::string, kGameListingSlots> slots;
        ASSERT_TRUE(ReadGameMusicListing("Sound\\soundprofile1.kzl", slots));
        EXPECT_EQ(slots, c.slots);
    }
    std::array<std::string, kGameListingSlots> slots;
    // A missing listing reports false.
    EXPECT_FALSE(ReadGameMusicListing("Sound\\soundprofile2.kzl", slots));
}

TEST_F(SoundListsTest, TheDefaultListingIsWrittenOnlyWhereThereIsNone)
{
    // With no file present, eight lines naming the default playlist are written.
    WriteDefaultMusicListing("Sound\\soundprofile2.kzl");
    std::string expected;
    for (int i = 0; i < 8; ++i)
        expected += "Sound\\default.kzp\r\n";
    EXPECT_EQ(Read("Sound/soundprofile2.kzl"), expected);

    // One that exists but cannot be read is the player's: it stays.
    WriteFile("Sound/soundprofile3.kzl", "mine\n");
    // The file is made unreadable, then readable again after the call, so it can be checked and
    // removed. Its contents must be unchanged.
    std::filesystem::permissions("Sound/soundprofile3.kzl", std::filesystem::perms::none);
    WriteDefaultMusicListing("Sound\\soundprofile3.kzl");
    std::filesystem::permissions("Sound/soundprofile3.kzl", std::filesystem::perms::owner_all);
    EXPECT_EQ(Read("Sound/soundprofile3.kzl"), "mine\n");
}

} // namespace
