// CWorld: construction, destruction and the (still empty) game frame.
#include "game/world/world.h"

CWorld::CWorld(uint16_t count)
    : sectorCount(count), currentSector(7), currentRoom(0), currentPage(-1)
{
    for (int i = 0; i < PageCount; ++i)
        pages.push_back(new CTextMenu());
}

CWorld::~CWorld()
{
    while (!pages.empty()) {
        delete pages.back();
        pages.pop_back();
    }
}

void CWorld::Update() {}
