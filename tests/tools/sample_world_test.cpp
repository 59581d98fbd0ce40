// Sample world tests: sound rooms, door links that lead where the hero can arrive, maps that
// cover their rooms, and a written folder holding every file at the size the game cuts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "tools/makeworld/sample_world.h"

namespace makeworld {
namespace {

// Where a door sits in its room: the main layer's left or right edge column, its top or bottom
// edge row, or kFree for anywhere else, which the side checks below skip.
enum class Side { kLeft, kRight, kCeiling, kFloor, kFree };

// Kinds 2, 3, 6 and 7 count as hatches, placed by their row in a ceiling or floor; every other
// kind is placed by its column in a wall.
bool IsHatch(uint16_t kind) { return kind == 2 || kind == 3 || kind == 6 || kind == 7; }

// A hatch is judged by its row against the main layer's first and last rows, any other door by its
// column against the first and last columns. For example, in a main layer 20 cells wide, a wall
// door at column 19 is kRight and one at column 5 is kFree.
Side SideOf(const RoomPlan& room, const RoomDoor& d)
{
    const TileLayer& main = room.layers[kMainLayer];
    if (IsHatch(d.kind))
        return d.row == 0 ? Side::kCeiling : d.row == main.height - 1 ? Side::kFloor : Side::kFree;
    return d.column == 0 ? Side::kLeft : d.column == main.width - 1 ? Side::kRight : Side::kFree;
}

// The side a door must stand on to receive a hero who walked through a door on `from`.
Side ArrivalSide(Side from)
{
    // kFree and any other value fall to the default and have no arrival side; the link test
    // compares sides only when both doors sit on an edge.
    switch (from) {
    case Side::kLeft: return Side::kRight;
    case Side::kRight: return Side::kLeft;
    case Side::kCeiling: return Side::kFloor;
    case Side::kFloor: return Side::kCeiling;
    default: return Side::kFree;
    }
}

// Builds the sample sectors once per suite and shares them with every test here and in
// WrittenWorld, which reach them through sectors_ and Find.
class SampleWorld : public ::testing::Test {
protected:
    // SampleSectors runs once and its result is kept on the heap until TearDownTestSuite deletes
    // it, so no test rebuilds the world.
    static void SetUpTestSuite() { sectors_ = new std::vector<SampleSector>(SampleSectors()); }
    static void TearDownTestSuite() { delete sectors_; }

    // A linear search by sector number that returns null when no sector has it.
    static const SampleSector* Find(int number)
    {
        for (const SampleSector& s : *sectors_)
            if (s.number == number)
                return &s;
        return nullptr;
    }

    static std::vector<SampleSector>* sectors_;
};

std::vector<SampleSector>* SampleWorld::sectors_ = nullptr;

TEST_F(SampleWorld, HoldsTheSectorsTheGameEnters)
{
    // Sectors 1, 2, 3, 4, 7 and 8 must all be present; sector 7 must hold exactly eight rooms, and
    // room 0 of sector 8 must use 16-pixel tiles.
    for (int number : {1, 2, 3, 4, 7, 8})
        EXPECT_NE(Find(number), nullptr) << "sector " << number;
    EXPECT_EQ(Find(7)->rooms.size(), 8u);
    EXPECT_EQ(Find(8)->rooms.at(0).tileSize, 16);
}

TEST_F(SampleWorld, RoomsPassTheirChecksAndStandBelowTheRoomCount)
{
    for (const SampleSector& s : *sectors_)
        for (const auto& [number, room] : s.rooms) {
            SCOPED_TRACE("sector " + std::to_string(s.number) + " room " + std::to_string(number));
            // Each room number must stay below the roomCount in its sector's links, and every
            // problem string that CheckRoom returns becomes a failure.
            EXPECT_LT(number, s.links.roomCount);
            for (const std::string& p : CheckRoom(room))
                ADD_FAILURE() << p;
            // One tile size per sector: every room read sets it for the whole game.
            EXPECT_EQ(room.tileSize, s.rooms.begin()->second.tileSize);
        }
}

TEST_F(SampleWorld, DoorsStandInOpeningsOfTheirShape)
{
    for (const SampleSector& s : *sectors_)
        for (const auto& [number, room] : s.rooms)
            for (size_t i = 0; i < room.doors.size(); ++i) {
                SCOPED_TRACE("sector " + std::to_string(s.number) + " room " + std::to_string(number) +
                             " door " + std::to_string(i));
                const RoomDoor& d = room.doors[i];
                const Side side = SideOf(room, d);
                if (IsHatch(d.kind)) {
                    ASSERT_NE(side, Side::kFree) << "a hatch belongs in a floor or a ceiling";
                }
                if (side == Side::kFree)
                    continue;
                // Four cells from the door's own cell must be empty in the main layer: along the
                // row for a ceiling or floor hatch, down the column for a wall door. A left-wall
                // door at (0, 6), for example, needs (0, 6) through (0, 9) open.
                for (int k = 0; k < 4; ++k) {
                    const bool across = side == Side::kCeiling || side == Side::kFloor;
                    EXPECT_EQ(room.layers[kMainLayer].At(d.column + (across ? k : 0), d.row + (across ? 0 : k)),
                              kEmptyTile)
                        << "the wall is not open at cell " << k;
                }
            }
}

TEST_F(SampleWorld, EveryDoorHasOneLinkAndEveryLinkADoor)
{
    for (const SampleSector& s : *sectors_) {
        // A multiset counts the (room, door) pairs, so a door named by two links counts 2 and
        // fails, just as a door with no link counts 0; each link must also name an existing room
        // and a door index inside it.
        std::multiset<std::pair<int, int>> links;
        for (const DoorLink& l : s.links.links) {
            links.insert({l.room, l.door});
            auto room = s.rooms.find(l.room);
            ASSERT_NE(room, s.rooms.end()) << "sector " << s.number << " links room " << l.room;
            EXPECT_LT(l.door, static_cast<int>(room->second.doors.size()))
                << "sector " << s.number << " room " << l.room;
        }
        for (const auto& [number, room] : s.rooms)
            for (size_t i = 0; i < room.doors.size(); ++i)
                EXPECT_EQ(links.count({number, static_cast<int>(i)}), 1u)
                    << "sector " << s.number << " room " << number << " door " << i;
    }
}

TEST_F(SampleWorld, LinksLeadToDoorsWhereTheHeroArrivesMovingOn)
{
    for (const SampleSector& s : *sectors_)
        for (const DoorLink& l : s.links.links) {
            SCOPED_TRACE("sector " + std::to_string(s.number) + " room " + std::to_string(l.room) + " door " +
                         std::to_string(l.door));
            // Sector 0 quits, above 20 stays in the sector without a door, the arena has no doors.
            if (l.targetSector == 0 || l.targetSector > 20 || l.targetSector == 8)
                continue;
            const SampleSector* target = Find(l.targetSector);
            ASSERT_NE(target, nullptr);
            auto room = target->rooms.find(l.targetRoom);
            ASSERT_NE(room, target->rooms.end());
            ASSERT_LT(l.targetDoor, static_cast<int>(room->second.doors.size()));
            const Side from = SideOf(s.rooms.at(l.room), s.rooms.at(l.room).doors[l.door]);
            const Side to = SideOf(room->second, room->second.doors[l.targetDoor]);
            if (from != Side::kFree && to != Side::kFree) {
                EXPECT_EQ(to, ArrivalSide(from));
            }
        }
}

TEST_F(SampleWorld, AdventureMapsCoverTheirRoomsAndNoOthers)
{
    for (int number = 1; number <= 4; ++number) {
        const SampleSector* s = Find(number);
        ASSERT_TRUE(s && s->map) << "sector " << number;
        std::set<int> mapped;
        // Every layout character other than '.' is read as a room number through c - '0', so only
        // rooms 0 to 9 can appear on a map. The two sets are compared whole, so a room missing
        // from the map and a mapped number with no room both fail.
        for (char c : s->map->layout)
            if (c != '.')
                mapped.insert(c - '0');
        std::set<int> rooms;
        for (const auto& entry : s->rooms)
            rooms.insert(entry.first);
        EXPECT_EQ(mapped, rooms) << "sector " << number;
    }
}

// Width and height from a PNG file's header; (0, 0) when it cannot be read.
std::pair<int, int> PngSize(const std::filesystem::path& path)
{
    // A PNG starts with its 8-byte signature, the IHDR chunk's length and type, and then the width
    // and height, each big-endian, at bytes 16 and 20. A file shorter than 24 bytes yields (0, 0).
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h))
        return {0, 0};
    // Joins four bytes with the most significant first.
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

// Writes the sample world once per suite into a temporary folder named with a random number and
// removes the whole folder at teardown. written_ records whether the writing succeeded, so each
// test asserts it first. The base suite is set up before writing and torn down last, so sectors_
// lives throughout.
class WrittenWorld : public SampleWorld {
protected:
    static void SetUpTestSuite()
    {
        SampleWorld::SetUpTestSuite();
        root_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                          ("makeworld_test_" + std::to_string(std::random_device{}())));
        written_ = WriteSampleWorld(WorldFolder(root_->string()));
    }
    static void TearDownTestSuite()
    {
        std::filesystem::remove_all(*root_);
        delete root_;
        SampleWorld::TearDownTestSuite();
    }

    // Game paths use backslashes. They become forward slashes joined under root_, so
    // "GameData\\Sector1\\Map.txt" maps to root_/GameData/Sector1/Map.txt.
    static std::filesystem::path File(const std::string& gamePath)
    {
        std::string rel = gamePath;
        std::replace(rel.begin(), rel.end(), '\\', '/');
        return *root_ / rel;
    }

    static std::filesystem::path* root_;
    static bool written_;
};

std::filesystem::path* WrittenWorld::root_ = nullptr;
bool WrittenWorld::written_ = false;

TEST_F(WrittenWorld, HoldsTheImagesAtTheSizesTheGameCutsThem)
{
    ASSERT_TRUE(written_);
    struct Image {
        const char* path;
        int width, height;
    };
    const Image images[] = {
        {"Art Assests\\HUD.png", 1024, 128},          {"Art Assests\\HeroSprite.png", 512, 128},
        {"Art Assests\\FireSuitSprite.png", 512, 128}, {"Art Assests\\ArmSprite.png", 2048, 128},
        {"Art Assests\\FireArmSprite.png", 2048, 128}, {"Art Assests\\DisK.png", 128, 128},
        {"Art Assests\\HealthSprite.png", 512, 512},   {"Art Assests\\BufferSprite.png", 512, 512},
        {"Art Assests\\Death.png", 512, 128},          {"Art Assests\\CrossH.png", 32, 32},
        {"Art Assests\\waypoint.png", 32, 32},         {"Art Assests\\DoorSprite.png", 256, 128},
        {"Art Assests\\DoorSpriteVert.png", 128, 256}, {"Art Assests\\ButtonSprite.png", 128, 32},
        {"Art Assests\\Keys.png", 64, 128},            {"Art Assests\\HealthUpgrade.png", 256, 32},
        {"Art Assests\\SaveStation.png", 1024, 512},   {"Art Assests\\invisible.png", 4, 4},
        {"Art Assests\\elctrongunSprite.png", 2048, 512}, {"Art Assests\\attackarm.png", 96, 64},
        {"GameData\\Sector0\\bikes.png", 64, 32},
    };
    // An image that is missing or unreadable reads as (0, 0) and fails against its listed size.
    for (const Image& image : images)
        EXPECT_EQ(PngSize(File(image.path)), std::make_pair(image.width, image.height)) << image.path;
}

TEST_F(WrittenWorld, RoomFilesStandUnderTheGamesNamesWithTheirTileImages)
{
    ASSERT_TRUE(written_);
    EXPECT_TRUE(std::filesystem::exists(File("GameData\\Sector1\\S1_Room07.map")));
    EXPECT_TRUE(std::filesystem::exists(File("GameData\\Sector2\\S2_Room14.map")));
    for (const SampleSector& s : *sectors_) {
        EXPECT_TRUE(std::filesystem::exists(File(SectorFolder(s.number) + "Sector" + std::to_string(s.number) + ".txt")));
        for (const auto& [number, room] : s.rooms) {
            // Each room file on disk must match EncodeRoomFile byte for byte.
            std::ifstream in(File(RoomFileName(s.number, number)), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(bytes, EncodeRoomFile(room)) << RoomFileName(s.number, number);
            for (const TileLayer& layer : room.layers) {
                if (layer.image.empty())
                    continue;
                // A named image that is missing would throw the reader out of step with the file.
                const auto [w, h] = PngSize(File("GameData\\Sector0\\" + layer.image));
                ASSERT_GT(w, 0) << layer.image;
                for (const TilePos& t : layer.tiles) {
                    // The whole tile must fit inside its image. With 32-pixel tiles and an image
                    // 256 wide, for example, t.x may be at most 224.
                    EXPECT_LE(t.x + room.tileSize, w) << layer.image;
                    EXPECT_LE(t.y + room.tileSize, h) << layer.image;
                }
            }
        }
    }
}

TEST_F(WrittenWorld, TextFilesEndTheirLinesWithCarriageReturns)
{
    ASSERT_TRUE(written_);
    std::ifstream in(File("GameData\\Sector1\\Map.txt"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Twenty lines of ten characters, each ended by "\r\n", make 12 bytes a line and 240 in all.
    EXPECT_EQ(text.size(), 20u * 12u);
    EXPECT_EQ(text.substr(0, 12), "1111110000\r\n");
}

} // namespace
} // namespace makeworld
