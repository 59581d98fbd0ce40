// Services shared by the platform stand-ins: SDL start-up, the path resolver, the clock,
// the frame counter, scripted input and the headless switch. Only platform/ code includes
// this header; the game reaches these services through the Win32-style interfaces.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct SDL_Window;

// Ends the program with a message naming a platform mode the game does not use.
#define PLATFORM_UNSUPPORTED(what) ::plat::Unsupported(what, __FILE__, __LINE__)

namespace plat {

// True when VANTRO_HEADLESS=1: SDL dummy video and audio drivers, software renderer,
// message boxes printed to standard error instead of shown.
bool Headless();

// Points SDL at the headless drivers. By hint, not by the environment: SDL's threads read the
// environment (the audio thread does as it starts), and setenv under them can crash them.
void UseHeadlessDrivers();

// Starts SDL's video and event subsystems once (dummy drivers when headless).
// Returns false when SDL cannot start.
bool EnsureVideo();

// Maps a Windows relative path ("art assests\\x.png") onto a real file: backslashes become
// separators and each component is matched without regard to case against what exists.
// Components that do not exist are kept as given (so a new file can be created); when
// writing, an existing file or folder of another case is reused rather than twinned.
std::string ResolvePath(const std::string& windowsPath);

// fopen through ResolvePath.
FILE* OpenFile(const std::string& windowsPath, const char* mode);

// The SDL window behind the game's main window, or null before it is created.
SDL_Window* MainSdlWindow();
void SetMainSdlWindow(SDL_Window* window);

// True while the main window has the input focus (always true when headless, unless a
// test or script takes the focus away).
bool WindowHasFocus();

// Pumps SDL's events: window close becomes WM_CLOSE, key presses WM_KEYDOWN and WM_CHAR in
// the Win32 message queue; focus changes are tracked; mouse motion never becomes a message.
// Scripted events for the frame now being built are applied first. Called by PeekMessageA
// and by every DirectInput device read.
void PumpEvents();

// Milliseconds from a fixed base well above 0, wrapping at 32 bits (GetTickCount).
uint32_t Ticks();

// Called by Present: counts the frame (frames are numbered from 1) and advances the
// scripted clock by its per-frame step.
void OnPresent();
// Number of frames presented so far.
uint32_t FramesPresented();
// VANTRO_CAPTURE folder, or empty when frames are not captured.
const std::string& CaptureDir();

// The virtual input devices that scripts and tests drive. DirectInput reads merge them with
// the real keyboard and mouse.
bool ScriptKeyDown(int dikCode);
bool ScriptMouseButton(int button);          // 0 left, 1 right, 2 middle
void TakeScriptMouseMotion(int& dx, int& dy); // motion since the last call

// Prints "unsupported platform use: <what> (file:line)" to standard error and aborts.
[[noreturn]] void Unsupported(const char* what, const char* file, int line);

// Called by the renderer when its back buffer exists: GetClientRect of the main window then
// reports this size instead of the window's creation size.
void SetBackBufferSize(int width, int height);

// True when VANTRO_WINDOWED=1: a normal resizable window instead of full screen.
bool Windowed();

// Counts focus losses of the main window; a device acquired before the latest one has lost
// its acquisition.
uint32_t FocusLossCount();

} // namespace plat
