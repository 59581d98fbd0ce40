// DirectInput 8 on SDL: the system keyboard and mouse as immediate state. Every read pumps
// SDL's events itself, so loops that wait for a key without taking messages see it.
#include "platform/core/internal.h"
#include "platform/dinput8/dinput8.h"

#include <SDL.h>

#include <cstring>

// Identifiers only need to differ from each other here.
const GUID IID_IDirectInput8A = {0x56414E01, 0x4449, 0x0008, {'d', 'i', 'n', 'p', 'u', 't', '8', 'a'}};
const GUID GUID_SysKeyboard = {0x56414E02, 0x4449, 0x0001, {'k', 'e', 'y', 'b', 'o', 'a', 'r', 'd'}};
const GUID GUID_SysMouse = {0x56414E03, 0x4449, 0x0002, {'m', 'o', 'u', 's', 'e', 0, 0, 0}};
const GUID DIPROP_BUFFERSIZE = {0x56414E04, 0x4449, 0x0003, {'b', 'u', 'f', 's', 'i', 'z', 'e', 0}};

// SetDataFormat compares formats by address, so only these two objects are accepted, never copies
// of them. The sizes here match the ones GetDeviceState checks.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 256};
const DIDATAFORMAT c_dfDIMouse = {sizeof(DIDATAFORMAT), sizeof(DIMOUSESTATE)};

namespace {

// Set by plat::dinput::SetFault and checked by DirectInput8Create and CreateDevice to make
// creation fail on demand.
plat::dinput::Fault fault = plat::dinput::Fault::None;

// One keyboard or mouse. Calls go SetDataFormat, then optionally SetCooperativeLevel, then
// Acquire, then GetDeviceState for each read.
class Device final : public IDirectInputDevice8A {
public:
    explicit Device(bool mouse) : mouse_(mouse) {}

    ULONG Release() override
    {
        if (--references_ > 0) return references_;
        // Unacquiring before deletion turns relative mouse mode back off for an exclusive mouse.
        Unacquire();
        delete this;
        return 0;
    }

    HRESULT SetDataFormat(LPCDIDATAFORMAT format) override
    {
        if (format != (mouse_ ? &c_dfDIMouse : &c_dfDIKeyboard)) return DIERR_INVALIDPARAM;
        formatSet_ = true;
        return DI_OK;
    }

    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override
    {
        const DWORD known = DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY;
        const bool exclusive = flags & DISCL_EXCLUSIVE;
        // Exactly one of EXCLUSIVE or NONEXCLUSIVE is required, plus FOREGROUND, and unknown bits
        // are rejected. For example, NONEXCLUSIVE|FOREGROUND|NOWINKEY passes, while
        // EXCLUSIVE|NONEXCLUSIVE|FOREGROUND fails. The window is only checked for null.
        if (!window || (flags & ~known) || exclusive == bool(flags & DISCL_NONEXCLUSIVE) ||
            !(flags & DISCL_FOREGROUND))
            return DIERR_INVALIDPARAM;
        // Only exclusive_ is kept, and Acquire and Unacquire read it.
        exclusive_ = exclusive;
        return DI_OK;
    }

    HRESULT SetProperty(REFGUID property, LPCDIPROPHEADER header) override
    {
        // The header is validated, but the buffer size value itself is never read.
        if (!(property == DIPROP_BUFFERSIZE) || !header || header->dwHow != DIPH_DEVICE ||
            header->dwObj != 0 || header->dwHeaderSize != sizeof(DIPROPHEADER) ||
            header->dwSize != sizeof(DIPROPDWORD))
            return DIERR_INVALIDPARAM;
        return DI_OK;
    }

    HRESULT Acquire() override
    {
        // Acquire before SetDataFormat fails.
        if (!formatSet_) return DIERR_INVALIDPARAM;
        // Events are pumped first so the focus state is current.
        plat::PumpEvents();
        if (!plat::WindowHasFocus()) return DIERR_OTHERAPPHASPRIO;
        // If the device is already acquired with no focus loss since, nothing changes. Otherwise
        // the loss count is snapshotted so GetDeviceState can notice a loss even after focus came
        // back.
        if (acquired_ && focusLosses_ == plat::FocusLossCount()) return DI_OK;
        acquired_ = true;
        focusLosses_ = plat::FocusLossCount();
        if (mouse_) {
            if (exclusive_) SDL_SetRelativeMouseMode(SDL_TRUE); // hidden and captured
            // Throws away relative motion gathered before acquisition, so the first read starts
            // from zero.
            SDL_GetRelativeMouseState(nullptr, nullptr);       // no motion from before
        }
        return DI_OK;
    }

    HRESULT Unacquire() override
    {
        // Calling it again when not acquired is harmless.
        if (!acquired_) return DI_OK;
        acquired_ = false;
        if (mouse_ && exclusive_) SDL_SetRelativeMouseMode(SDL_FALSE);
        return DI_OK;
    }

    HRESULT GetDeviceState(DWORD size, LPVOID data) override
    {
        // The size is checked before the acquired state, so a wrong size gives DIERR_INVALIDPARAM
        // even when the device is not acquired.
        if (!data || size != (mouse_ ? sizeof(DIMOUSESTATE) : 256u)) return DIERR_INVALIDPARAM;
        plat::PumpEvents();
        if (!acquired_) return DIERR_NOTACQUIRED;
        // Focus lost now, or at any point since Acquire, unacquires the device. The caller must
        // then call Acquire again.
        if (!plat::WindowHasFocus() || focusLosses_ != plat::FocusLossCount()) {
            Unacquire();
            return DIERR_INPUTLOST;
        }
        if (mouse_) ReadMouse(*static_cast<DIMOUSESTATE*>(data));
        else ReadKeyboard(static_cast<BYTE*>(data));
        return DI_OK;
    }

private:
    static void ReadKeyboard(BYTE* keys)
    {
        // The buffer is cleared first, so keys with no DIK code, and released keys, read as 0.
        std::memset(keys, 0, 256);
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        for (int scancode = 0; scancode < count; ++scancode)
            if (state[scancode])
                if (const int dik = plat::DikFromScancode(scancode)) keys[dik] = 0x80;
        // Keys held by the script are ORed onto the real keyboard state.
        for (int dik = 1; dik < 256; ++dik)
            if (plat::ScriptKeyDown(dik)) keys[dik] = 0x80;
    }

    static void ReadMouse(DIMOUSESTATE& state)
    {
        int dx = 0, dy = 0, scriptX = 0, scriptY = 0;
        const Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy); // sums motion since last read
        // Script motion is added to the real motion.
        plat::TakeScriptMouseMotion(scriptX, scriptY);
        state.lX = dx + scriptX;
        state.lY = dy + scriptY;
        // The wheel is never reported.
        state.lZ = 0;
        // The order matches rgbButtons: left, right, middle.
        const Uint32 masks[3] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
        for (int b = 0; b < 3; ++b)
            state.rgbButtons[b] = (buttons & masks[b]) || plat::ScriptMouseButton(b) ? 0x80 : 0;
        state.rgbButtons[3] = 0;
    }

    bool mouse_;
    ULONG references_ = 1;
    bool formatSet_ = false;
    bool exclusive_ = false;
    bool acquired_ = false;
    uint32_t focusLosses_ = 0;
};

class DirectInput final : public IDirectInput8A {
public:
    ULONG Release() override
    {
        if (--references_ > 0) return references_;
        delete this;
        return 0;
    }

    HRESULT CreateDevice(REFGUID device, LPDIRECTINPUTDEVICE8A* result, LPUNKNOWN outer) override
    {
        if (!result) return DIERR_INVALIDPARAM;
        *result = nullptr;
        // Aggregation is refused.
        if (outer) return DIERR_NOINTERFACE;
        const bool mouse = device == GUID_SysMouse;
        if (!mouse && !(device == GUID_SysKeyboard)) return DIERR_NOINTERFACE;
        // Each fault value fails only its own device kind.
        if (fault == (mouse ? plat::dinput::Fault::Mouse : plat::dinput::Fault::Keyboard))
            return DIERR_GENERIC;
        *result = new Device(mouse);
        return DI_OK;
    }

private:
    ULONG references_ = 1;
};

} // namespace

namespace plat::dinput {

void SetFault(Fault newFault) { fault = newFault; }

} // namespace plat::dinput

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID interfaceId, LPVOID* result,
                           LPUNKNOWN outer)
{
    if (!result) return DIERR_INVALIDPARAM;
    *result = nullptr;
    // Only exactly version 0x0800 with IID_IDirectInput8A is accepted.
    if (version != DIRECTINPUT_VERSION || !(interfaceId == IID_IDirectInput8A) || outer)
        return DIERR_NOINTERFACE;
    // The Create fault, or a failure of plat::EnsureVideo, gives DIERR_GENERIC.
    if (fault == plat::dinput::Fault::Create || !plat::EnsureVideo()) return DIERR_GENERIC;
    *result = static_cast<IDirectInput8A*>(new DirectInput);
    return DI_OK;
}
