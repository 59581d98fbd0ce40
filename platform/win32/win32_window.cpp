// Window classes and windows on SDL: creation (full screen over the desktop, or a normal
// window for development), showing, device contexts, lookup and the client rectangle.
#include "platform/core/internal.h"
#include "platform/win32/win32_internal.h"

#include <SDL.h>

#include <strings.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Stores the procedure and icon handle given at registration. The icon's surface is only read when
// a window of the class is created.
struct WindowClass {
    WNDPROC procedure;
    HICON icon;
};

// Class names compare without case, so "Game" and "GAME" are the same class for registering,
// lookup and unregistering.
struct Caseless {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

std::map<std::string, WindowClass, Caseless> classes;
// Live windows in creation order; `FindWindowA` returns the earliest match.
std::vector<HWND> windows;
// Atoms count up from 0xC000 and are not handed out again after unregistering.
ATOM nextAtom = 0xC000;
// One-shot test switch: the next creation of a registered class fails, then the switch clears.
bool failNextWindow = false;

void Forget(HWND window)
{
    // The window leaves the list first, so `IsWindow` rejects the pointer from then on. If it was
    // the main window, the main-window state and back-buffer size are cleared.
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
    if (plat::MainWindow() == window) {
        plat::SetMainWindow(nullptr);
        plat::SetMainSdlWindow(nullptr);
        plat::ClearBackBufferSize();
    }
    if (window->sdl) {
        // Relative mouse mode is released before the SDL window goes away.
        if (SDL_GetRelativeMouseMode()) SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_DestroyWindow(window->sdl);
    }
    delete window;
}

Uint32 WindowFlags(DWORD style)
{
    // Every window starts hidden until `ShowWindow`. Windowed mode ignores the style and makes it
    // resizable; otherwise WS_POPUP gives a borderless window, and any run that is not headless
    // gets full-screen desktop.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (plat::Windowed()) return flags | SDL_WINDOW_RESIZABLE;
    if (style & WS_POPUP) flags |= SDL_WINDOW_BORDERLESS;
    if (!plat::Headless()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return flags;
}

} // namespace

namespace plat::win32 {

WNDPROC ProcedureOf(HWND window) { return IsWindow(window) ? window->procedure : nullptr; }

bool IsWindow(HWND window)
{
    // Only pointers still in the list pass, so a destroyed handle is never dereferenced here.
    return window && std::find(windows.begin(), windows.end(), window) != windows.end();
}

void ResetForTests()
{
    while (!windows.empty()) Forget(windows.back());
    classes.clear();
    failNextWindow = false;
}

void FailNextWindowCreation() { failNextWindow = true; }

} // namespace plat::win32

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass)
{
    // A wrong struct size, or a missing name or procedure, fails with 0.
    if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEXA) ||
        !windowClass->lpszClassName || !windowClass->lpfnWndProc)
        return 0;
    if (windowClass->cbClsExtra != 0 || windowClass->cbWndExtra != 0)
        PLATFORM_UNSUPPORTED("window class extra bytes");
    // A name already registered (ignoring case) fails with 0 and keeps the first registration.
    if (!classes.emplace(windowClass->lpszClassName,
                         WindowClass{windowClass->lpfnWndProc, windowClass->hIcon})
             .second)
        return 0;
    return nextAtom++;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    return className && classes.erase(className) > 0 ? TRUE : FALSE;
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE, LPVOID)
{
    if (parent || menu) PLATFORM_UNSUPPORTED("child windows and window menus");
    if (!className) return nullptr;
    const auto found = classes.find(className);
    if (found == classes.end()) return nullptr;
    // A requested test failure is used up before video is started.
    if (failNextWindow) {
        failNextWindow = false;
        return nullptr;
    }
    // Video is started on the first window.
    if (!plat::EnsureVideo() || width <= 0 || height <= 0) return nullptr;

    const Uint32 flags = WindowFlags(style);
    // In windowed mode the window is centred and the given position is ignored.
    SDL_Rect place = {plat::Windowed() ? int(SDL_WINDOWPOS_CENTERED) : x,
                      plat::Windowed() ? int(SDL_WINDOWPOS_CENTERED) : y, width, height};
    // Without a window manager nobody resizes a full-screen window to the display, while SDL
    // already believes it covers it: the picture would be scaled for the display and cropped.
    // So a full-screen window is made as large as the display from the start.
    SDL_Rect display;
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP &&
        SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0)
        place = display;
    const std::string title = windowName ? windowName : "";
    SDL_Window* sdl = SDL_CreateWindow(plat::Utf8FromCp1252(title).c_str(), place.x, place.y,
                                       place.w, place.h, flags);
    if (!sdl) {
        std::fprintf(stderr, "SDL window could not be created: %s\n", SDL_GetError());
        return nullptr;
    }
    if (found->second.icon && found->second.icon->surface)
        SDL_SetWindowIcon(sdl, found->second.icon->surface);

    HWND window = new HWND__;
    window->sdl = sdl;
    // Stores the class name as spelled at registration, not the caller's spelling.
    window->className = found->first;
    window->title = title;
    window->procedure = found->second.procedure;
    // The creation size is kept even when the SDL window was made display-sized.
    window->width = width;
    window->height = height;
    window->dc.owner = window;
    windows.push_back(window);
    // The first window created becomes the main window until it is destroyed.
    if (!plat::MainWindow()) {
        plat::SetMainWindow(window);
        plat::SetMainSdlWindow(sdl);
    }
    return window;
}

BOOL ShowWindow(HWND window, int showCommand)
{
    if (!plat::win32::IsWindow(window)) return FALSE;
    // Returns the previous visibility, not whether the call changed it.
    const BOOL wasVisible = window->visible ? TRUE : FALSE;
    if (showCommand == SW_SHOW) {
        SDL_ShowWindow(window->sdl);
        SDL_RaiseWindow(window->sdl);
        window->visible = true;
    } else if (showCommand == SW_HIDE) {
        SDL_HideWindow(window->sdl);
        window->visible = false;
    } else {
        PLATFORM_UNSUPPORTED("ShowWindow command other than SW_SHOW and SW_HIDE");
    }
    return wasVisible;
}

BOOL DestroyWindow(HWND window)
{
    if (!plat::win32::IsWindow(window)) return FALSE;
    Forget(window);
    return TRUE;
}

// Each window embeds its one device context, so every call returns the same pointer.
HDC GetDC(HWND window) { return plat::win32::IsWindow(window) ? &window->dc : nullptr; }

int ReleaseDC(HWND window, HDC dc)
{
    // Returns 1 only for that window's own context.
    return plat::win32::IsWindow(window) && dc == &window->dc ? 1 : 0;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName)
{
    for (HWND window : windows) {
        // A null class or title matches any window. The class compares without case; the title
        // must match exactly.
        if (className && strcasecmp(window->className.c_str(), className) != 0) continue;
        if (windowName && window->title != windowName) continue;
        return window;
    }
    return nullptr;
}

BOOL GetClientRect(HWND window, LPRECT rect)
{
    if (!plat::win32::IsWindow(window) || !rect) return FALSE;
    // Windows other than the main one report their creation size.
    int width = window->width;
    int height = window->height;
    // The full-screen device gives its window the back buffer's size.
    if (window == plat::MainWindow()) plat::BackBufferSize(width, height);
    *rect = RECT{0, 0, width, height};
    return TRUE;
}
