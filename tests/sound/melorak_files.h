// Playlists and listings made by the music-list tool's own form, for the game to play.
#pragma once

#include <string>
#include <vector>

namespace test {

// Melorak picks the tracks in its file dialog and saves them as the playlist `playlist`,
// then saves a listing `listing` whose Main Menu slot names that playlist and whose other
// slots are empty. Paths are the real ones.
void MakeWithMelorak(const std::vector<std::string>& tracks, const std::string& playlist,
                     const std::string& listing);

} // namespace test
