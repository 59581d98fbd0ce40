// The objects behind the Win32 handles of the stand-in.
#pragma once

#include <string>

#include "platform/win32/win32.h"

struct SDL_Window;
struct SDL_Surface;

struct HDC__ {
    HWND owner;
};

struct HWND__ {
    SDL_Window* sdl = nullptr;
    std::string className;
    std::string title;
    WNDPROC procedure = nullptr;
    int width = 0; // creation size
    int height = 0;
    bool visible = false;
    HDC__ dc{nullptr};
};

struct HICON__ {
    SDL_Surface* surface = nullptr;
};

namespace plat::win32 {

// The window procedure of a live window's class; null for an unknown window.
WNDPROC ProcedureOf(HWND window);
// True for a window that exists.
bool IsWindow(HWND window);

} // namespace plat::win32
