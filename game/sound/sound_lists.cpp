// The game's readers of the sound lists, playlists and music listings.
#include "game/sound/sound_lists.h"

#include "game/sound/music_listing.h"
#include "platform/crt/crt.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

// The one track that the default playlist yields.
constexpr const char kDefaultTrack[] = "Sound\\bossy.wav";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAbsolute(const std::string& path)
{
    // Both "\x" and "C:x" count as absolute.
    return (!path.empty() && IsSeparator(path[0])) || (path.size() >= 2 && path[1] == ':');
}

// A sound-list name names a file inside the Sound folder, or nothing.
bool IsSafeSoundName(const std::string& name)
{
    if (name.size() > kSoundNameLimit || IsAbsolute(name))
        return false;
    size_t start = 0;
    // The name is split at each separator, and any part that is exactly ".." rejects it. For
    // example, "a/../b" is rejected, while "..x" is accepted.
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& text)
{
    // The file is read in binary mode, so CR bytes reach the caller unchanged. The text is
    // appended to what the caller passed in, not replaced.
    FILE* file = GameFileOpen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return true;
}

} // namespace

bool ReadSoundList(const char* path, std::vector<std::string>& names)
{
    names.clear();
    std::string text;
    if (!ReadWholeFile(path, text))
        return false;
    std::string name;
    // A name ended by the end of the file counts like any other.
    for (size_t i = 0; i <= text.size(); ++i) {
        // The cast to unsigned char keeps bytes above 127 from reaching isspace as negative
        // values.
        const bool end = i == text.size() || std::isspace(static_cast<unsigned char>(text[i]));
        if (!end) {
            name += text[i];
            continue;
        }
        // A run of several white-space characters gives no extra entries.
        if (name.empty())
            continue;
        names.push_back(IsSafeSoundName(name) ? name : std::string());
        name.clear();
    }
    return true;
}

std::vector<std::string> ReadGamePlaylist(const std::string& path)
{
    if (path == kDefaultPlaylist || path == kEmptySlotLine) {
        // The default playlist only has to exist; its contents are never read.
        FILE* file = GameFileOpen(kDefaultPlaylist, "r");
        if (!file)
            return {};
        std::fclose(file);
        return {kDefaultTrack};
    }
    std::string text;
    if (!ReadWholeFile(path, text))
        return {};
    std::string folder;
    // The folder keeps its trailing separator. For example, track "a.mp3" in "Music\rock.m3u"
    // becomes "Music\a.mp3".
    const size_t last = path.find_last_of("\\/");
    if (last != std::string::npos)
        folder = path.substr(0, last + 1);
    std::istringstream in(text);
    std::vector<std::string> tracks = ReadPlaylistTracks(in, kGamePlaylistLineLimit);
    for (std::string& track : tracks)
        if (!IsAbsolute(track))
            track = folder + track;
    return tracks;
}

bool ReadGameMusicListing(const std::string& path, std::array<std::string, kGameListingSlots>& slots)
{
    // Slots are cleared first, so slots past the last line stay empty. A seven-line listing
    // written by the tool leaves slot 7 empty.
    slots = {};
    std::string text;
    if (!ReadWholeFile(path, text))
        return false;
    std::istringstream in(text);
    std::string line;
    for (int slot = 0; slot < kGameListingSlots && ReadTextLine(in, line); ++slot) {
        // A cut-off path could name another file: the slot stays empty.
        if (line.size() > kGamePlaylistLineLimit)
            break;
        slots[static_cast<size_t>(slot)] = line;
    }
    return true;
}

void WriteDefaultMusicListing(const std::string& path)
{
    std::error_code error;
    // If it cannot be determined whether the file exists, nothing is written.
    if (std::filesystem::exists(GameFilePath(path.c_str()), error) || error)
        return;
    // The file is written in binary mode, so each line ends in exactly CR LF.
    FILE* file = GameFileOpen(path.c_str(), "wb");
    if (!file)
        return;
    for (int i = 0; i < kGameListingSlots; ++i)
        std::fprintf(file, "%s\r\n", kDefaultPlaylist);
    std::fclose(file);
}
