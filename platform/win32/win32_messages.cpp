// The message loop's calls (peek, translate, dispatch, default handling, quit) and the
// message box.
#include "platform/core/internal.h"
#include "platform/win32/win32_internal.h"

#include <SDL.h>

#include <cstdio>

BOOL PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage)
{
    // This one form only asks whether WM_QUIT is waiting. It takes the quit and posts it again
    // with the same code, so the next removing peek still returns it.
    if (!window && filterMin == WM_QUIT && filterMax == WM_QUIT && removeMessage == PM_NOREMOVE) {
        // Whether the quit message is waiting, leaving it for the next taking peek.
        int exitCode = 0;
        if (!message || !plat::TakeQuit(exitCode)) return FALSE;
        plat::PostQuit(exitCode);
        *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, plat::Ticks()};
        return TRUE;
    }
    // Apart from that form, only unfiltered peeks that remove the message are supported.
    if (window || filterMin || filterMax) PLATFORM_UNSUPPORTED("PeekMessageA filters");
    if (removeMessage != PM_REMOVE) PLATFORM_UNSUPPORTED("PeekMessageA without PM_REMOVE");
    if (!message) return FALSE;
    // SDL events are pumped into the queue before anything is taken from it.
    plat::PumpEvents();
    plat::QueuedMessage queued;
    // Window messages are returned before the quit, so a quit posted behind queued messages comes
    // out only after they drain.
    if (plat::TakeWindowMessage(queued)) {
        *message = MSG{queued.window, queued.message, queued.wParam, queued.lParam, plat::Ticks()};
        return TRUE;
    }
    int exitCode = 0;
    if (plat::TakeQuit(exitCode)) {
        *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, plat::Ticks()};
        return TRUE;
    }
    return FALSE;
}

// Produces no character messages and always returns FALSE.
BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* message)
{
    if (!message) return 0;
    // Messages for destroyed or unknown windows are dropped and return 0.
    const WNDPROC procedure = plat::win32::ProcedureOf(message->hwnd);
    if (!procedure) return 0;
    return procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

// Default handling does nothing and returns 0 for every message.
LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }

void PostQuitMessage(int exitCode) { plat::PostQuit(exitCode); }

namespace {

// A box over a full-screen window can end up hidden behind it, and the captured pointer
// could not reach its button: leave both while the box is up.
int ShowBox(HWND owner, const std::string& text, const std::string& caption)
{
    SDL_Window* screen = plat::MainSdlWindow();
    const bool fullScreen =
        screen && (SDL_GetWindowFlags(screen) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                      SDL_WINDOW_FULLSCREEN_DESKTOP;
    const bool relative = SDL_GetRelativeMouseMode() == SDL_TRUE;
    if (relative) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (fullScreen) {
        SDL_SetWindowFullscreen(screen, 0);
        SDL_MinimizeWindow(screen);
    }
    // The box gets a parent only when the screen was not full-screen and the owner is still a live
    // window; otherwise it is shown without a parent.
    SDL_Window* parent = fullScreen || !plat::win32::IsWindow(owner) ? nullptr : owner->sdl;
    // If SDL cannot show the box, the text goes to stderr so it is not lost.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, plat::Utf8FromCp1252(caption).c_str(),
                                 plat::Utf8FromCp1252(text).c_str(), parent) != 0)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // Undoes the changes above in reverse order: the window is restored, full screen is set again,
    // then the window is raised.
    if (fullScreen) {
        SDL_RestoreWindow(screen);
        SDL_SetWindowFullscreen(screen, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_RaiseWindow(screen);
    }
    if (relative) SDL_SetRelativeMouseMode(SDL_TRUE);
    return IDOK;
}

} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (type != MB_OK) PLATFORM_UNSUPPORTED("message box types other than MB_OK");
    const std::string body = text ? text : "";
    const std::string title = caption ? caption : "";
    // Every box is recorded, including in headless runs. Headless runs, or runs where video cannot
    // start, print to stderr and report IDOK.
    plat::RecordMessageBox(title, body);
    if (plat::Headless() || !plat::EnsureVideo()) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
        return IDOK;
    }
    return ShowBox(owner, body, title);
}
