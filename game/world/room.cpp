// CRoom: construction, clearing, the choice of reader for a room file, and enemy queries.
#include "game/world/room.h"

#include "game/actors/block.h"
#include "game/actors/button.h"
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/actors/room_item.h"
#include "game/actors/sprite.h"
#include "game/ui/text_menu.h"
#include "game/world/file_names.h"
#include "game/world/room_reader.h"
#include "platform/crt/crt.h"
#include "platform/win32/win32.h"

#include <cstdlib>

namespace {

// Deletes every element, then empties the list and gives back its storage.
template <typename T>
void DestroyAll(std::vector<T*>& list)
{
    for (T* object : list)
        delete object;
    std::vector<T*>().swap(list);
}

} // namespace

CRoom::CRoom() : loaded(false), headerBytes{}, doors(nullptr), doorCount(0), textMenu(nullptr)
{
    srand(GetTickCount());
}

CRoom::~CRoom()
{
    // Cleared whether or not the room counts as loaded, so that nothing can be left behind.
    Clear();
}

void CRoom::Clear()
{
    DestroyAll(enemies);
    DestroyAll(projectiles);
    DestroyAll(sprites);
    // Switches go before the blocks they may ride.
    DestroyAll(switches);
    DestroyAll(blocks);
    DestroyAll(items);
    delete[] doors;
    doors = nullptr;
    delete textMenu;
    textMenu = nullptr;
    for (CTileLayer& layer : layers)
        layer.SetSize(0, 0);
    doorCount = 0;
    loaded = false;
}

void CRoom::Load(uint16_t sector, uint16_t room)
{
    if (loaded)
        return;
    FILE* stream = GameFileOpen(RoomMapFileName(sector, room).c_str(), "rb");
    if (!stream)
        return;
    uint8_t version[4];
    if (fread(version, 1, 4, stream) == 4 && RecordI32(version) == 11)
        LoadV11(stream, sector, room);
    else if (fseek(stream, 0, SEEK_SET) == 0)
        ReadLegacy(stream, sector, room);
    fclose(stream);
}

bool CRoom::HasEnemies(bool all) const
{
    if (all)
        return !enemies.empty();
    for (const CEnemy* enemy : enemies) {
        if (enemy->kind != EnemyLava && enemy->kind != EnemySpike)
            return true;
    }
    return false;
}
