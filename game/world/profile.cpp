// CProfile: the binding sets of the selected profile.
#include "game/world/profile.h"

#include "game/input/input.h"

#include <cstring>

CProfile* CProfile::Instance()
{
    static CProfile* profile = new CProfile();
    return profile;
}

CProfile::CProfile() : roomRewardTaken(0), keys{}, openedDoors(), bindings{}
{
    Reset(true);
}

void CProfile::Reset(bool /*keepHero*/)
{
    roomRewardTaken = 0;
    std::memset(keys, 0, sizeof(keys));
    openedDoors.clear();
    openedDoors.shrink_to_fit();
    CInput* input = CInput::Instance();
    if (!input)
        return;
    input->SetDefaultBindings();
    std::memcpy(bindings[0], input->GetBindings(), sizeof(bindings[0]));
    std::memcpy(bindings[1], input->GetBindings(), sizeof(bindings[1]));
}
