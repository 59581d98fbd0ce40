// CWorld: the game state. For now it holds the sector count, the hero's place and the ten
// overlay pages, which stay empty; sectors, rooms, the hero and the game frame come later.
#pragma once

#include "game/ui/text_menu.h"

#include <cstdint>
#include <vector>

// Numbers of the overlay pages in `CWorld::pages`.
enum {
    PausePage = 0,
    ControlsPage,
    BikeControlsPage,
    SoundPage,
    CrashPage,
    ConfirmPage,
    DeathPage,
    MapPage,
    RestorePointPage,
    CreditsPage,
    PageCount
};

class CWorld {
public:
    uint16_t sectorCount;
    uint16_t currentSector;
    uint16_t currentRoom;
    std::vector<CTextMenu*> pages; // owned, in page order
    int16_t currentPage;           // index into pages, -1 when none is shown

    // A world of `sectorCount` sectors, in the front end (sector 7, room 0), no page shown.
    explicit CWorld(uint16_t sectorCount);
    ~CWorld();

    // One game frame. Nothing moves yet.
    void Update();
};
