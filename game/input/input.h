// CInput: the keyboard and mouse through DirectInput, folded into eighteen actions, the
// cursor, the key bindings and the key-name table.
#pragma once

#include "platform/dinput8/dinput8.h"
#include "platform/win32/win32.h"

#include <cstdint>
#include <map>
#include <string>

// Number of input actions; each is bound to a key code 1-255 or a mouse button 256-258.
constexpr int ActionCount = 18;

// Key code -> name of every key that can be bound (filled once by BuildKeyNames).
extern std::map<int, std::string> KeyNames;

// Fills KeyNames with its 102 entries when it is empty; does nothing otherwise.
void BuildKeyNames();

class CInput {
public:
    uint32_t actionMask;             // bit a set while action a was held at the last read
    int32_t bindings[ActionCount];   // key code or mouse code per action
    bool initialized;                // DirectInput, keyboard and mouse all set up
    IDirectInput8A* directInput;
    IDirectInputDevice8A* keyboard;
    IDirectInputDevice8A* mouse;
    int16_t cursorX;                 // view units, 0 at the left edge
    int16_t cursorY;                 // view units, 0 just below the status band
    HWND window;                     // the game window, found by its class name
    float sensitivity;               // factor applied to mouse movement

    // The one input manager, built on the first call. When its devices cannot be set up it
    // is returned inert (nothing reads as held). Null only when memory runs out.
    static CInput* Instance();
    // Releases the devices and DirectInput and destroys the instance.
    static void Shutdown();

    // Sets the defaults and creates DirectInput, the keyboard and the mouse; does nothing
    // once initialized. Leaves `initialized` false when any step fails.
    void Init();
    // Create and set up one device; false (with every device released) on failure.
    bool CreateKeyboard();
    bool CreateMouse();

    // Reads both devices and updates the action mask and the cursor. A device that cannot
    // be read leaves what it drives unchanged.
    void Poll();
    // True when the action was held at the last read; false outside 0-17.
    bool IsActionDown(int action) const;
    // Sensitivity = level / 3 (level 3 moves the cursor by exactly the mouse movement).
    void SetMouseSensitivity(int8_t level);

    // Stores the eighteen default bindings.
    void SetDefaultBindings();
    // The eighteen bindings, in action order.
    int32_t* GetBindings();
    // Copy between the bindings and the profile's binding set 0 or 1; other sets do nothing.
    void LoadBindings(uint32_t set);
    void SaveBindings(uint32_t set);
    // Name of the key bound to the action; empty outside 0-17 or for a code without a name.
    std::string GetBindingName(int action) const;
    // Binds the action to the first named key or mouse button held now, swapping with the
    // action 0-14 that had it; true when bound or cancelled (the action-16 key). Action 15
    // only reports whether any key is held. False when nothing usable is held, for actions
    // above 15 and when the devices cannot be read.
    bool CaptureBinding(int action);

private:
    CInput();
    ~CInput();
    void ReleaseDevices();
    bool ReadKeyboard(BYTE keys[256]);
    bool ReadMouse(DIMOUSESTATE* state);
    bool ReadDevices();
    bool TryBind(int action, int32_t code);
    void WaitForClickRelease();
};
