// CRoomItem: a key, health upgrade or save station placed in a room; keys also serve as the
// status band's key icons.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

class CRoomItem {
public:
    enum : int32_t { SaveStation = 0, Key = 1, HealthUpgrade = 2 };
    // The save station reacts to a walking hero this low in the room; higher up it is solid.
    static constexpr float StationFloorY = 630.0f;

    int32_t valueA;  // health upgrade: its bit number; save station: its sector; key: 0
    int32_t valueB;  // health upgrade and save station: the room; key: -1
    int8_t keyIndex; // 0-3 for keys, 0 otherwise
    uint8_t collected;
    CActor actor;    // position, sprite and animation of the item; its time is the animation clock
    int32_t type;    // 0 save station, 1 key, 2 health upgrade
    uint8_t pullPending; // save station: pulling the hero in
    RoomItemState state;
    RoomItemState previousState;

    // Type 1 (key): key index a, collected when b > 0. Types 0 and 2: values a and b. Any
    // other type becomes a save station with values 0 and -1.
    CRoomItem(int32_t type, int32_t a, int32_t b);
    // A save station with values 0 and -1.
    CRoomItem();
    ~CRoomItem();
    CRoomItem(const CRoomItem&) = delete;
    CRoomItem& operator=(const CRoomItem&) = delete;

    // Sets the actor's position and its previous position.
    void SetPosition(float x, float y);
    // Stores the flag; a key also shows it (frame 1 when collected) and stops or starts
    // waiting for the hero; the previous state is kept.
    void SetCollected(bool flag);

    // The sprite of the item's type; false, changing nothing, for another type, and false
    // when the image cannot be loaded. A key is also placed on the status band.
    bool SetupKey(int32_t k);
    bool SetupHealthUpgrade();
    bool SetupSaveStation();

    // The states: (item, now, 0).
    // A key waits for the hero's body, then is taken into the profile and the status band.
    static int32_t KeyWaitState(CRoomItem* item, uint32_t now, int32_t unused);
    // Spins until the hero takes it: one more point of maximum health, healed to it.
    static int32_t HealthUpgradeState(CRoomItem* item, uint32_t now, int32_t unused);
    // Solid for a hero who is not walking on the floor; one who walks into it is healed at
    // once when he stands still, otherwise held and pulled in.
    static int32_t SaveStationIdleState(CRoomItem* item, uint32_t now, int32_t unused);
    // Pulls the held hero to the station's middle, then opens the restore-point page.
    static int32_t SaveStationPullState(CRoomItem* item, uint32_t now, int32_t unused);
    // Heals the held hero and walks him out toward the room's first door.
    static int32_t SaveStationActiveState(CRoomItem* item, uint32_t now, int32_t unused);

    // Bit `bitNumber` of a health-upgrade byte, as the item tests and sets it: numbers are
    // taken modulo 32, and only bits 0-7 exist. 0 for a number outside the byte.
    static uint8_t UpgradeBit(int32_t bitNumber);
};
