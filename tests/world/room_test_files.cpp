// Fixture of the room and sector tests.
#include "tests/world/room_test_files.h"

#include "game/world/profile.h"

#include <cstring>

namespace test {

void RoomFilesTest::SetUp()
{
    AppTest::SetUp();
    const auto grey = [](int, int) { return 0xFF808080u; };
    // Every pixel gets the same value, whatever its coordinates, so only the sizes of these images
    // differ.
    ASSERT_TRUE(WritePng("GameData/Sector0/tiles.png", TileImageSize, TileImageSize, grey));
    ASSERT_TRUE(WritePng("art assests/DoorSprite.png", 256, 128, grey));
    ASSERT_TRUE(WritePng("art assests/DoorSpriteVert.png", 128, 256, grey));
    ASSERT_TRUE(WritePng("art assests/ButtonSprite.png", 128, 32, grey));
    // The profile is one shared instance, so the reward, keys and opened doors an earlier test
    // left in it are cleared here.
    CProfile* profile = CProfile::Instance();
    profile->roomRewardTaken = 0;
    std::memset(profile->keys, 0, sizeof(profile->keys));
    profile->openedDoors.clear();
}

void RoomFilesTest::WriteRoom(int sector, int room, const std::string& bytes)
{
    const std::string n = std::to_string(sector);
    // The room number is padded to at least two digits: sector 1, room 7 gives
    // "GameData/Sector1/S1_Room07.map", while room 12 stays "12".
    const std::string r = (room < 10 ? "0" : "") + std::to_string(room);
    WriteFile("GameData/Sector" + n + "/S" + n + "_Room" + r + ".map", bytes);
}

void RoomFilesTest::WriteSector(int sector, const std::string& text)
{
    const std::string n = std::to_string(sector);
    // Sector 2, for example, gives "GameData/Sector2/Sector2.txt".
    WriteFile("GameData/Sector" + n + "/Sector" + n + ".txt", text);
}

makeworld::RoomPlan RoomFilesTest::BasicRoom(int32_t w, int32_t h)
{
    makeworld::RoomPlan room;
    room.layers[0].name = "far";
    room.layers[1].name = "near";
    makeworld::TileLayer& main = room.layers[2];
    main.name = "main";
    main.image = "tiles.png";
    main.tiles = {{0, 0}, {32, 0}, {64, 0}, {32, 64}};
    // Resize fills all w x h cells with tile 0, the first table entry.
    main.Resize(w, h, 0);
    return room;
}

} // namespace test
