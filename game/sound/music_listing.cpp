// Playlist and music-listing rules shared by the game's sound code and the music-list tool.
#include "game/sound/music_listing.h"

bool ReadTextLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) {
        return false;
    }
    // Files written on Windows end their lines with CR LF.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

static bool EndsWith(const std::string& text, const char* suffix)
{
    const std::string s(suffix);
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

bool IsPlaylistTrack(const std::string& line, std::size_t lineLimit)
{
    if (line.empty() || line[0] == '#' || line.size() > lineLimit) {
        return false;
    }
    // Kept: the extension test is case-sensitive, so "Y.OGG" is no track.
    return EndsWith(line, ".mp3") || EndsWith(line, ".ogg");
}

std::vector<std::string> ReadPlaylistTracks(std::istream& in, std::size_t lineLimit)
{
    std::vector<std::string> tracks;
    std::string line;
    while (ReadTextLine(in, line)) {
        if (IsPlaylistTrack(line, lineLimit)) {
            tracks.push_back(line);
        }
    }
    return tracks;
}

std::string ListingLineOfSlot(const std::string& slotText)
{
    return slotText.empty() ? std::string(kEmptySlotLine) : slotText;
}

std::string SlotOfListingLine(const std::string& line)
{
    return line == kEmptySlotLine ? std::string() : line;
}
