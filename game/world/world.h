// CWorld: the game state: the sectors with their rooms, the hero's place, the selected
// profile, the hero, the status band and cursor sprites, the arena bikes, the game clock,
// the overlay pages and the pending death effects; and one game frame.
#pragma once

#include "game/actors/hero.h"
#include "game/actors/sprite.h"
#include "game/ui/bike.h"
#include "game/ui/text_menu.h"
#include "game/world/sector.h"

#include <cstdint>
#include <vector>

class CDeathEffect;
class CRoom;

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

// Sectors with fixed roles.
constexpr uint16_t FrontEndSector = 7;
constexpr uint16_t ArenaSector = 8;

class CWorld {
public:
    // Longest step of the game clock per frame, in ms.
    static constexpr uint32_t MaxFrameTime = 40;

    bool heroHeld;        // a save station holds the hero
    bool cameraReleased;  // the final boss no longer holds the camera
    bool hurtSoundOn;     // the hero's damage plays the hurt effect
    CSector* sectors;     // owned array of sectorCount sectors; element n is sector n
    uint16_t sectorCount;
    uint16_t currentSector;
    uint16_t currentRoom;
    uint16_t frontEndRoom;    // remembered by the front end; 0xFFFF when none
    uint16_t selectedProfile; // 1 to 3; 0 when none is selected
    CSprite hudSprite;        // the status band
    CHero hero;
    CSprite crossHair;        // the mouse cursor
    CSprite wayPoint;         // drawn at the arm's used anchor slots
    CBike bikes[2];
    uint32_t gameTime;        // ms; stands still while a page is shown
    uint32_t lastTick;        // the tick count read by the previous update
    std::vector<CTextMenu*> pages;           // owned, in page order
    int16_t currentPage;                     // index into pages, -1 when none is shown
    std::vector<CDeathEffect*> deathEffects; // owned; each effect's state gets its index

    // A world of `sectorCount` sectors (at least 9) in the front end, sector 7 room 0, with
    // its sprites and pages. When the front end cannot be loaded it says "Failed to load
    // room." and posts the quit message; the world still exists.
    explicit CWorld(uint16_t sectorCount);
    ~CWorld();
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // Loads the status band, the hero's sprites and the cursor and way-point sprites. A
    // missing image leaves its sprite without texture.
    void LoadHudSprites();
    // Loads the images and frames of both bikes and their status-band sprites, and makes the
    // second bike player 2.
    void LoadBikeSprites();
    // Builds the ten overlay pages.
    void BuildMenus();
    // One game frame: the cursor, the clock, then the current room's behaviours in their
    // fixed order. The game stands still while a page is shown.
    void Update();
    // The arena's frame: both bikes, then the round and match counted from a crash or a
    // player's request; the end of a match goes back to the front end's room 7.
    void UpdateLightCycle();

    // Moves the hero to another room: through door `door` of the current room when
    // targetSector or targetRoom is -2 (the door's link names the target), else to room
    // targetRoom of targetSector arriving at door `door`. A target sector above 20 means the
    // current one. Switches the music, loads and unloads sectors and rooms, swaps the key
    // bindings at the arena's border, places the hero by the kind of the door walked through
    // (throughDoor) or at (512, 640), and re-centres the camera. False, with nothing
    // unloaded, for sector 0 (leave the game) and for a sector, room or sector file that
    // does not exist; a door that does not exist changes nothing and gives true.
    bool ChangeRoom(int32_t door, int32_t targetSector, int32_t targetRoom, bool throughDoor);
    // Finishes every pending death effect at once: the enemies still bursting leave the
    // current room, and the list is emptied.
    void FlushDeathEffects();

    // Room `room` of sector `sector`; null when that sector has no rooms or no such room.
    CRoom* GetRoom(uint16_t sector, uint16_t room) const;
    // The hero's room, or null as for GetRoom.
    CRoom* CurrentRoom() const;
    // True while any overlay page is shown.
    bool AnyPageShown() const;
    // The point the camera follows in the current room: the hero, or the object a room of
    // fixed shape keeps in view.
    CVector2 CameraTarget() const;

private:
    void AdventureFrame();
    bool BlocksPass();
    void ProjectilesPass();
    void ObjectsPass();
};

// Marks the hero's cell on the current sector's map and turns the former one into a seen
// cell. Nothing happens outside the sectors that have a map.
void MarkMapPosition(CWorld* world);
// Costs the hero a health point while he is well outside the current room's main layer.
void CheckHeroInRoom(CWorld* world);
