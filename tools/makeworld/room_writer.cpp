// Room writer: encoding of room files.
#include "room_writer.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <set>
#include <tuple>
#include <utility>

namespace makeworld {

// ---- RoomFileWriter ------------------------------------------------------------------------

RoomFileWriter& RoomFileWriter::U8(uint8_t v)
{
    bytes_.push_back(static_cast<char>(v));
    return *this;
}

RoomFileWriter& RoomFileWriter::U16(uint16_t v)
{
    U8(static_cast<uint8_t>(v & 0xFF));
    return U8(static_cast<uint8_t>(v >> 8));
}

RoomFileWriter& RoomFileWriter::I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }

RoomFileWriter& RoomFileWriter::I32(int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    U16(static_cast<uint16_t>(u & 0xFFFF));
    return U16(static_cast<uint16_t>(u >> 16));
}

RoomFileWriter& RoomFileWriter::F32(float v) { return I32(std::bit_cast<int32_t>(v)); }

RoomFileWriter& RoomFileWriter::Chars(std::string_view s)
{
    bytes_.append(s);
    return *this;
}

RoomFileWriter& RoomFileWriter::Version(int32_t version) { return I32(version); }

RoomFileWriter& RoomFileWriter::Header(std::array<uint8_t, 3> headerBytes, int32_t tileSize, int32_t layerCount,
                                       int32_t unused)
{
    // Writes the three header bytes, then tileSize, then unused, then layerCount, which is not the
    // parameter order. The layer count is therefore the header's last four bytes, which EncodeRoom
    // relies on when it notes Offset() - 4.
    for (uint8_t b : headerBytes)
        U8(b);
    return I32(tileSize).I32(unused).I32(layerCount);
}

RoomFileWriter& RoomFileWriter::LayerHeader(std::string_view name, std::string_view image, uint8_t kind,
                                            int32_t count, std::array<uint8_t, 4> unused)
{
    // Names longer than a length byte can say are cut; nothing the tool writes comes near.
    name = name.substr(0, 255);
    image = image.substr(0, 255);
    // A length byte, then the characters with no terminator. The cut to 255 above keeps the size
    // inside that byte.
    U8(static_cast<uint8_t>(name.size())).Chars(name);
    U8(static_cast<uint8_t>(image.size())).Chars(image);
    for (uint8_t b : unused)
        U8(b);
    // The count is always the last four bytes of a layer header. WriteLayerHeader uses this to
    // note where the count starts.
    return U8(kind).I32(count);
}

RoomFileWriter& RoomFileWriter::TileTable(std::span<const TilePos> tiles)
{
    // Each tile table entry takes 8 bytes: x, then y.
    for (const TilePos& t : tiles)
        I32(t.x).I32(t.y);
    return *this;
}

RoomFileWriter& RoomFileWriter::Size(int32_t width, int32_t height) { return I32(width).I32(height); }

RoomFileWriter& RoomFileWriter::Cells(std::span<const uint16_t> cells)
{
    // Two bytes per cell in the order given. The grid size is not checked here; CheckLayer catches
    // a grid that does not match width x height.
    for (uint16_t id : cells)
        U16(id);
    return *this;
}

RoomFileWriter& RoomFileWriter::Count(int32_t n) { return I32(n); }

RoomFileWriter& RoomFileWriter::Record(const RoomSpawnRecord& r)
{
    // 24 bytes: five int32 fields, then two uint16 fields.
    return I32(r.x0).I32(r.y0).I32(r.x1).I32(r.y1).I32(r.unused).U16(r.unused16).U16(r.pad);
}

RoomFileWriter& RoomFileWriter::Record(const RoomDoorRecord& r)
{
    // 20 bytes: two keys, the float seconds, then four uint16 fields.
    return I32(r.sortKey1).I32(r.sortKey2).F32(r.seconds).U16(r.group).U16(r.unused1).U16(r.unused2).U16(r.pad);
}

RoomFileWriter& RoomFileWriter::Record(const RoomBlockRecord& r)
{
    // 28 bytes. The two uint16 size fields sit between the two corner pairs, as in the struct.
    return I32(r.x0).I32(r.y0).U16(r.columns).U16(r.rows).I32(r.x1).I32(r.y1).F32(r.seconds).I16(r.group).U16(r.pad);
}

RoomFileWriter& RoomFileWriter::Record(const RoomSwitchRecord& r)
{
    return I32(r.column).I32(r.row).I32(r.platformColumn).I32(r.platformRow).U16(r.group).U16(r.order);
}

RoomFileWriter& RoomFileWriter::Record(const RoomItemRecord& r)
{
    // Writes value before kind, the struct's field order. RoomItem declares kind first, so the
    // order differs there.
    return I32(r.column).I32(r.row).I16(r.value).I16(r.kind);
}

// 10 bytes, with no padding to a multiple of four.
RoomFileWriter& RoomFileWriter::Placement(const RoomPlacement& p) { return I32(p.a).I32(p.b).U16(p.c); }

RoomFileWriter& RoomFileWriter::ImagelessTileLayer(std::string_view name)
{
    // The reader skips exactly these 8 bytes for a tile layer without an image name.
    return LayerHeader(name, "", kTileLayerKind, 0).I32(0).I32(0);
}

RoomFileWriter& RoomFileWriter::EmptyObjectLayer(std::string_view name)
{
    // Writes a header with count 0 and a size of 0 x 0. No record count follows.
    return LayerHeader(name, "", kObjectLayerKind, 0).Size(0, 0);
}

bool RoomFileWriter::PatchI32(size_t offset, int32_t v) { return makeworld::PatchI32(bytes_, offset, v); }

bool RoomFileWriter::Save(const std::string& path) const
{
    // trunc replaces any existing file. A failed open or write leaves the stream failed, so the
    // call returns false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    return static_cast<bool>(out);
}

// ---- TileLayer -----------------------------------------------------------------------------

void TileLayer::Resize(int32_t w, int32_t h, uint16_t fill)
{
    // Negative sizes become 0. assign discards every old cell, so resizing never keeps earlier
    // contents.
    width = std::max(0, w);
    height = std::max(0, h);
    cells.assign(static_cast<size_t>(width) * height, fill);
}

void TileLayer::Set(int32_t column, int32_t row, uint16_t id)
{
    // Writes outside the grid are dropped silently, so Fill may run past an edge.
    if (column >= 0 && row >= 0 && column < width && row < height)
        cells[static_cast<size_t>(row) * width + column] = id;
}

void TileLayer::Fill(int32_t column, int32_t row, int32_t w, int32_t h, uint16_t id)
{
    // Nothing is written when w or h is 0 or negative.
    for (int32_t r = row; r < row + h; ++r)
        for (int32_t c = column; c < column + w; ++c)
            Set(c, r, id);
}

uint16_t TileLayer::At(int32_t column, int32_t row) const
{
    // Reading past an edge answers kEmptyTile, the same as an empty cell.
    if (column < 0 || row < 0 || column >= width || row >= height)
        return kEmptyTile;
    // Row-major order: in a grid 5 wide, column 2 of row 1 is cell 1 * 5 + 2 = 7.
    return cells[static_cast<size_t>(row) * width + column];
}

// ---- Whole rooms ---------------------------------------------------------------------------

namespace {

// Ordered as kEnemyLayer through kItemLayer, so a layer's name is at layer - kEnemyLayer.
const char* const kObjectLayerNames[] = {"enemies", "doors", "blocks", "switches", "items"};

// Writes a layer header and notes where its count and its size stand.
void WriteLayerHeader(RoomFileWriter& w, std::string_view name, std::string_view image, uint8_t kind, int32_t count,
                      RoomOffsets& o, int32_t index)
{
    o.layer[index] = w.Offset();
    w.LayerHeader(name, image, kind, count);
    // LayerHeader ends with the four-byte count, so Offset() - 4 is where that count starts.
    o.tileCount[index] = w.Offset() - 4;
}

void WriteTileLayer(RoomFileWriter& w, const TileLayer& layer, RoomOffsets& o, int32_t index)
{
    if (layer.image.empty()) {
        // The reader skips exactly these 8 bytes for a tile layer without an image name; a
        // named image is followed by its table and grid even when the reader cannot load it.
        WriteLayerHeader(w, layer.name, "", kTileLayerKind, 0, o, index);
        // For an imageless layer, size points at the 8 zero bytes written next.
        o.size[index] = w.Offset();
        w.Size(0, 0);
        return;
    }
    // The count here is the number of tile table entries, which the table itself follows.
    WriteLayerHeader(w, layer.name, layer.image, kTileLayerKind, static_cast<int32_t>(layer.tiles.size()), o, index);
    w.TileTable(layer.tiles);
    o.size[index] = w.Offset();
    w.Size(layer.width, layer.height).Cells(layer.cells);
}

// Object layers carry the room's size, as the level editor wrote it; the reader wants it positive.
void WriteObjectLayerHeader(RoomFileWriter& w, int32_t layer, const RoomPlan& room, RoomOffsets& o)
{
    WriteLayerHeader(w, kObjectLayerNames[layer - kEnemyLayer], "", kObjectLayerKind, 0, o, layer);
    o.size[layer] = w.Offset();
    // An empty main layer still yields 1 x 1, keeping the stored size positive.
    w.Size(std::max(1, room.layers[kMainLayer].width), std::max(1, room.layers[kMainLayer].height));
    // records points at the count word that the layer's writer puts down next.
    o.records[layer] = w.Offset();
}

std::vector<RoomEnemy> EnemiesInKeyOrder(const RoomPlan& room)
{
    // Sorts a copy, so the plan keeps its order. stable_sort keeps enemies that share a start tile
    // in plan order.
    std::vector<RoomEnemy> sorted = room.enemies;
    std::stable_sort(sorted.begin(), sorted.end(), [](const RoomEnemy& a, const RoomEnemy& b) {
        // Compares row first: (y0 = 2, x0 = 9) comes before (y0 = 3, x0 = 0).
        return std::tie(a.y0, a.x0) < std::tie(b.y0, b.x0);
    });
    return sorted;
}

void WriteEnemies(RoomFileWriter& w, const RoomPlan& room)
{
    const std::vector<RoomEnemy> sorted = EnemiesInKeyOrder(room);
    // Writes the count, then every record, then every placement, both passes in the same sorted
    // order.
    w.Count(static_cast<int32_t>(sorted.size()));
    for (const RoomEnemy& e : sorted)
        w.Record(RoomSpawnRecord{e.x0, e.y0, e.x1, e.y1});
    // Placements carry only the enemy code; their coordinates are written as 0.
    for (const RoomEnemy& e : sorted)
        w.Placement({0, 0, e.code});
}

void WriteDoors(RoomFileWriter& w, const RoomPlan& room)
{
    w.Count(static_cast<int32_t>(room.doors.size()));
    for (size_t i = 0; i < room.doors.size(); ++i) {
        // All other fields keep their struct defaults: seconds 0, unused1 0xFFFF.
        RoomDoorRecord r;
        r.sortKey1 = static_cast<int32_t>(i); // key (0, i): the i-th record in key order is door i's
        r.group = room.doors[i].group;
        w.Record(r);
    }
    // Placements follow plan order, so placement i belongs to the same door as record i.
    for (const RoomDoor& d : room.doors)
        w.Placement({d.column, d.row, d.kind});
}

void WriteBlocks(RoomFileWriter& w, const RoomPlan& room)
{
    w.Count(static_cast<int32_t>(room.blocks.size()));
    for (const RoomBlockRecord& b : room.blocks)
        w.Record(b);
    // Each block's placement takes the block's x0 and y0 with a code of 0.
    for (const RoomBlockRecord& b : room.blocks)
        w.Placement({b.x0, b.y0, 0});
}

void WriteSwitches(RoomFileWriter& w, const RoomPlan& room)
{
    w.Count(static_cast<int32_t>(room.switches.size()));
    for (const RoomSwitchRecord& s : room.switches)
        w.Record(s);
    for (const RoomSwitchRecord& s : room.switches)
        w.Placement({s.column, s.row, 0});
}

void WriteItems(RoomFileWriter& w, const RoomPlan& room)
{
    w.Count(static_cast<int32_t>(room.items.size()));
    for (const RoomItem& i : room.items)
        w.Record(RoomItemRecord{i.column, i.row, i.value, i.kind});
    // Each placement repeats the item's tile; the kind and value live only in the record.
    for (const RoomItem& i : room.items)
        w.Placement({i.column, i.row, 0});
}

bool LayerHasContent(const RoomPlan& room, int32_t layer)
{
    // Tile layers 0 to 2, and any other number, count as empty.
    switch (layer) {
    case kEnemyLayer: return !room.enemies.empty();
    case kDoorLayer: return !room.doors.empty();
    case kBlockLayer: return !room.blocks.empty();
    case kSwitchLayer: return !room.switches.empty();
    case kItemLayer: return !room.items.empty();
    default: return false;
    }
}

} // namespace

int32_t RoomLayerCount(const RoomPlan& room)
{
    // Scans from the item layer down and stops at the first layer with content. A room with only
    // doors gives 4 + 1 = 5.
    for (int32_t layer = kItemLayer; layer >= kEnemyLayer; --layer)
        if (LayerHasContent(room, layer))
            return layer + 1;
    // With no objects at all, only the three tile layers are counted.
    return 3;
}

std::string EncodeRoom(const RoomPlan& room, RoomOffsets* offsets)
{
    RoomOffsets o;
    RoomFileWriter w;
    const int32_t count = RoomLayerCount(room);
    // Version() writes the format word before the header.
    w.Version().Header(room.headerBytes, room.tileSize, count);
    o.layerCount = w.Offset() - 4;
    // The three tile layers are always written, even when they are empty.
    for (int32_t i = 0; i < 3; ++i)
        WriteTileLayer(w, room.layers[i], o, i);
    using Writer = void (*)(RoomFileWriter&, const RoomPlan&);
    const Writer writers[] = {WriteEnemies, WriteDoors, WriteBlocks, WriteSwitches, WriteItems};
    // Empty layers below the count are still written, so each later layer keeps its number.
    for (int32_t layer = kEnemyLayer; layer < count; ++layer) {
        if (!LayerHasContent(room, layer)) {
            // An empty layer gets a header with count 0 and a 0 x 0 size, but no record count, so
            // its records offset stays 0.
            WriteLayerHeader(w, kObjectLayerNames[layer - kEnemyLayer], "", kObjectLayerKind, 0, o, layer);
            o.size[layer] = w.Offset();
            w.Size(0, 0);
            continue;
        }
        WriteObjectLayerHeader(w, layer, room, o);
        // The layer's writer puts down the record count, its records and its placements.
        writers[layer - kEnemyLayer](w, room);
    }
    // The offsets are copied only when the caller asked for them.
    if (offsets)
        *offsets = o;
    return w.Bytes();
}

bool PatchI32(std::string& bytes, size_t offset, int32_t v)
{
    // Compares offset to the size before subtracting, so the subtraction cannot wrap. With 10
    // bytes, offset 7 leaves 3 bytes, fewer than 4, and nothing is changed.
    if (offset > bytes.size() || bytes.size() - offset < 4)
        return false;
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return true;
}

namespace {

// Older format, layer 3: the tile table names each enemy's kind (x / T); an enemy's placements
// share its id: one for a Bit, its two path ends for the walkers.
void WriteLegacyEnemies(RoomFileWriter& w, const RoomPlan& room)
{
    std::vector<TilePos> table;
    std::vector<RoomPlacement> placements;
    for (size_t id = 0; id < room.enemies.size(); ++id) {
        const RoomEnemy& e = room.enemies[id];
        // Each enemy's table entry holds code * tileSize as x and 0 as y. With tileSize 32, code 2
        // gives (64, 0).
        table.push_back({e.code * room.tileSize, 0});
        placements.push_back({e.x0, e.y0, static_cast<uint16_t>(id)});
        // Code 1 gets one placement at its start. Every other code gets a second one at (x1, y1),
        // both tagged with the enemy's index.
        if (e.code != 1)
            placements.push_back({e.x1, e.y1, static_cast<uint16_t>(id)});
    }
    w.LayerHeader("enemies", "", kObjectLayerKind, static_cast<int32_t>(table.size()));
    // The legacy layer stores the main layer's true size, without raising it to at least 1.
    w.TileTable(table).Size(room.layers[kMainLayer].width, room.layers[kMainLayer].height);
    w.Count(static_cast<int32_t>(placements.size()));
    for (const RoomPlacement& p : placements)
        w.Placement(p);
}

void WriteLegacyDoors(RoomFileWriter& w, const RoomPlan& room)
{
    w.LayerHeader("doors", "", kObjectLayerKind, 0);
    w.Size(room.layers[kMainLayer].width, room.layers[kMainLayer].height);
    // Placements go in plan order, each carrying the door's kind as its code.
    w.Count(static_cast<int32_t>(room.doors.size()));
    for (const RoomDoor& d : room.doors)
        w.Placement({d.column, d.row, d.kind});
}

} // namespace

std::string EncodeLegacyRoom(const RoomPlan& room)
{
    // An empty string means failure; the sample world reports it and writes no file.
    if (!room.blocks.empty() || !room.switches.empty() || !room.items.empty())
        return {};
    for (const RoomEnemy& e : room.enemies)
        if (e.code > 3)
            return {};
    RoomFileWriter w;
    const int32_t count = RoomLayerCount(room);
    // No Version() call, so the file starts directly with the header bytes.
    w.Header(room.headerBytes, room.tileSize, count);
    // The offsets are collected but thrown away.
    RoomOffsets unused;
    for (int32_t i = 0; i < 3; ++i)
        WriteTileLayer(w, room.layers[i], unused, i);
    // A room that has doors but no enemies still needs an enemy layer, so the door layer stays
    // layer 4.
    if (count > kEnemyLayer) {
        if (room.enemies.empty())
            w.EmptyObjectLayer("enemies");
        else
            WriteLegacyEnemies(w, room);
    }
    // No legacy layer is written past the doors; the checks above already refused rooms that would
    // need one.
    if (count > kDoorLayer)
        WriteLegacyDoors(w, room);
    return w.Bytes();
}

std::string EncodeRoomFile(const RoomPlan& room)
{
    // A legacy room that cannot be encoded passes through as an empty string.
    return room.olderLayout ? EncodeLegacyRoom(room) : EncodeRoom(room);
}

// ---- Checks --------------------------------------------------------------------------------

namespace {

void CheckLayer(const TileLayer& layer, int index, std::vector<std::string>& problems)
{
    const std::string where = "layer " + std::to_string(index);
    // Checked first, before any tile ids, and also for imageless layers.
    if (layer.cells.size() != static_cast<size_t>(layer.width) * layer.height)
        problems.push_back(where + ": the grid does not hold width x height cells");
    // Layers without an image have no table, so their ids are not checked.
    if (layer.image.empty())
        return;
    for (uint16_t id : layer.cells)
        if (id != kEmptyTile && id >= layer.tiles.size()) {
            problems.push_back(where + ": tile id " + std::to_string(id) + " is past the tile table");
            return;
        }
}

void CheckObjects(const RoomPlan& room, std::vector<std::string>& problems)
{
    // Keyed by (row, column). A failed insert means a second enemy on the same start tile, and
    // each extra one adds a message.
    std::set<std::pair<int32_t, int32_t>> starts;
    for (const RoomEnemy& e : room.enemies)
        if (!starts.insert({e.y0, e.x0}).second)
            problems.push_back("two enemies start on tile " + std::to_string(e.x0) + "," + std::to_string(e.y0));
    std::set<std::pair<int32_t, int32_t>> tiles;
    for (const RoomItem& i : room.items)
        if (!tiles.insert({i.row, i.column}).second)
            problems.push_back("two items on tile " + std::to_string(i.column) + "," + std::to_string(i.row));
    for (const RoomDoor& d : room.doors)
        if (d.kind > 7)
            problems.push_back("door of unknown kind " + std::to_string(d.kind));
    for (const RoomBlockRecord& b : room.blocks)
        if (b.columns == 0 || b.rows == 0 || !(b.seconds > 0.0f))
            problems.push_back("block at " + std::to_string(b.x0) + "," + std::to_string(b.y0) +
                               " has no size or no travel time");
    // Blocks take their image from the main layer, so that layer must name one.
    if (!room.blocks.empty() && room.layers[kMainLayer].image.empty())
        problems.push_back("blocks need an image on layer 2");
}

} // namespace

std::vector<std::string> CheckRoom(const RoomPlan& room)
{
    std::vector<std::string> problems;
    // Both 0 and negative tile sizes are reported.
    if (room.tileSize <= 0)
        problems.push_back("tile size must be positive");
    for (int i = 0; i < 3; ++i)
        CheckLayer(room.layers[i], i, problems);
    CheckObjects(room, problems);
    // Collects every problem rather than stopping at the first. An empty result means nothing was
    // found.
    return problems;
}

} // namespace makeworld
