// CControlLoop: the application object that owns the window, the renderer, the input
// manager, the sound system and the world; the main loop's passes and the start-up waits.
#pragma once

#include "platform/win32/win32.h"

#include <cstdint>
#include <cstdio>

class CWorld;
class CGraphics;
class CInput;
class CSoundSystem;

class CControlLoop {
public:
    HICON icon;
    CWorld* world;
    CGraphics* graphics;
    CInput* input;
    CSoundSystem* sound;
    HWND window;

    // Builds everything in start-up order; on any failure undoes what it made and sets
    // *success to false (the caller sets it to true beforehand).
    explicit CControlLoop(bool* success);
    // Releases the world, sound, input, renderer and window, in that order.
    ~CControlLoop();

    // Registers the class "VANTRO" and creates and shows the window; false when the window
    // cannot be created.
    bool CreateMainWindow();
    // Destroys the window and forgets its class and icon.
    void DestroyMainWindow();

    // One pass of the main loop: at most one message and at most one frame, then a 1 ms
    // sleep. False once the quit message has been taken.
    bool RunPass();
    // One frame: input, world update, drawing (or lost-device recovery), the Escape rule and
    // the quit test.
    void RunFrame();
    // What a released Escape does to the overlay pages.
    void OnEscapeReleased();

private:
    bool ReadWorldFile(uint16_t* sectorCount);
    void Fail(bool* success);
    void ReleaseAll();
};

// The main window, while it exists.
extern HWND MainWindow;

// The sector count of the world file: optional white space, then an unsigned decimal number
// of at most 65535; 0 when the file holds no such number.
uint16_t ParseSectorCount(FILE* file);

// The application object, created on the first call; null when it cannot be created.
CControlLoop* GetApp();
// The application object once it is built, without building it; null before.
CControlLoop* BuiltApp();
// The application's world; null when there is no application.
CWorld* GameWorld();
// Destroys the application object, if any.
void DestroyApp();

// WM_CLOSE posts the quit message (the window stays until shut-down); all else is default.
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Waits until a keyboard key is down or ms milliseconds have passed, sleeping 1 ms between
// looks; returns at once for 0 or less or when the window is closed. Without usable input
// devices the time is waited out.
void WaitForKeyOrTimeout(int ms);

// For waits that spin inside one pass: takes the window messages waiting (a window close
// posts the quit message) and returns true once the program is to end.
bool WaitMustEnd();
