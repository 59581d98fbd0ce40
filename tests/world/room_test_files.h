// Fixture of the room and sector tests: a game folder with the images the room reader
// loads, room and sector text files written into it, and a fresh profile.
#pragma once

#include "tests/app/game_folder.h"
#include "tools/makeworld/room_writer.h"

#include <cstdint>
#include <string>

namespace test {

// Size of the tile image "tiles.png" in GameData\Sector0.
constexpr int TileImageSize = 256;

class RoomFilesTest : public AppTest {
protected:
    // The application, the tile image, the door and switch sheets, and a profile that holds
    // no keys, no doors opened for good and no reward.
    void SetUp() override;

    // Writes the room file of room `room` of `sector`.
    void WriteRoom(int sector, int room, const std::string& bytes);
    // Writes the sector text file of `sector`.
    void WriteSector(int sector, const std::string& text);

    // A room of tile size 32 whose main layer is w x h cells of tile 0 over "tiles.png" with
    // a table of four tiles; the two back layers have no image.
    static makeworld::RoomPlan BasicRoom(int32_t w = 4, int32_t h = 3);
};

} // namespace test
