// CProfile: the save game and option store of the selected profile. For now it holds only
// the two binding sets; progress, options, maps and the save file come with the world.
#pragma once

#include <cstdint>

class CProfile {
public:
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
