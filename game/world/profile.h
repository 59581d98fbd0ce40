// CProfile: the save game and option store of the selected profile. For now it holds the
// two binding sets and the progress the room reader consults; options, maps and the save
// file come with the world.
#pragma once

#include <cstdint>
#include <vector>

// A door opened for good: its sector, its room and its index in that room.
struct DoorKey {
    uint16_t sector;
    uint16_t room;
    uint16_t door;
};

class CProfile {
public:
    uint8_t roomRewardTaken;          // the health reward of a sector's room-11 text is granted
    uint8_t keys[4];                  // byte k is 1 once key k has been collected
    std::vector<DoorKey> openedDoors; // doors opened for good

    // Binding set 0 (adventure) and 1 (arena), eighteen key codes each in action order.
    int32_t bindings[2][18];

    // The one profile, created on first use and never destroyed.
    static CProfile* Instance();

    // New-game state: the default bindings in the input manager and in both sets. keepHero
    // is true only for the profile's own first reset.
    void Reset(bool keepHero);

private:
    CProfile();
};
