// Playlist and music-listing rules shared by the game's sound code and the music-list tool.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

// Longest playlist line each program takes (line end not counted); a longer line is
// skipped whole and reading goes on with the next one.
inline constexpr std::size_t kGamePlaylistLineLimit = 1023;
inline constexpr std::size_t kToolPlaylistLineLimit = 1022;

// Lines of a listing written by the tool: one per game-music slot, Main Menu first.
inline constexpr int kListingSlotCount = 7;

// The line the tool writes for a slot that names no playlist.
inline constexpr const char kEmptySlotLine[] = "default.kzp";

// Reads the next line as a text-mode stream gives it: up to LF, a CR just before the LF
// dropped, so CR LF and LF files read alike. Returns false at the end of the file when
// nothing is left; a last line without a line end is still returned.
bool ReadTextLine(std::istream& in, std::string& line);

// True when a playlist line (without its line end) names a track: not empty, not starting
// with '#', at most lineLimit characters and ending in exactly ".mp3" or ".ogg" (lower
// case only), which also skips the comment and information lines of Winamp playlists.
bool IsPlaylistTrack(const std::string& line, std::size_t lineLimit);

// The track lines of a playlist, unchanged and in file order; every other line is skipped.
// A stream that cannot be read gives no tracks.
std::vector<std::string> ReadPlaylistTracks(std::istream& in, std::size_t lineLimit);

// The listing line the tool writes for a slot: the slot's text, or kEmptySlotLine when the
// slot is empty.
std::string ListingLineOfSlot(const std::string& slotText);

// The slot text the tool reads from a listing line: empty for exactly kEmptySlotLine,
// otherwise the line itself.
std::string SlotOfListingLine(const std::string& line);
