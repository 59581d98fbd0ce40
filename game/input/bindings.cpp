// CInput: default bindings, the profile's binding sets, key names and rebinding.
#include "game/app/control_loop.h"
#include "game/input/input.h"
#include "game/world/profile.h"

#include <cstring>

namespace {

const int32_t kDefaultBindings[ActionCount] = {
    32, 30, 17, 31, 57, 1, 256, 257, 205, 203, 200, 208, 82, 256, 257, 28, 1, 256,
};

// Action whose number asks CaptureBinding only whether any key is held.
constexpr int kAnyKeyAction = 15;
// Action whose key cancels a rebinding.
constexpr int kCancelAction = 16;
// Action of the page-button click, released before a left-button capture reports.
constexpr int kPageClickAction = 17;
// Only these actions give their key away when another action takes it.
constexpr int kLastSwappedAction = 14;

} // namespace

void CInput::SetDefaultBindings()
{
    std::memcpy(bindings, kDefaultBindings, sizeof(bindings));
}

int32_t* CInput::GetBindings()
{
    return bindings;
}

void CInput::LoadBindings(uint32_t set)
{
    if (set > 1)
        return;
    std::memcpy(bindings, CProfile::Instance()->bindings[set], sizeof(bindings));
}

void CInput::SaveBindings(uint32_t set)
{
    if (set > 1)
        return;
    std::memcpy(CProfile::Instance()->bindings[set], bindings, sizeof(bindings));
}

std::string CInput::GetBindingName(int action) const
{
    if (action < 0 || action >= ActionCount)
        return std::string();
    auto it = KeyNames.find(bindings[action]);
    return it == KeyNames.end() ? std::string() : it->second;
}

// Gives the action the code when the code has a name; the lowest action 0-14 that had the
// code takes the action's old binding.
bool CInput::TryBind(int action, int32_t code)
{
    int32_t old = bindings[action];
    int holder = -1;
    for (int j = 0; j <= kLastSwappedAction; ++j) {
        if (bindings[j] == code) {
            holder = j;
            break;
        }
    }
    bindings[action] = code;
    if (GetBindingName(action).empty()) {
        bindings[action] = old;
        return false;
    }
    if (holder >= 0)
        bindings[holder] = old;
    return true;
}

// A left-button capture would otherwise also click the page button under the cursor.
void CInput::WaitForClickRelease()
{
    do {
        if (WaitMustEnd() || !ReadDevices())
            return;
    } while (IsActionDown(kPageClickAction));
}

bool CInput::CaptureBinding(int action)
{
    if (action < 0 || action > kAnyKeyAction)
        return false;

    BYTE keys[256];
    if (!ReadKeyboard(keys))
        return false;
    for (int k = 1; k <= 255; ++k) {
        if (!(keys[k] & 0x80))
            continue;
        if (action == kAnyKeyAction || k == bindings[kCancelAction])
            return true;
        if (TryBind(action, k))
            return true;
    }
    if (action == kAnyKeyAction)
        return false;

    DIMOUSESTATE state;
    if (!ReadMouse(&state))
        return false;
    for (int b = 0; b < 3; ++b) {
        if (!(state.rgbButtons[b] & 0x80))
            continue;
        if (TryBind(action, 256 + b)) {
            if (b == 0)
                WaitForClickRelease();
            return true;
        }
    }
    return false;
}
