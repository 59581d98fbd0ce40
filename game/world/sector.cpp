// CSector: loading a sector's rooms, keeping the hero's room and its neighbours loaded, and
// unloading.
#include "game/world/sector.h"

#include "game/actors/door.h"
#include "game/ui/front_end.h"
#include "game/world/file_names.h"
#include "platform/crt/crt.h"

#include <new>

CSector::CSector() : loaded(false), rooms(nullptr), roomCount(0), update(DoNothingState) {}

CSector::~CSector()
{
    Unload();
}

bool CSector::Load(uint16_t sector, uint16_t startRoom)
{
    // Loading a sector twice must not leave the first room array behind.
    Unload();
    FILE* file = GameFileOpen(SectorScriptFileName(sector).c_str(), "r");
    if (!file)
        return false;
    long count = 0;
    const bool counted = fscanf(file, "%ld", &count) == 1 && count > 0 && count <= 0xFFFF;
    fclose(file);
    if (!counted || startRoom >= count)
        return false;
    rooms = new (std::nothrow) CRoom[static_cast<size_t>(count)];
    if (!rooms)
        return false;
    roomCount = static_cast<uint16_t>(count);
    loaded = LoadRoomAndNeighbours(sector, startRoom, -1);
    update = sector == 7 ? SectorUpdate(FrontEndSectorUpdate) : SectorUpdate(DoNothingState);
    return true;
}

bool CSector::LoadRoomAndNeighbours(uint16_t sector, uint16_t room, int32_t previous)
{
    if (!rooms || room >= roomCount)
        return false;
    CRoom& current = rooms[room];
    if (!current.loaded)
        current.Load(sector, room);
    if (previous == room)
        return true;
    // The old room's neighbours go, even one that is also next to the new room: it is read
    // again below.
    if (previous >= 0 && previous < roomCount) {
        const CRoom& old = rooms[previous];
        for (int32_t i = old.doorCount - 1; i >= 0; --i) {
            const CDoor& door = old.doors[i];
            if (!door.linked || door.targetSector != sector || door.targetRoom >= roomCount)
                continue;
            CRoom& neighbour = rooms[door.targetRoom];
            if (neighbour.loaded && door.targetRoom != room && door.targetRoom != previous)
                neighbour.Clear();
        }
    }
    for (int32_t i = current.doorCount - 1; i >= 0; --i) {
        const CDoor& door = current.doors[i];
        if (!door.linked || door.targetSector != sector || door.targetRoom >= roomCount)
            continue;
        if (!rooms[door.targetRoom].loaded)
            rooms[door.targetRoom].Load(sector, door.targetRoom);
    }
    return true;
}

void CSector::Unload()
{
    if (rooms) {
        for (uint16_t i = 0; i < roomCount; ++i)
            rooms[i].Clear();
        delete[] rooms;
    }
    rooms = nullptr;
    roomCount = 0;
    loaded = false;
}
