// SDL start-up, the environment switches and the event pump that turns SDL's events into
// window messages and focus changes.
#include "platform/core/audio.h"
#include "platform/core/internal.h"
#include "platform/win32/win32.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace plat {
namespace {

// Set only after EnsureVideo has started SDL's video and event subsystems; PumpEvents and
// NoteFocusLost make no SDL calls until then.
bool videoStarted = false;
SDL_Window* mainSdlWindow = nullptr;
// -1 means no override, 0 forces "unfocused" and 1 forces "focused"; WindowHasFocus reads it
// before anything else.
int focusOverride = -1;
// Counts NoteFocusLost calls, which come from SDL focus-lost events and from an override to 0
// while the focus was held.
uint32_t focusLosses = 0;

// Only the exact value "1" switches on; an unset variable or any other text such as "true" reads
// as off.
bool EnvironmentSwitch(const char* name)
{
    const char* value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
}

void PostCharacters(const char* utf8)
{
    // Decode UTF-8; characters outside Windows-1252 have no character message.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        uint32_t code = *p;
        // The lead byte gives the number of continuation bytes and keeps only its payload bits.
        // For "é" (C3 A9): C3 gives extra 1, the mask 0x1F leaves 0x03, and the loop makes (0x03
        // << 6) | 0x29 = 0xE9.
        int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        if (extra) code &= 0x3Fu >> extra;
        ++p;
        // The loop stops early at any byte that is not 10xxxxxx, including the terminating NUL, so
        // a truncated sequence never reads past the string.
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) code = (code << 6) | (*p & 0x3F);
        const int byte = Cp1252FromUnicode(code);
        // A negative result means the character has no single-byte form and is dropped; nothing is
        // posted while there is no main window.
        if (byte >= 0 && MainWindow()) PostWindowMessage(MainWindow(), WM_CHAR, byte, 1);
    }
}

void Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: // window manager, Alt+F4 or SIGINT: the window is asked to close
        if (MainWindow()) PostWindowMessage(MainWindow(), WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE && MainWindow())
            PostWindowMessage(MainWindow(), WM_CLOSE, 0, 0);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            NoteFocusLost();
        break;
    case SDL_KEYDOWN:
        if (MainWindow()) {
            const int dik = DikFromScancode(event.key.keysym.scancode);
            // lParam holds a repeat count of 1 in the low word, the DirectInput code in bits 16
            // and up, and bit 30 for auto-repeats; wParam also carries the DirectInput code.
            const intptr_t lParam = 1 | (static_cast<intptr_t>(dik) << 16) |
                                    (event.key.repeat ? (1 << 30) : 0);
            PostWindowMessage(MainWindow(), WM_KEYDOWN, static_cast<uintptr_t>(dik), lParam);
        }
        break;
    case SDL_TEXTINPUT:
        PostCharacters(event.text.text);
        break;
    default: // mouse buttons, key releases and the rest are read through DirectInput
        break;
    }
}

} // namespace

bool Headless()
{
    // The environment is read once, on the first call; later changes to the variable are not seen.
    static const bool headless = EnvironmentSwitch("VANTRO_HEADLESS");
    return headless;
}

bool Windowed()
{
    static const bool windowed = EnvironmentSwitch("VANTRO_WINDOWED");
    return windowed;
}

void UseHeadlessDrivers()
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
}

bool EnsureVideo()
{
    if (videoStarted) return true;
    // The dummy drivers have to be hinted before the subsystem starts, or SDL would pick real
    // ones.
    if (Headless()) UseHeadlessDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL video could not start: %s\n", SDL_GetError());
        return false;
    }
    // Motion is read as relative state; as messages it would cost the main loop frames.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    // Without text input enabled SDL sends no SDL_TEXTINPUT events, and PostCharacters would never
    // run.
    SDL_StartTextInput();
    videoStarted = true;
    return true;
}

SDL_Window* MainSdlWindow() { return mainSdlWindow; }
void SetMainSdlWindow(SDL_Window* window) { mainSdlWindow = window; }

bool WindowHasFocus()
{
    // An override wins over both the headless answer and the real window's flags.
    if (focusOverride >= 0) return focusOverride == 1;
    if (Headless()) return true;
    if (!mainSdlWindow) return false;
    return (SDL_GetWindowFlags(mainSdlWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

uint32_t FocusLossCount() { return focusLosses; }

void SetFocusOverride(int state)
{
    // A loss is counted only on a real change: once the override is 0, WindowHasFocus reports
    // false, so a repeated SetFocus(false) adds nothing.
    if (state == 0 && WindowHasFocus()) NoteFocusLost();
    focusOverride = state;
}

void NoteFocusLost()
{
    ++focusLosses;
    // Releasing relative mouse mode frees the pointer while the window is unfocused.
    if (videoStarted) SDL_SetRelativeMouseMode(SDL_FALSE);
}

void PumpEvents()
{
    // Script events and audio end notices are handled even before video starts; SDL is polled only
    // once it has.
    StartSession();
    ApplyDueScriptEvents();
    audio::DeliverEndNotices();
    if (!videoStarted) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event);
}

const std::string& CaptureDir()
{
    // Worked out once; the directory is created on the first call and any error is ignored. An
    // empty path means the variable was unset.
    static const std::string dir = [] {
        const char* value = std::getenv("VANTRO_CAPTURE");
        std::string path = value ? value : "";
        if (!path.empty()) {
            std::error_code error;
            std::filesystem::create_directories(path, error);
        }
        return path;
    }();
    return dir;
}

void Unsupported(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "unsupported platform use: %s (%s:%d)\n", what, file, line);
    // Never returns, so callers that hit an unsupported use stop here.
    std::abort();
}

} // namespace plat
