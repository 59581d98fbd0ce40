// The one Win32 call the music-list tool makes, a message box, backed by Qt.
#pragma once

// In a namespace of its own, so that a program linking the game's Win32 stand-in too gets
// no clash of names.
namespace vcl {

struct HWND__;
using HWND = HWND__*;
using UINT = unsigned int;

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr int IDOK = 1;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows a modal box with text, caption and the buttons of type (MB_OK or MB_YESNO); the
// tool passes no owner, so it is centred on the screen. Returns the button pressed (IDOK,
// IDYES or IDNO); closing a yes/no box without an answer counts as IDNO.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

} // namespace vcl

using vcl::HWND;
using vcl::IDNO;
using vcl::IDOK;
using vcl::IDYES;
using vcl::MB_ICONWARNING;
using vcl::MB_OK;
using vcl::MB_YESNO;
using vcl::MessageBoxA;
using vcl::UINT;
