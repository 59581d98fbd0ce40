// The version-11 room-file reader's object layers: doors with their links from the sector
// text file, blocks, switches and room items.
#include "game/world/room_reader.h"

#include "game/actors/block.h"
#include "game/actors/button.h"
#include "game/actors/door.h"
#include "game/actors/room_item.h"
#include "game/graphics/graphics.h"
#include "game/world/file_names.h"
#include "game/world/profile.h"
#include "platform/crt/crt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace {

constexpr int64_t PlacementSize = 10;
constexpr size_t DoorRecordSize = 20;
constexpr size_t BlockRecordSize = 28;
constexpr size_t SwitchRecordSize = 20;
constexpr size_t ItemRecordSize = 12;

float PixelsF(int64_t count, int32_t tile, int32_t offset)
{
    return static_cast<float>(RoomPixels(count, tile, offset));
}

// A link line of the sector text file: this room and door, then the door it leads to.
struct DoorLink {
    int room = 0, door = 0, sector = 0, targetRoom = 0, targetDoor = 0;
};

enum class LinkResult { Linked, Unlinked, UnknownRoom };

// Reads the next link line; the number of values read, 0 or less when none was.
int ReadLinkLine(FILE* links, DoorLink& l)
{
    return fscanf(links, "Room:%d Door:%d to Sector:%d Room:%d Door:%d\n", &l.room, &l.door,
                  &l.sector, &l.targetRoom, &l.targetDoor);
}

// Looks up the link of door `door` of room `room`: only the first run of that room's lines
// counts, and only a line with all five numbers. UnknownRoom when the file's room count
// does not reach the room.
LinkResult FindDoorLink(FILE* links, int room, int door, DoorLink& link)
{
    rewind(links);
    int roomCount = 0;
    if (fscanf(links, "%d\n", &roomCount) != 1)
        roomCount = 0;
    if (room >= roomCount)
        return LinkResult::UnknownRoom;
    DoorLink line;
    int read = ReadLinkLine(links, line);
    while (read > 0 && line.room != room)
        read = ReadLinkLine(links, line);
    while (read > 0 && line.room == room) {
        if (line.door == door) {
            link = line;
            return read == 5 ? LinkResult::Linked : LinkResult::Unlinked;
        }
        read = ReadLinkLine(links, line);
    }
    return LinkResult::Unlinked;
}

bool IsOpenedForGood(uint16_t sector, uint16_t room, uint16_t door)
{
    const std::vector<DoorKey>& opened = CProfile::Instance()->openedDoors;
    return std::any_of(opened.begin(), opened.end(), [&](const DoorKey& k) {
        return k.sector == sector && k.room == room && k.door == door;
    });
}

bool IsHatch(uint16_t kind)
{
    return kind == 2 || kind == 3 || kind == 6 || kind == 7;
}

// The door's one animation of seven frames, from the wall-door or the hatch sheet.
void SetUpDoorSprite(CDoor& door)
{
    const bool hatch = IsHatch(door.kind);
    if (CTextureRecord* image = LoadImage(hatch ? "art assests\\DoorSpriteVert.png"
                                                : "art assests\\DoorSprite.png"))
        door.texture = image->texture;
    door.CreateAnimations(1);
    CAnimation& a = door.animations[0];
    a.CreateFrames(7, 0);
    for (int32_t k = 0; k < 7; ++k) {
        if (hatch)
            a.SetFrame(k, 0, 32, 0, 32 * k, 128, 32 * k + 32, 128, 256);
        else
            a.SetFrame(k, 0, 128, 32 * k, 0, 32 * k + 32, 128, 256, 128);
    }
    if (hatch)
        a.SetFrameRect(0, 128, 32, 0, 0, 0);
    else
        a.SetFrameRect(1, 1, 32, 128, 0, 0);
}

// Door `index` of the room with its placement and link.
void SetUpLinkedDoor(CDoor& door, uint16_t sector, uint16_t room, uint16_t index,
                     float x, float y, uint16_t kind, const DoorLink& link)
{
    door.linked = true;
    door.targetSector = static_cast<uint16_t>(link.sector);
    door.targetRoom = static_cast<uint16_t>(link.targetRoom);
    door.targetDoor = static_cast<uint16_t>(link.targetDoor);
    door.position = CVector2(x, y);
    door.previousPosition = door.position;
    door.kind = kind;
    door.closingDelay = 4000;
    if (kind == 0 || kind == 2) {
        door.opening = 1;
        door.state = CDoor::OpenState;
    } else {
        door.opening = 0;
        door.state = CDoor::ClosedState;
        if (IsOpenedForGood(sector, room, index)) {
            door.kind = (kind == 1 || kind == 4 || kind == 5) ? 0 : 2;
            door.state = CDoor::OpenState;
        }
    }
    SetUpDoorSprite(door);
}

// Milliseconds from a file's travel time in seconds, truncated; at least 1 ms, so that a
// block's step is defined, and no more than fits.
uint32_t TravelMilliseconds(float seconds)
{
    const double ms = std::trunc(double(seconds) * 1000.0);
    if (!(ms >= 1.0))
        return 1;
    return ms >= 4294967295.0 ? 4294967295u : static_cast<uint32_t>(ms);
}

// Top-left corner, in the block image, of piece (row r, column c) of a block cut into
// c × r pieces of 32 × 32.
void BlockPiece(int32_t pieceColumns, int32_t pieceRows, int32_t r, int32_t c, int32_t& left,
                int32_t& top)
{
    if (pieceColumns == 1) {
        static const int32_t tall[3][2] = {{96, 32}, {32, 128}, {96, 64}};
        if (pieceRows == 1) {
            left = 96;
            top = 0;
        } else if (pieceRows == 2) {
            left = 96;
            top = 32 + 32 * r;
        } else {
            left = tall[r][0];
            top = tall[r][1];
        }
        return;
    }
    left = pieceColumns == 2 ? 64 * c : 32 * c;
    top = pieceRows == 1 ? 96 : 32 * r;
}

// Cuts the block's pieces from the image: one animation per piece row, one frame per piece
// column. Without an image the pieces keep a 1 × 1 sheet, which is never drawn.
void SetUpBlockSprite(CBlock& block, const std::string& imagePath, int32_t tile)
{
    int32_t sheetW = 1, sheetH = 1;
    if (CTextureRecord* image = LoadImage(imagePath)) {
        block.texture = image->texture;
        sheetW = image->width;
        sheetH = image->height;
    }
    // At least one piece each way, so that a block of 0 rows or columns still has the
    // animation that holds its box.
    const int32_t pieceColumns = std::clamp<int32_t>(block.columns, 1, 3);
    const int32_t pieceRows = std::clamp<int32_t>(block.rows, 1, 3);
    block.CreateAnimations(static_cast<uint16_t>(pieceRows));
    for (int32_t r = 0; r < pieceRows; ++r) {
        CAnimation& a = block.animations[r];
        a.CreateFrames(static_cast<uint16_t>(pieceColumns), 0);
        for (int32_t c = 0; c < pieceColumns; ++c) {
            int32_t left = 0, top = 0;
            BlockPiece(pieceColumns, pieceRows, r, c, left, top);
            a.SetFrame(c, 16, 0, left, top, left + 32, top + 32, sheetW, sheetH);
        }
    }
    block.animations[0].SetFrameRect(16, PixelsF(block.columns, tile, -16), 32,
                                     PixelsF(block.rows, tile, -32), 0, 0);
}

// The three one-frame animations of a switch: up, pressed and wrong order.
void SetUpSwitchSprite(CButton& button)
{
    if (CTextureRecord* image = LoadImage("art assests\\ButtonSprite.png"))
        button.texture = image->texture;
    button.CreateAnimations(3);
    for (int32_t k = 0; k < 3; ++k) {
        CAnimation& a = button.animations[k];
        a.CreateFrames(1, 0);
        a.SetFrame(0, 16, 0, 32 * k, 0, 32 * k + 32, 32, 128, 32);
        a.SetFrameRect(10, 8, 26, -8, 0, 0);
    }
}

struct ItemRecord {
    int16_t value = -1;
    int16_t kind = 100;
};

} // namespace

bool CRoomReader::ReadDoors()
{
    int32_t n = 0;
    if (!in_.I32(n) || !in_.Fits(n, DoorRecordSize + PlacementSize) || n > 0xFFFF)
        return false;
    // Every door keeps its index, linked or not.
    room_.doors = new CDoor[size_t(n)];
    room_.doorCount = static_cast<uint16_t>(n);
    FILE* links = GameFileOpen(SectorScriptFileName(sector_).c_str(), "r");
    if (!links)
        return false;
    const bool read = ReadDoorLinks(links);
    fclose(links);
    return read;
}

bool CRoomReader::ReadDoorLinks(FILE* links)
{
    const int32_t n = room_.doorCount;
    // The j-th record in the order of its keys gives door j its switch group.
    std::map<std::pair<int32_t, int32_t>, uint16_t> groups;
    for (int32_t j = 0; j < n; ++j) {
        uint8_t b[DoorRecordSize];
        if (!in_.Bytes(b, sizeof(b)))
            return false;
        groups[{RecordI32(b + 4), RecordI32(b)}] = RecordU16(b + 12);
    }
    int32_t j = 0;
    for (const auto& entry : groups)
        room_.doors[j++].group = entry.second;

    for (int32_t i = 0; i < n; ++i) {
        int32_t column = 0, row = 0;
        uint16_t kind = 0;
        if (!in_.I32(column) || !in_.I32(row) || !in_.U16(kind))
            return false;
        DoorLink link;
        const LinkResult found = FindDoorLink(links, roomNumber_, i, link);
        if (found == LinkResult::UnknownRoom)
            return false;
        CDoor& door = room_.doors[i];
        if (found == LinkResult::Linked) {
            SetUpLinkedDoor(door, sector_, roomNumber_, static_cast<uint16_t>(i),
                            PixelsF(column, tile_, 0), PixelsF(row, tile_, 0), kind, link);
        } else {
            // Leads nowhere: kept out of play even if something runs its state.
            door.state = DoNothingState;
            door.previousState = DoNothingState;
        }
    }
    return true;
}

bool CRoomReader::ReadBlocks()
{
    int32_t n = 0;
    if (!in_.I32(n) || !in_.Fits(n, BlockRecordSize + PlacementSize))
        return false;
    for (int32_t i = 0; i < n; ++i) {
        uint8_t b[BlockRecordSize];
        if (!in_.Bytes(b, sizeof(b)))
            return false;
        CBlock* block = new CBlock();
        room_.blocks.push_back(block);
        const int16_t group = RecordI16(b + 24);
        block->active = 1;
        block->columns = RecordU16(b + 8);
        block->rows = RecordU16(b + 10);
        block->travelTime = TravelMilliseconds(RecordF32(b + 20));
        block->group = static_cast<uint16_t>(group);

        // The rules go by the record's signed group: -1 is no group, not a large one.
        const bool chain = group >= 300 && group <= 399;
        const bool reversed = group < 10000 && !chain && group % 100 >= 50;
        const int32_t x0 = RoomPixels(RecordI32(b), tile_, 16);
        const int32_t y0 = RoomPixels(RecordI32(b + 4) + int64_t(1), tile_, 0);
        const int32_t x1 = RoomPixels(RecordI32(b + 12), tile_, 16);
        const int32_t y1 = RoomPixels(RecordI32(b + 16) + int64_t(1), tile_, 0);
        block->endAX = reversed ? x1 : x0;
        block->endAY = reversed ? y1 : y0;
        block->endBX = reversed ? x0 : x1;
        block->endBY = reversed ? y0 : y1;
        if (group >= 10000) {
            block->wait = 0;
            block->startDelay = static_cast<uint32_t>(group - 10000);
        } else if (chain) {
            block->wait = 0;
            block->state = CBlock::SetupChainMember;
        }
        block->position = CVector2(float(block->endAX), float(block->endAY));
        block->previousPosition = block->position;
        const float travel = static_cast<float>(block->travelTime);
        block->step = CVector2(float(int64_t(block->endBX) - block->endAX) / travel,
                               float(int64_t(block->endBY) - block->endAY) / travel);
        SetUpBlockSprite(*block, blockImage_, tile_);
    }
    return in_.Skip(int64_t(n) * PlacementSize);
}

bool CRoomReader::ReadSwitches()
{
    int32_t n = 0;
    if (!in_.I32(n) || !in_.Fits(n, SwitchRecordSize + PlacementSize))
        return false;
    for (int32_t i = 0; i < n; ++i) {
        uint8_t b[SwitchRecordSize];
        if (!in_.Bytes(b, sizeof(b)))
            return false;
        CButton* button = new CButton();
        room_.switches.push_back(button);
        const int32_t column = RecordI32(b), row = RecordI32(b + 4);
        const int32_t platformColumn = RecordI32(b + 8), platformRow = RecordI32(b + 12);
        button->group = RecordU16(b + 16);
        button->order = RecordU16(b + 18);
        button->position = CVector2(PixelsF(column, tile_, 16), PixelsF(row + int64_t(1), tile_, 0));
        button->previousPosition = button->position;
        if (platformColumn > 0 || platformRow > 0) {
            const CVector2 at(PixelsF(platformColumn, tile_, 16),
                              PixelsF(platformRow + int64_t(1), tile_, 0));
            for (CBlock* block : room_.blocks) {
                if (block->position == at) {
                    button->platform = block;
                    button->mountOffset =
                        CVector2(PixelsF(int64_t(column) - platformColumn, tile_, 0),
                                 PixelsF(int64_t(row) - platformRow, tile_, 0));
                    break;
                }
            }
        }
        SetUpSwitchSprite(*button);
    }
    return in_.Skip(int64_t(n) * PlacementSize);
}

bool CRoomReader::ReadItems()
{
    int32_t n = 0;
    if (!in_.I32(n) || !in_.Fits(n, ItemRecordSize + PlacementSize))
        return false;
    std::map<std::pair<int32_t, int32_t>, ItemRecord> byTile;
    for (int32_t j = 0; j < n; ++j) {
        uint8_t b[ItemRecordSize];
        if (!in_.Bytes(b, sizeof(b)))
            return false;
        byTile[{RecordI32(b + 4), RecordI32(b)}] = ItemRecord{RecordI16(b + 8), RecordI16(b + 10)};
    }
    for (int32_t j = 0; j < n; ++j) {
        int32_t column = 0, row = 0;
        uint16_t unused = 0;
        if (!in_.I32(column) || !in_.I32(row) || !in_.U16(unused))
            return false;
        // A placement without a record gives key 0.
        const auto found = byTile.find({row, column});
        const ItemRecord r = found != byTile.end() ? found->second : ItemRecord{};
        const float x = PixelsF(column, tile_, 0);
        const float y = PixelsF(row + int64_t(1), tile_, 0);
        CRoomItem* item = nullptr;
        if (r.kind >= 100 && r.kind <= 103) {
            const int32_t key = r.kind - 100;
            item = new CRoomItem(1, key, 0);
            item->SetupKey(key);
            if (CProfile::Instance()->keys[key] == 0)
                item->actor.currentFrame = 1;
            item->SetPosition(x, y);
        } else if (r.kind == 0) {
            item = new CRoomItem(0, sector_, roomNumber_);
            item->SetupSaveStation();
            item->SetPosition(PixelsF(column, tile_, 32), y);
        } else if (r.kind == 1) {
            item = new CRoomItem(2, r.value, roomNumber_);
            // An upgrade without its image is left out of the room.
            if (item->SetupHealthUpgrade()) {
                item->SetPosition(x, y);
            } else {
                delete item;
                item = nullptr;
            }
        }
        if (item)
            room_.items.push_back(item);
    }
    return true;
}
