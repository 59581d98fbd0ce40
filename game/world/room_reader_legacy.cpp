// The older room-file layout, without a version word: the same header and tile layers as
// version 11, enemies as bare placements whose kinds come from the layer's tile table, doors
// without records, and no blocks, switches or items: the first such layer ends the file.
#include "game/world/room_reader.h"

#include "game/actors/bosses/bosses.h"
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/ui/front_end.h"
#include "game/world/profile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int64_t PlacementSize = 10;

// The ends of one enemy's path as the older layout keeps them: 16-bit pixels.
struct EnemyPathEnds {
    int16_t ax = -1, ay = -1, bx = -1, by = -1;
    uint8_t placements = 0; // how many placements of the id have been read, up to 2
};

// In the older layout a closed door stays open for good when the profile holds this room
// and door in any sector; only the first sector looks.
bool IsLegacyOpenedForGood(uint16_t sector, uint16_t room, uint16_t door)
{
    if (sector != 1)
        return false;
    const std::vector<DoorKey>& opened = CProfile::Instance()->openedDoors;
    return std::any_of(opened.begin(), opened.end(),
                       [&](const DoorKey& k) { return k.room == room && k.door == door; });
}

void SetUpLegacyDoor(CDoor& door, uint16_t sector, uint16_t room, uint16_t index, float x, float y,
                     uint16_t kind, const DoorLink& link)
{
    door.linked = true;
    door.targetSector = static_cast<uint16_t>(link.sector);
    door.targetRoom = static_cast<uint16_t>(link.targetRoom);
    door.targetDoor = static_cast<uint16_t>(link.targetDoor);
    door.position = CVector2(x, y);
    door.kind = kind;
    door.state = CDoor::OpenState;
    if (kind == 1 && !IsLegacyOpenedForGood(sector, room, index))
        door.state = CDoor::ClosedState;
    door.opening = 0;
    door.closingDelay = 5000;
    door.group = CDoor::NoGroup;
    const bool hatch = kind == 2;
    SetUpDoorSprite(door, hatch);
    if (!hatch)
        door.animations[0].SetFrameRect(16, 16, 32, 128, 0, 0);
}

} // namespace

bool CRoomReader::ReadLegacyObjectLayer(int32_t index, int32_t count)
{
    // The enemy layer's tile table names its enemies' kinds.
    std::vector<int32_t> tableX;
    if (!in_.Fits(count, 8))
        return false;
    tableX.reserve(size_t(count));
    for (int32_t id = 0; id < count; ++id) {
        int32_t x = 0, y = 0;
        if (!in_.I32(x) || !in_.I32(y))
            return false;
        tableX.push_back(x);
    }
    int32_t w = 0, h = 0;
    if (!in_.I32(w) || !in_.I32(h))
        return false;
    if (w <= 0 || h <= 0)
        return true;
    switch (index) {
    case 3: return ReadLegacyEnemies(tableX);
    case 4: return ReadDoors();
    case 5:
    case 6:
    case 7: ended_ = true; return true;
    default: return true;
    }
}

bool CRoomReader::ReadLegacyEnemies(const std::vector<int32_t>& tableX)
{
    int32_t n = 0;
    if (!in_.I32(n) || !in_.Fits(n, PlacementSize))
        return false;
    std::vector<EnemyPathEnds> paths(static_cast<size_t>(n));
    for (int32_t j = 0; j < n; ++j) {
        int32_t column = 0, row = 0;
        uint16_t id = 0;
        if (!in_.I32(column) || !in_.I32(row) || !in_.U16(id))
            return false;
        if (id >= paths.size() || id >= tableX.size())
            continue;
        // Kinds 0-3 are the walking Byte, the Bit, the Bit1 and the shooting Byte, which
        // version 11 gives the same codes.
        const int32_t kind = tableX[id] / tile_;
        if (kind < 0 || kind > 3)
            continue;
        EnemyPathEnds& e = paths[id];
        const auto px = static_cast<int16_t>(RoomPixels(column, tile_, 16));
        const auto py = static_cast<int16_t>(RoomPixels(row + int64_t(1), tile_, 0));
        if (e.placements >= 2 || (kind == 1 && e.placements >= 1))
            continue;
        SpawnRecord ends;
        if (e.placements++ == 0) {
            e.ax = px;
            e.ay = py;
            if (kind != 1)
                continue;
            ends = SpawnRecord{e.ax, e.ay, 0, 0};
        } else {
            e.bx = px;
            e.by = py;
            ends = e.ax > e.bx ? SpawnRecord{e.bx, e.by, e.ax, e.ay}
                               : SpawnRecord{e.ax, e.ay, e.bx, e.by};
        }
        if (CEnemy* enemy = CreateEnemy(static_cast<uint16_t>(kind), ends, room_.layers[2].width))
            room_.enemies.push_back(enemy);
    }
    return true;
}

bool CRoomReader::ReadLegacyDoorLinks(FILE* links)
{
    for (int32_t i = 0; i < room_.doorCount; ++i) {
        int32_t column = 0, row = 0;
        uint16_t kind = 0;
        if (!in_.I32(column) || !in_.I32(row) || !in_.U16(kind))
            return false;
        DoorLink link;
        const LinkResult found = FindDoorLink(links, roomNumber_, i, link, true);
        if (found == LinkResult::UnknownRoom)
            return false;
        CDoor& door = room_.doors[i];
        if (found == LinkResult::Linked) {
            SetUpLegacyDoor(door, sector_, roomNumber_, static_cast<uint16_t>(i),
                            static_cast<float>(RoomPixels(column, tile_, 0)),
                            static_cast<float>(RoomPixels(row, tile_, 0)), kind, link);
        } else {
            // Leads nowhere: kept out of play even if something runs its state.
            door.state = DoNothingState;
            door.previousState = DoNothingState;
        }
    }
    return true;
}

bool CRoom::ReadLegacy(FILE* stream, uint16_t sector, uint16_t room)
{
    if (!stream || ferror(stream)) {
        Clear();
        return false;
    }
    CRoomStream in(stream);
    CRoomReader reader(*this, in, sector, room, RoomLayout::Legacy);
    if (!reader.Read()) {
        Clear();
        return false;
    }
    // In this layout the boss comes before the room's texts (a boss that places itself by
    // them skips that while they are missing), and not at all when the file ended at a block,
    // switch or item layer.
    if (!reader.Ended())
        SpawnRoomBoss(this, sector, room);
    CreateRoomSpecialObjects(this, sector, room);
    loaded = true;
    return true;
}
