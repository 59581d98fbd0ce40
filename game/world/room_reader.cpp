// The version-11 room-file reader: the bounded stream, the header, the tile layers and the
// enemy layer; the other object layers are in room_objects.cpp.
#include "game/world/room_reader.h"

#include "game/actors/bosses/bosses.h"
#include "game/actors/enemy.h"
#include "game/graphics/graphics.h"
#include "game/ui/front_end.h"
#include "game/world/file_names.h"
#include "game/world/profile.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

// Tile sizes a room file may give; others would divide by zero or overflow pixel sizes.
constexpr int32_t MaxTileSize = 1024;

constexpr size_t SpawnRecordSize = 24;
constexpr int64_t PlacementSize = 10;

// An image name from a room file, taken only when it stays inside the art folder: no
// leading separator, no drive and no ".." component.
bool IsSafeImageName(const std::string& name)
{
    if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

// The enemy of `code` set up from its record's two points (x0, y0) and (x1, y1), the main
// layer's width w2 in tiles; null for codes that create nothing and for records its set-up
// cannot make.
CEnemy* CreateEnemy(uint16_t code, const SpawnRecord& p, int32_t w2)
{
    // Past 2^24 a float position is no longer a whole pixel, and the set-ups' sums and
    // conversions of such points overflow: a record that far out makes nothing.
    constexpr int32_t kFarthest = 1 << 24;
    for (int32_t v : {p.x0, p.y0, p.x1, p.y1})
        if (v < -kFarthest || v > kFarthest)
            return nullptr;
    // BigBugs, GridBugs and DiskThrows range to one tile before the room's right edge,
    // measured in 32-pixel tiles whatever the room's tile size.
    const int32_t rangeEnd = RoomPixels(w2, 32, -32);
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    CEnemy* enemy = new CEnemy();
    bool made = true;
    switch (code) {
    case 0: made = enemy->SetupByte(1, p.x0, p.y0, p.x1, p.y1); break;
    case 1: made = enemy->SetupBit(0, f(p.x0), f(p.y0), f(p.x1), f(p.y1)); break;
    case 2: made = enemy->SetupBit(1, f(p.x0), f(p.y0), f(p.x1), f(p.y1)); break;
    case 3: made = enemy->SetupByte(2, p.x0, p.y0, p.x1, p.y1); break;
    case 4: made = enemy->SetupFile(2, p.x0, p.y0); break;
    case 5: made = enemy->SetupNoteBat(2, p.x0, p.y0, p.x1, p.y1); break;
    case 9: made = enemy->SetupDiskThrow(p.x0, p.y0, rangeEnd, p.y1); break;
    case 10:
        enemy->kind = EnemyGridBugRequest;
        made = enemy->SetupBigBug(p.x0, p.y0, rangeEnd, p.y1);
        break;
    case 11: made = enemy->SetupBigBug(p.x0, p.y0, rangeEnd, p.y1); break;
    case 12: made = enemy->SetupSpike(p.y1, p.x0, p.y0, p.x1); break;
    case 13: made = enemy->SetupLava(1, p.x0, p.y0); break;
    default: made = false; break;
    }
    if (!made) {
        delete enemy;
        return nullptr;
    }
    return enemy;
}

CRoomStream::CRoomStream(FILE* file) : file_(file), left_(0)
{
    const long here = ftell(file);
    if (here < 0 || fseek(file, 0, SEEK_END) != 0)
        return;
    const long end = ftell(file);
    if (fseek(file, here, SEEK_SET) == 0 && end >= here)
        left_ = end - here;
}

bool CRoomStream::Bytes(void* out, size_t n)
{
    if (int64_t(n) > left_ || fread(out, 1, n, file_) != n) {
        left_ = 0;
        return false;
    }
    left_ -= int64_t(n);
    return true;
}

bool CRoomStream::Skip(int64_t n)
{
    if (n < 0 || n > left_ || fseek(file_, static_cast<long>(n), SEEK_CUR) != 0) {
        left_ = 0;
        return false;
    }
    left_ -= n;
    return true;
}

bool CRoomStream::U8(uint8_t& v)
{
    return Bytes(&v, 1);
}

bool CRoomStream::U16(uint16_t& v)
{
    uint8_t b[2];
    if (!Bytes(b, 2))
        return false;
    v = RecordU16(b);
    return true;
}

bool CRoomStream::I32(int32_t& v)
{
    uint8_t b[4];
    if (!Bytes(b, 4))
        return false;
    v = RecordI32(b);
    return true;
}

bool CRoomStream::Fits(int64_t count, int64_t size) const
{
    return count >= 0 && count <= left_ / size;
}

int32_t RecordI32(const uint8_t* p)
{
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

uint16_t RecordU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

int16_t RecordI16(const uint8_t* p)
{
    return static_cast<int16_t>(RecordU16(p));
}

float RecordF32(const uint8_t* p)
{
    const uint32_t bits = static_cast<uint32_t>(RecordI32(p));
    float v;
    std::memcpy(&v, &bits, sizeof(v));
    return v;
}

CTextureRecord* LoadImage(const std::string& path)
{
    return path.empty() ? nullptr : CGraphics::Instance()->LoadTexture(path.c_str());
}

CRoomReader::CRoomReader(CRoom& room, CRoomStream& in, uint16_t sector, uint16_t roomNumber,
                         RoomLayout layout)
    : room_(room), in_(in), sector_(sector), roomNumber_(roomNumber), layout_(layout)
{
}

bool CRoomReader::Read()
{
    int32_t unused = 0;
    int32_t layerCount = 0;
    if (!in_.Bytes(room_.headerBytes, 3) || !in_.I32(tile_))
        return false;
    if (tile_ <= 0 || tile_ > MaxTileSize)
        return false;
    TileSize = tile_;
    TileSizeF = static_cast<float>(tile_);
    if (!in_.I32(unused) || !in_.I32(layerCount) || layerCount < 0)
        return false;
    for (int32_t i = 0; i < layerCount && !ended_; ++i) {
        if (!ReadLayer(i))
            return false;
    }
    return true;
}

bool CRoomReader::ReadLayer(int32_t index)
{
    uint8_t length = 0;
    char text[256];
    if (!in_.U8(length) || !in_.Skip(length) || !in_.U8(length) || !in_.Bytes(text, length))
        return false;
    const std::string imageName(text, length);
    uint8_t unused[4];
    uint8_t kind = 0;
    int32_t count = 0;
    if (!in_.Bytes(unused, 4) || !in_.U8(kind) || !in_.I32(count))
        return false;
    std::string path;
    if (index <= 2 && IsSafeImageName(imageName))
        path = GetSharedArtFolder() + imageName;
    if (index == 2)
        blockImage_ = path;
    if (kind != 0)
        return ReadObjectLayer(index, count);

    // A tile layer without an image name holds 8 bytes and nothing else (so does a tile layer
    // past the three the room has). A named image that cannot be used still has its table and
    // grid in the file: they are read, so the cells stay solid and the layers after it in step.
    if (imageName.empty() || index > 2)
        return in_.Skip(8);
    return ReadTileLayer(index, LoadImage(path), count);
}

bool CRoomReader::ReadTileLayer(int32_t index, CTextureRecord* image, int32_t count)
{
    CTileLayer& layer = room_.layers[index];
    layer.texture = image ? image->texture : nullptr;
    if (!in_.Fits(count, 8) || !layer.SetTileCount(count))
        return false;
    for (int32_t id = 0; id < count; ++id) {
        int32_t x = 0, y = 0;
        if (!in_.I32(x) || !in_.I32(y))
            return false;
        // Without the image the squares stay zero.
        if (image)
            layer.SetTileUV(id, x, y, image->width, image->height);
    }
    int32_t w = 0, h = 0;
    if (!in_.I32(w) || !in_.I32(h))
        return false;
    const int64_t cells = w > 0 && h > 0 ? int64_t(w) * h : 0;
    if (!in_.Fits(cells, 2) || !layer.SetSize(w, h))
        return false;
    // The arena's inner cells are made by the game, whatever the file holds there.
    const bool arena = sector_ == 8 && (index == 1 || index == 2);
    std::vector<uint8_t> row(cells > 0 ? size_t(w) * 2 : 0);
    for (int32_t r = 0; r < h && cells > 0; ++r) {
        if (!in_.Bytes(row.data(), row.size()))
            return false;
        for (int32_t c = 0; c < w; ++c) {
            uint16_t id = RecordU16(&row[size_t(c) * 2]);
            if (arena && index == 1 && r != 0 && c != 0)
                id = 0;
            else if (arena && index == 2 && r != 0 && r != h - 1 && c != 0 && c != w - 1)
                id = CTileLayer::EmptyCell;
            layer.SetTile(c, r, id);
        }
    }
    return true;
}

bool CRoomReader::ReadObjectLayer(int32_t index, int32_t count)
{
    if (layout_ == RoomLayout::Legacy)
        return ReadLegacyObjectLayer(index, count);
    int32_t w = 0, h = 0;
    if (!in_.Fits(count, 8) || !in_.Skip(int64_t(count) * 8) || !in_.I32(w) || !in_.I32(h))
        return false;
    if (w <= 0 || h <= 0)
        return true;
    switch (index) {
    case 3: return ReadEnemies();
    case 4: return ReadDoors();
    case 5: return ReadBlocks();
    case 6: return ReadSwitches();
    case 7: return ReadItems();
    default: return true;
    }
}

bool CRoomReader::ReadEnemies()
{
    int32_t n = 0;
    if (!in_.I32(n) || !in_.Fits(n, SpawnRecordSize + PlacementSize))
        return false;
    // Records are paired with the codes in the order of their start tile, row first; a
    // later record on the same tile replaces an earlier one.
    std::map<std::pair<int32_t, int32_t>, SpawnRecord> byTile;
    for (int32_t j = 0; j < n; ++j) {
        uint8_t b[SpawnRecordSize];
        if (!in_.Bytes(b, sizeof(b)))
            return false;
        SpawnRecord r{RecordI32(b), RecordI32(b + 4), RecordI32(b + 8), RecordI32(b + 12)};
        byTile[{r.y0, r.x0}] = r;
    }
    std::vector<SpawnRecord> records;
    records.reserve(size_t(n));
    for (const auto& entry : byTile)
        records.push_back(entry.second);
    records.resize(size_t(n)); // kept: replaced records leave zero records at the end

    const bool rewardTaken = sector_ == 2 && roomNumber_ == 11 &&
                             CProfile::Instance()->roomRewardTaken;
    for (int32_t j = 0; j < n; ++j) {
        uint16_t code = 0;
        if (!in_.Skip(8) || !in_.U16(code))
            return false;
        if (rewardTaken)
            continue;
        const SpawnRecord& r = records[size_t(j)];
        const SpawnRecord p{RoomPixels(r.x0, tile_, 16), RoomPixels(r.y0 + int64_t(1), tile_, 0),
                            RoomPixels(r.x1, tile_, 16), RoomPixels(r.y1 + int64_t(1), tile_, 0)};
        if (CEnemy* enemy = CreateEnemy(code, p, room_.layers[2].width))
            room_.enemies.push_back(enemy);
    }
    return true;
}

bool CRoom::LoadV11(FILE* stream, uint16_t sector, uint16_t room)
{
    if (!stream || ferror(stream)) {
        Clear();
        return false;
    }
    CRoomStream in(stream);
    CRoomReader reader(*this, in, sector, room);
    if (!reader.Read()) {
        Clear();
        return false;
    }
    CreateRoomSpecialObjects(this, sector, room);
    SpawnRoomBoss(this, sector, room);
    loaded = true;
    return true;
}
