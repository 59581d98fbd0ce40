// Declarations shared by the platform stand-ins but not offered to the renderer or the game:
// the window-message queue, the virtual input devices, the clock modes and test resets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/core.h"

struct HWND__;

namespace plat {

// Starts the session once: reads VANTRO_SCRIPT (reporting bad lines) and starts the clock.
void StartSession();

// ---- Window-message queue (core/messages.cpp) ----

struct QueuedMessage {
    HWND__* window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

void PostWindowMessage(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Takes the oldest waiting message; false when none is waiting.
bool TakeWindowMessage(QueuedMessage& out);
// Quit request: kept until taken, whether or not a window or loop exists.
void PostQuit(int exitCode);
bool TakeQuit(int& exitCode);
void ClearMessages();

// The game's main window (the first one created).
HWND__* MainWindow();
void SetMainWindow(HWND__* window);

// Back-buffer size set by the renderer; false while none is set.
bool BackBufferSize(int& width, int& height);
void ClearBackBufferSize();

// Every message box of the run, as "caption: text".
void RecordMessageBox(const std::string& caption, const std::string& text);
const std::vector<std::string>& MessageBoxLog();
void ClearMessageBoxLog();

// Focus override from a script or test: -1 none, 0 lost, 1 gained.
void SetFocusOverride(int state);
// Counts a focus loss and gives the system pointer back.
void NoteFocusLost();

// ---- Virtual input devices (core/script.cpp) ----

void SetScriptKey(int dikCode, bool down);
void SetScriptMouseButton(int button, bool down);
void AddScriptMouseMotion(int dx, int dy);
void ResetScriptDevices();
// Applies the scripted events of the frame now being built (and any earlier ones not yet
// applied); called first by every PumpEvents.
void ApplyDueScriptEvents();

// ---- Clock (core/clock.cpp) ----

void UseVirtualClock(uint32_t stepPerFrame);
void UseRealClock();
bool VirtualClock();
void SetVirtualTicks(uint32_t ticks);
void AdvanceVirtualTicks(uint32_t milliseconds);
void ResetFrames();
// Called at every present after the scripted clock has moved, with its ticks (the audio
// capture follows it); null removes it.
void SetPresentHook(void (*hook)(uint32_t ticks));
// Told of every Sleep call with its milliseconds, whichever clock is in use; null removes it.
void SetSleepHook(void (*hook)(uint32_t milliseconds));
void NoteSleep(uint32_t milliseconds);

// ---- Keyboard translation (dinput8/dik_table.cpp) ----

// The DirectInput key code of an SDL scancode, 0 for a key without one.
int DikFromScancode(int scancode);

// ---- Windows-1252 (win32/win32_system.cpp) ----

uint32_t UnicodeFromCp1252(uint8_t byte);
// The Windows-1252 byte of a code point, or -1 when it has none.
int Cp1252FromUnicode(uint32_t codePoint);
std::string Utf8FromCp1252(const std::string& text);

// ---- Test resets of the stand-ins ----

namespace win32 {
void ResetForTests(); // destroys the windows, forgets the classes and faults
void FailNextWindowCreation();
} // namespace win32

namespace dinput {
enum class Fault { None, Create, Keyboard, Mouse };
void SetFault(Fault fault);
} // namespace dinput

namespace dmusic {
void SetFault(bool failCreation); // CoCreateInstance fails
} // namespace dmusic

} // namespace plat
