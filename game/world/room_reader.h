// The room-file readers' parts: a bounded little-endian stream and the reader that fills a
// room from a version-11 or an older-layout file. Used only by the room readers' own files.
#pragma once

#include "game/world/room.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CDoor;
class CEnemy;
struct CTextureRecord;

// Reads little-endian values from a file and keeps count of the bytes left, so that no
// count or size taken from the file can make a read run past its end or an allocation
// outgrow it. Every read fails, reading nothing, when fewer bytes are left than it needs.
class CRoomStream {
public:
    // The stream from the file's current position to its end; a file whose size cannot be
    // told has no bytes left.
    explicit CRoomStream(FILE* file);

    bool Bytes(void* out, size_t n);
    bool Skip(int64_t n);
    bool U8(uint8_t& v);
    bool U16(uint16_t& v);
    bool I32(int32_t& v);
    // True when `count` entries of `size` bytes each fit in the bytes left; false for a
    // negative count.
    bool Fits(int64_t count, int64_t size) const;

private:
    FILE* file_;
    int64_t left_;
};

// A pixel position from file values: count × tile + offset, in 64 bits and wrapped to 32,
// so that hostile values cannot overflow.
inline int32_t RoomPixels(int64_t count, int32_t tile, int32_t offset)
{
    return static_cast<int32_t>(count * tile + offset);
}

// Little-endian fields of a record already read into memory.
int32_t RecordI32(const uint8_t* p);
uint16_t RecordU16(const uint8_t* p);
int16_t RecordI16(const uint8_t* p);
float RecordF32(const uint8_t* p);

// An enemy's two points in pixels, as its set-up takes them.
struct SpawnRecord {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The enemy of version-11 code `code` set up from its two points (x0, y0) and (x1, y1) and the
// main layer's width w2 in tiles; null for codes that create nothing and for records its set-up
// cannot make.
CEnemy* CreateEnemy(uint16_t code, const SpawnRecord& p, int32_t w2);

// A link line of the sector text file: this room and door, then the door it leads to.
struct DoorLink {
    int room = 0, door = 0, sector = 0, targetRoom = 0, targetDoor = 0;
};

enum class LinkResult { Linked, Unlinked, UnknownRoom };

// Looks up the link of door `door` of room `room`: only the first run of that room's lines
// counts. A line needs all five numbers unless `partialLines`, when numbers missing from it
// keep those of the line before. UnknownRoom when the file's room count does not reach the
// room.
LinkResult FindDoorLink(FILE* links, int room, int door, DoorLink& link, bool partialLines);

// The door's one animation of seven frames, from the hatch sheet or the wall-door sheet.
void SetUpDoorSprite(CDoor& door, bool hatch);

enum class RoomLayout { Version11, Legacy };

// One read of a room file into a room. Each step returns false when the file is short or
// damaged; the caller then clears the room.
class CRoomReader {
public:
    CRoomReader(CRoom& room, CRoomStream& in, uint16_t sector, uint16_t roomNumber,
                RoomLayout layout = RoomLayout::Version11);

    // Header and every layer; true when all of them were read.
    bool Read();
    // True when an older-layout file ended at a layer of blocks, switches or items.
    bool Ended() const { return ended_; }

private:
    bool ReadLayer(int32_t index);
    bool ReadTileLayer(int32_t index, CTextureRecord* image, int32_t count);
    bool ReadObjectLayer(int32_t index, int32_t count);
    bool ReadEnemies();
    bool ReadDoors();
    bool ReadDoorLinks(FILE* links);
    bool ReadBlocks();
    bool ReadSwitches();
    bool ReadItems();
    bool ReadLegacyObjectLayer(int32_t index, int32_t count);
    bool ReadLegacyEnemies(const std::vector<int32_t>& tableX);
    bool ReadLegacyDoorLinks(FILE* links);

    CRoom& room_;
    CRoomStream& in_;
    uint16_t sector_;
    uint16_t roomNumber_;
    int32_t tile_ = 32;      // the room's tile size
    std::string blockImage_; // path of layer 2's image, which the blocks are cut from
    RoomLayout layout_;
    bool ended_ = false;
};

// The texture-cache record of an image; null when it cannot be loaded.
CTextureRecord* LoadImage(const std::string& path);
