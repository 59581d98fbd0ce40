// The game's readers of the sound lists, playlists and music listings, and the default
// listing it writes.
#pragma once

#include <array>
#include <string>
#include <vector>

// Playlist slots of a music listing as the game reads it: seven parts of the game and one
// more line that no track uses.
inline constexpr int kGameListingSlots = 8;

// Names longer than this leave an empty entry: the engines keep names in buffers this size.
inline constexpr size_t kSoundNameLimit = 259;

// The names of a sound list in file order, separated by white space (CR included). An entry
// is empty where the name must not be opened: too long, absolute, or stepping out of the
// Sound folder with a ".." part; the later names keep their numbers. False when the file
// cannot be opened.
bool ReadSoundList(const char* path, std::vector<std::string>& names);

// The tracks of the playlist at `path`, ready to open: relative tracks are prefixed with the
// playlist's folder. Both '\' and '/' separate folders, and a track starting with either or
// with a drive letter is absolute. "Sound\default.kzp" (and the tool's empty-slot line
// "default.kzp") gives the one track "Sound\bossy.wav" while that file can be opened. A
// playlist that cannot be opened gives nothing.
std::vector<std::string> ReadGamePlaylist(const std::string& path);

// The playlist paths of a music listing, line i in slot i - 1, until the end of the file. A
// line longer than the game's line limit leaves its slot empty and ends the reading. False
// when the file cannot be opened.
bool ReadGameMusicListing(const std::string& path, std::array<std::string, kGameListingSlots>& slots);

// The listing used when a profile has none: eight lines "Sound\default.kzp", each ended by
// CR LF. It is written only where no file of that name exists, so a listing that exists but
// cannot be read is never replaced.
void WriteDefaultMusicListing(const std::string& path);
inline constexpr const char kDefaultPlaylist[] = "Sound\\default.kzp";
