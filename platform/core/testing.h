// What unit tests drive the platform layer with: virtual keys, mouse and window events, the
// clock, scripts, and faults that reach the game's failure paths. Not used by the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat::testing {

// Back to the start-up state: windows destroyed, classes, messages, quit request, virtual
// input, script, focus override, back-buffer size, faults and message-box log cleared,
// frame count 0, real clock, no sleep hook.
void ResetAll();

// Virtual devices merged into DirectInput reads (DirectInput key codes; buttons 0 left,
// 1 right, 2 middle).
void KeyDown(int dikCode);
void KeyUp(int dikCode);
void MouseButton(int button, bool down);
void MouseMove(int dx, int dy);

// The window manager's close button: WM_CLOSE for the main window.
void CloseWindow();
// Takes the input focus away (false) or gives it back (true).
void SetFocus(bool focused);

// Scripted clock: GetTickCount advances stepPerFrame at every present, and by 1 ms per call
// once a frame has read it more than 64 times. SetTicks / AdvanceTicks move it directly
// (selecting the scripted clock with step 0 when it is not in use).
void UseVirtualClock(uint32_t stepPerFrame);
void SetTicks(uint32_t ticks);
void AdvanceTicks(uint32_t milliseconds);
// Every Sleep call is reported to the hook with its milliseconds, before it sleeps (or
// returns at once under the scripted clock); null removes the hook.
void OnSleep(void (*hook)(uint32_t milliseconds));

// Installs a script in the VANTRO_SCRIPT format; returns the reports of bad lines (skipped).
std::vector<std::string> LoadScript(const std::string& text);

// Faults: the next CreateWindowExA fails; DirectInput creation or one device's creation fails.
void FailNextWindowCreation();
enum class InputFault { None, Create, Keyboard, Mouse };
void FailDirectInput(InputFault fault);

// DirectMusic's objects cannot be created (the DirectMusic engine then cannot start).
void FailDirectMusic(bool fail);

// What a mixer slot plays: slot -1 is the music stream, 0 to 31 the mixer channels. The file
// is the resolved path, empty while the slot is silent; the volume runs from 0 to 128.
struct SoundVoice {
    std::string file;
    int volume = 0;
    bool loop = false;
};
SoundVoice Voice(int slot);
// Ends what the slot plays as if it had played out; the end notice comes with the next
// window-message pump.
void FinishSound(int slot);

// Every message box shown since the last reset, as "caption: text".
const std::vector<std::string>& MessageBoxes();

} // namespace plat::testing
