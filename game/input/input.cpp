// CInput: DirectInput devices, the per-frame poll into actions and the cursor.
#include "game/input/input.h"

#include "game/graphics/graphics.h"

#include <new>

namespace {

// The single engine-wide input manager; Instance creates it, and Shutdown deletes it and sets it
// back to null, so a later Instance call builds a fresh one.
CInput* g_input = nullptr;

// Starting cursor position in view units; Init sets the cursor back to this point each time it
// runs its set-up.
constexpr int16_t kCursorStartX = 512;
constexpr int16_t kCursorStartY = 336;
// Keyboard: non-exclusive, foreground, Windows key disabled. Mouse: exclusive, foreground.
constexpr DWORD kKeyboardLevel = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY;
constexpr DWORD kMouseLevel = DISCL_EXCLUSIVE | DISCL_FOREGROUND;
// Number of buffered keyboard events asked for through DIPROP_BUFFERSIZE; ReadKeyboard reads the
// immediate state with GetDeviceState and not this buffer.
constexpr DWORD kKeyboardBufferSize = 16;

} // namespace

CInput* CInput::Instance()
{
    // With nothrow new, g_input stays null when allocation fails, so the next call tries again.
    if (!g_input)
        g_input = new (std::nothrow) CInput();
    return g_input;
}

void CInput::Shutdown()
{
    if (!g_input)
        return;
    // The destructor is defaulted and releases nothing, so the devices have to be released here
    // before the delete.
    g_input->ReleaseDevices();
    delete g_input;
    g_input = nullptr;
}

CInput::CInput()
    : actionMask(0), bindings{}, initialized(false), directInput(nullptr), keyboard(nullptr),
      mouse(nullptr), cursorX(kCursorStartX), cursorY(kCursorStartY), window(nullptr),
      sensitivity(1.0f)
{
    BuildKeyNames();
    // The window must be found before Init, because both device set-ups pass it to
    // SetCooperativeLevel.
    window = FindWindowA("VANTRO", nullptr);
    Init();
    // This leaves the instance inert: ReadDevices returns false while initialized is false, so no
    // action ever reads as held.
    if (!initialized)
        ReleaseDevices();
}

CInput::~CInput() = default;

void CInput::ReleaseDevices()
{
    if (mouse) {
        mouse->Unacquire();
        mouse->Release();
        mouse = nullptr;
    }
    if (keyboard) {
        keyboard->Unacquire();
        keyboard->Release();
        keyboard = nullptr;
    }
    if (directInput) {
        directInput->Release();
        directInput = nullptr;
    }
}

void CInput::Init()
{
    // A second run would put the defaults back over custom bindings and create the devices again
    // over the existing pointers.
    if (initialized)
        return;
    cursorX = kCursorStartX;
    cursorY = kCursorStartY;
    actionMask = 0;
    // The defaults are stored before any device step, so the bindings are usable even when set-up
    // fails.
    SetDefaultBindings();
    HRESULT hr = DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION,
                                    IID_IDirectInput8A, reinterpret_cast<void**>(&directInput),
                                    nullptr);
    if (FAILED(hr) || !directInput)
        return;
    if (!CreateKeyboard())
        return;
    if (!CreateMouse())
        return;
    initialized = true;
}

bool CInput::CreateKeyboard()
{
    bool ok = SUCCEEDED(directInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr)) &&
              SUCCEEDED(keyboard->SetDataFormat(&c_dfDIKeyboard)) &&
              SUCCEEDED(keyboard->SetCooperativeLevel(window, kKeyboardLevel));
    if (ok) {
        DIPROPDWORD buffer = {};
        buffer.diph.dwSize = sizeof(DIPROPDWORD);
        buffer.diph.dwHeaderSize = sizeof(DIPROPHEADER);
        buffer.diph.dwObj = 0;
        buffer.diph.dwHow = DIPH_DEVICE;
        buffer.dwData = kKeyboardBufferSize;
        // DirectInput accepts the buffer-size property only on a device that is not yet acquired,
        // which is why this comes before Acquire.
        ok = SUCCEEDED(keyboard->SetProperty(DIPROP_BUFFERSIZE, &buffer.diph));
    }
    if (!ok) {
        ReleaseDevices();
        return false;
    }
    // The result of Acquire is ignored; ReadKeyboard acquires again when a later read fails, for
    // example after the window loses the foreground.
    keyboard->Acquire();
    return true;
}

bool CInput::CreateMouse()
{
    bool ok = SUCCEEDED(directInput->CreateDevice(GUID_SysMouse, &mouse, nullptr)) &&
              SUCCEEDED(mouse->SetDataFormat(&c_dfDIMouse)) &&
              SUCCEEDED(mouse->SetCooperativeLevel(window, kMouseLevel));
    if (!ok) {
        ReleaseDevices();
        return false;
    }
    mouse->Acquire();
    return true;
}

bool CInput::ReadKeyboard(BYTE keys[256])
{
    if (!keyboard)
        return false;
    // A lost or unacquired device fails the first read, so the code tries one Acquire and a second
    // read before it gives up.
    if (SUCCEEDED(keyboard->GetDeviceState(256, keys)))
        return true;
    if (FAILED(keyboard->Acquire()))
        return false;
    return SUCCEEDED(keyboard->GetDeviceState(256, keys));
}

bool CInput::ReadMouse(DIMOUSESTATE* state)
{
    if (!mouse)
        return false;
    if (SUCCEEDED(mouse->GetDeviceState(sizeof(DIMOUSESTATE), state)))
        return true;
    if (FAILED(mouse->Acquire()))
        return false;
    return SUCCEEDED(mouse->GetDeviceState(sizeof(DIMOUSESTATE), state));
}

// One poll; false when a device could not be read (what it drives is then left alone).
bool CInput::ReadDevices()
{
    if (!initialized)
        return false;

    BYTE keys[256];
    if (!ReadKeyboard(keys))
        return false;
    for (int a = 0; a < ActionCount; ++a) {
        if (bindings[a] >= 256)
            continue;
        // Masking with 0xFF keeps any code, even a negative one from a profile, inside the
        // 256-byte array; bit 0x80 marks a pressed key.
        if (keys[bindings[a] & 0xFF] & 0x80)
            actionMask |= 1u << a;
        else
            actionMask &= ~(1u << a);
    }

    DIMOUSESTATE state;
    if (!ReadMouse(&state))
        return false;
    // Mouse movement is relative; it is scaled and then truncated toward zero. For example, lX 5
    // at level 1 (0.333) moves the cursor 1 unit.
    cursorX = static_cast<int16_t>(cursorX + static_cast<int>(state.lX * sensitivity));
    cursorY = static_cast<int16_t>(cursorY + static_cast<int>(state.lY * sensitivity));

    RECT client = {};
    GetClientRect(window, &client);
    float zoom = CGraphics::Instance()->GetScale();
    int maxX = static_cast<int>(client.right * zoom);
    // The limits are the client size times the graphics scale; the vertical limit also leaves out
    // HudHeight.
    int maxY = static_cast<int>(client.bottom * zoom) - HudHeight;
    if (cursorX < 0)
        cursorX = 0;
    else if (cursorX > maxX)
        cursorX = static_cast<int16_t>(maxX);
    if (cursorY < 0)
        cursorY = 0;
    else if (cursorY > maxY)
        cursorY = static_cast<int16_t>(maxY);

    for (int a = 0; a < ActionCount; ++a) {
        if (bindings[a] < 256)
            continue;
        // Only a damaged profile can hold a code past the four button bytes.
        int button = bindings[a] & 0xFF;
        // Codes 256-259 select rgbButtons[0..3]. For a higher code, this test makes the action
        // read as released.
        bool held = bindings[a] <= 259 && (state.rgbButtons[button] & 0x80);
        if (held)
            actionMask |= 1u << a;
        else
            actionMask &= ~(1u << a);
    }
    return true;
}

void CInput::Poll()
{
    // The result is dropped. After a failed read, the previous mask and cursor stay as they were.
    ReadDevices();
}

bool CInput::IsActionDown(int action) const
{
    if (action < 0 || action >= ActionCount)
        return false;
    return (actionMask >> action) & 1u;
}

void CInput::SetMouseSensitivity(int8_t level)
{
    // The level is multiplied by one third: level 3 gives 1.0 and level 6 gives 2.0. Level 0
    // freezes the cursor, and a negative level reverses its movement.
    sensitivity = level * 0.33333334f;
}
