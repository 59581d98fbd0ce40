// Playlist and music-listing rules shared by the game and the music-list tool.
#include <gtest/gtest.h>

#include <sstream>

#include "game/sound/music_listing.h"

namespace {

// Pads with 'a' so that the whole string is exactly length chars and ends with ending. length must
// be at least ending.size().
std::string Named(std::size_t length, const std::string& ending)
{
    return std::string(length - ending.size(), 'a') + ending;
}

TEST(PlaylistRules, WhichLinesAreTracks)
{
    struct Case {
        std::string line;
        bool toolTrack;
        bool gameTrack;
    };
    // Only an exact lowercase .mp3 or .ogg at the very end makes a track; ".mp3" on its own
    // counts. A 1022-char line passes both limits, a 1023-char line passes only the game's, and a
    // 1024-char line passes neither.
    const Case cases[] = {
        {"Music\\x.mp3", true, true},
        {"z.ogg", true, true},
        {".mp3", true, true},
        {"", false, false},
        {"ab", false, false},
        {"#EXTINF:12,Artist - x.mp3", false, false},
        {"y.OGG", false, false},
        {"a.Mp3", false, false},
        {"a.mp3 ", false, false},
        {"a.wav", false, false},
        {Named(1022, ".mp3"), true, true},
        {Named(1023, ".ogg"), false, true},
        {Named(1024, ".mp3"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40) + " (" + std::to_string(c.line.size()) + " chars)");
        EXPECT_EQ(IsPlaylistTrack(c.line, kToolPlaylistLineLimit), c.toolTrack);
        EXPECT_EQ(IsPlaylistTrack(c.line, kGamePlaylistLineLimit), c.gameTrack);
    }
}

TEST(PlaylistRules, ReadsTrackLinesUnchangedFromAnyLineEnd)
{
    // CRLF and LF line ends are mixed, and the last line has no line end at all.
    std::istringstream winamp(
        "#EXTM3U\r\n#EXTINF:200,Band - Song\r\nMusic\\x.mp3\r\ny.OGG\r\nz.ogg\r\nab\r\n"
        "C:\\Lists\\w.ogg\nlast.mp3");
    // Tracks come back in file order with their backslashes kept, and y.OGG is dropped for its
    // uppercase extension.
    const std::vector<std::string> expected = {"Music\\x.mp3", "z.ogg", "C:\\Lists\\w.ogg",
                                               "last.mp3"};
    EXPECT_EQ(ReadPlaylistTracks(winamp, kToolPlaylistLineLimit), expected);
}

TEST(PlaylistRules, LongLineIsSkippedWholeAndReadingGoesOn)
{
    // The 1023-char line is over the tool's limit.
    std::istringstream in(Named(1023, ".mp3") + "\r\nnext.ogg\r\n");
    const std::vector<std::string> tool = {"next.ogg"};
    // The long line is dropped whole rather than split, so no part of it turns into a track, and
    // the next line is still read.
    EXPECT_EQ(ReadPlaylistTracks(in, kToolPlaylistLineLimit), tool);
}

TEST(ListingRules, EmptySlotIsWrittenAsDefaultAndReadBackEmpty)
{
    EXPECT_EQ(ListingLineOfSlot(""), "default.kzp");
    EXPECT_EQ(SlotOfListingLine("default.kzp"), "");
    // Only the exact marker means an empty slot.
    for (const std::string text : {"Sound\\default.kzp", "DEFAULT.KZP", "default.kzp ", "/a/b.kzp"}) {
        EXPECT_EQ(ListingLineOfSlot(text), text);
        EXPECT_EQ(SlotOfListingLine(text), text);
    }
}

} // namespace
