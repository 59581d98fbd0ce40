// The Win32 subset the game is written against: types, window class and window, the message
// queue, message boxes, the tick counter, sleep and the code-page conversion.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Basic types ------------------------------------------------------------------------------

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using UINT = unsigned int;
using INT = int;
using ATOM = WORD;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HRESULT = int32_t;
using CHAR = char;
using WCHAR = wchar_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPVOID = void*;

#define WINAPI
#define CALLBACK
#define APIENTRY

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// ---- Result codes -----------------------------------------------------------------------------

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

// ---- Handles ----------------------------------------------------------------------------------

struct HWND__;
struct HINSTANCE__;
struct HICON__;
struct HCURSOR__;
struct HBRUSH__;
struct HDC__;
struct HMENU__;
using HWND = HWND__*;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HICON = HICON__*;
using HCURSOR = HCURSOR__*;
using HBRUSH = HBRUSH__*;
using HDC = HDC__*;
using HMENU = HMENU__*;
using HANDLE = void*;
using HGDIOBJ = void*;

// ---- COM basics shared by the DirectX-style interfaces ----------------------------------------

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}

// Base of every COM-style interface: Release drops one reference and returns the count left.
class IUnknown {
public:
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

// ---- Structures -------------------------------------------------------------------------------

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
};
using LPMSG = MSG*;

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

// ---- Messages and constants -------------------------------------------------------------------

inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_CHAR = 0x0102;

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr int IDOK = 1;

inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr DWORD WS_POPUP = 0x80000000u;
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_SHARED = 0x8000;
#define IDC_ARROW (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32512)))
inline constexpr int WHITE_BRUSH = 0;
inline constexpr UINT CP_ACP = 0;

// ---- Functions --------------------------------------------------------------------------------

// The game's entry point; the layer's main() calls it and exits with its result.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

// A non-null token for the program's module (only NULL as the name is supported).
HINSTANCE GetModuleHandleA(LPCSTR moduleName);

// Loads an icon (IMAGE_ICON with LR_LOADFROMFILE) from an .ico file; the entry closest to
// width x height is used. NULL when the file is missing or holds no usable image.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
// Frees an icon from LoadImageA. FALSE for NULL.
BOOL DestroyIcon(HICON icon);
// Tokens that are only stored in a window class.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR cursorName);
HGDIOBJ GetStockObject(int object);

// Registers a window class (name, window procedure, icon). 0 when the name is taken.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// Forgets a class. FALSE when no class of that name exists.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);

// Creates the (hidden) window of a registered class: full screen over the desktop, or a
// resizable window of the given size when VANTRO_WINDOWED=1. NULL when the class is unknown
// or the window cannot be created.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
// Shows (SW_SHOW) or hides (SW_HIDE) the window; returns whether it was visible before.
BOOL ShowWindow(HWND window, int showCommand);
// Destroys a window. FALSE for an unknown window.
BOOL DestroyWindow(HWND window);
// The window's device context (a token); NULL for an unknown window.
HDC GetDC(HWND window);
// Gives the device context back; 1 when it belonged to the window.
int ReleaseDC(HWND window, HDC dc);
// The first window of the class (case-insensitive) and, when given, the title. NULL if none.
HWND FindWindowA(LPCSTR className, LPCSTR windowName);
// Client area: (0, 0, back-buffer width, back-buffer height) once the renderer has set its
// back buffer, else the window's creation size. FALSE for an unknown window.
BOOL GetClientRect(HWND window, LPRECT rect);

// Takes the next message (at most one per call; window close, key-down and character messages
// come from the system's events, WM_QUIT once the queue is empty after PostQuitMessage).
// Only a NULL window filter and the range 0, 0 are supported, and with PM_NOREMOVE the range
// WM_QUIT, WM_QUIT, which tells whether the quit message is waiting without taking it.
// FALSE when nothing is waiting.
BOOL PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage);
// Character messages already come from the system's text input: does nothing, returns FALSE.
BOOL TranslateMessage(const MSG* message);
// Calls the window procedure of the message's window class; returns its result (0 if none).
LRESULT DispatchMessageA(const MSG* message);
// Default handling: nothing is done, 0 is returned.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Asks the queue to deliver WM_QUIT (wParam = exitCode) once the waiting messages are taken;
// kept even when posted before any window or loop exists.
void PostQuitMessage(int exitCode);

// Shows a modal message box and waits until it is dismissed; headless it prints
// "caption: text" to standard error and returns at once. Returns IDOK.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Milliseconds from a fixed base well above 0; wraps at 2^32.
DWORD GetTickCount();
// Waits at least the given number of milliseconds (returns at once under a scripted clock).
void Sleep(DWORD milliseconds);

// Converts Windows-1252 text to wide characters. With wideCount 0 returns the size needed;
// with byteCount -1 the terminating NUL is converted and counted. 0 when the buffer is short.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int byteCount, LPWSTR wide,
                        int wideCount);
