// Room writer: room files of version 11 and of the older layout, whole rooms or piece by piece.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace makeworld {

constexpr uint16_t kEmptyTile = 0xFFFF;
constexpr uint16_t kNoGroup = 0xFFFF;
constexpr int32_t kRoomVersion = 11;
constexpr uint8_t kTileLayerKind = 0;
constexpr uint8_t kObjectLayerKind = 1;

// Layer numbers of a room file.
enum RoomLayer : int32_t {
    kFarLayer = 0,
    kNearLayer = 1,
    kMainLayer = 2, // collision, and the image of the blocks
    kEnemyLayer = 3,
    kDoorLayer = 4,
    kBlockLayer = 5,
    kSwitchLayer = 6,
    kItemLayer = 7,
};

// The records as stored, field for field (little-endian, packed).
struct RoomSpawnRecord { // 24 bytes
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int32_t unused = 0;
    uint16_t unused16 = 0xFFFF;
    uint16_t pad = 0;
};

struct RoomDoorRecord { // 20 bytes
    int32_t sortKey1 = 0, sortKey2 = 0;
    float seconds = 0.0f;
    uint16_t group = kNoGroup;
    uint16_t unused1 = 0xFFFF;
    uint16_t unused2 = 0;
    uint16_t pad = 0;
};

struct RoomBlockRecord { // 28 bytes
    int32_t x0 = 0, y0 = 0;
    uint16_t columns = 4, rows = 1;
    int32_t x1 = 0, y1 = 0;
    float seconds = 1.0f;
    int16_t group = -1;
    uint16_t pad = 0;
};

struct RoomSwitchRecord { // 20 bytes
    int32_t column = 0, row = 0;
    int32_t platformColumn = 0, platformRow = 0;
    uint16_t group = kNoGroup;
    uint16_t order = 0;
};

struct RoomItemRecord { // 12 bytes
    int32_t column = 0, row = 0;
    int16_t value = -1;
    int16_t kind = 100;
};

struct RoomPlacement { // 10 bytes
    int32_t a = 0, b = 0;
    uint16_t c = 0;
};

// Top-left pixel of one tile in a layer's image.
struct TilePos {
    int32_t x = 0, y = 0;
};

// Appends the parts of a room file in the order the caller gives them, so that a test can
// build any file, sound or damaged: wrong counts, a missing version word, a cut-off end.
class RoomFileWriter {
public:
    RoomFileWriter& Version(int32_t version = kRoomVersion);
    // Header after the version word (the whole header of an older-format file).
    RoomFileWriter& Header(std::array<uint8_t, 3> headerBytes, int32_t tileSize, int32_t layerCount,
                           int32_t unused = 0);
    RoomFileWriter& LayerHeader(std::string_view name, std::string_view image, uint8_t kind, int32_t count,
                                std::array<uint8_t, 4> unused = {});
    RoomFileWriter& TileTable(std::span<const TilePos> tiles);
    RoomFileWriter& Size(int32_t width, int32_t height);
    RoomFileWriter& Cells(std::span<const uint16_t> cells);
    RoomFileWriter& Count(int32_t n);
    RoomFileWriter& Record(const RoomSpawnRecord& r);
    RoomFileWriter& Record(const RoomDoorRecord& r);
    RoomFileWriter& Record(const RoomBlockRecord& r);
    RoomFileWriter& Record(const RoomSwitchRecord& r);
    RoomFileWriter& Record(const RoomItemRecord& r);
    RoomFileWriter& Placement(const RoomPlacement& p);
    RoomFileWriter& U8(uint8_t v);
    RoomFileWriter& U16(uint16_t v);
    RoomFileWriter& I16(int16_t v);
    RoomFileWriter& I32(int32_t v);
    RoomFileWriter& F32(float v);
    RoomFileWriter& Chars(std::string_view s);
    // A tile layer without an image name: no table and no grid, only 8 bytes after the count.
    RoomFileWriter& ImagelessTileLayer(std::string_view name);
    // An object layer that holds nothing (width and height 0); it only moves the layer number on.
    RoomFileWriter& EmptyObjectLayer(std::string_view name);

    // Bytes written so far; Offset() before a call is where that part starts.
    size_t Offset() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }
    // The first length bytes (all of them when length is larger).
    std::string Truncated(size_t length) const { return bytes_.substr(0, length); }
    // Overwrites four bytes at offset with v; false when they lie outside what was written.
    bool PatchI32(size_t offset, int32_t v);
    // Writes the bytes to a real path; false when the file cannot be written.
    bool Save(const std::string& path) const;

private:
    std::string bytes_;
};

// One tile layer: an image in GameData\Sector0\, its tile table and a grid of ids.
struct TileLayer {
    std::string name;
    std::string image; // empty: a layer without image
    std::vector<TilePos> tiles;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> cells; // row by row

    void Resize(int32_t w, int32_t h, uint16_t fill = kEmptyTile);
    // Cells outside the grid are ignored.
    void Set(int32_t column, int32_t row, uint16_t id);
    void Fill(int32_t column, int32_t row, int32_t w, int32_t h, uint16_t id);
    // kEmptyTile outside the grid.
    uint16_t At(int32_t column, int32_t row) const;
};

// Objects of a room as the level designer thinks of them, in tile columns and rows.
struct RoomEnemy {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    uint16_t code = 0;
};

struct RoomDoor {
    int32_t column = 0, row = 0;
    uint16_t kind = 0;
    uint16_t group = kNoGroup;
};

struct RoomItem {
    int32_t column = 0, row = 0;
    int16_t kind = 100;
    int16_t value = -1;
};

struct RoomPlan {
    std::array<uint8_t, 3> headerBytes{};
    int32_t tileSize = 32;
    std::array<TileLayer, 3> layers;
    std::vector<RoomEnemy> enemies;
    std::vector<RoomDoor> doors; // a door's index is its position here
    std::vector<RoomBlockRecord> blocks;
    std::vector<RoomSwitchRecord> switches;
    std::vector<RoomItem> items; // created in this order
    bool olderLayout = false;    // written without a version word (EncodeLegacyRoom)
};

// Layers a file of the room holds: one past the highest layer with content, at least 3.
int32_t RoomLayerCount(const RoomPlan& room);

// Where the parts of an encoded room stand, so that a test can damage them. Offsets of layers
// the file does not hold, and of record counts of layers without content, are 0.
struct RoomOffsets {
    size_t layerCount = 0;               // the header's layer count
    std::array<size_t, 8> layer{};       // first byte of each layer's header
    std::array<size_t, 8> tileCount{};   // the tile-table count at the end of the header
    std::array<size_t, 8> size{};        // width, then height (for a layer without image: its 8 bytes)
    std::array<size_t, 8> records{};     // N, the record count of object layers with content
};

// The version-11 file of the room. Enemy records and codes go in (row, column) order and door
// records are keyed by the door's index, because the reader pairs them in key order. When
// offsets is given it receives where the file's parts stand.
std::string EncodeRoom(const RoomPlan& room, RoomOffsets* offsets = nullptr);

// Overwrites the four bytes at offset with v; false (nothing changed) when they lie outside bytes.
bool PatchI32(std::string& bytes, size_t offset, int32_t v);

// The older-format file (no version word, enemies and doors as bare placements). Returns an
// empty string when the room holds what that format cannot carry: blocks, switches, items or
// an enemy code above 3.
std::string EncodeLegacyRoom(const RoomPlan& room);

// The file the sample world writes for the room: the older layout when the plan asks for it,
// version 11 otherwise.
std::string EncodeRoomFile(const RoomPlan& room);

// What would make a reader build something else than the room describes: enemies or items
// sharing a tile, grids of the wrong size, tile ids past the table, doors of unknown kinds.
// Empty when the room is sound.
std::vector<std::string> CheckRoom(const RoomPlan& room);

} // namespace makeworld
