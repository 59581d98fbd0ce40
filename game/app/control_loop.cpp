// CControlLoop: start-up in order, shut-down in reverse, the main loop's passes, the Escape
// rule for the overlay pages, and the waits of the splash screen.
#include "game/app/control_loop.h"

#include "game/app/ge_error.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/sound/sound_system.h"
#include "game/ui/text_menu.h"
#include "game/world/world.h"
#include "platform/crt/crt.h"

#include <cctype>
#include <memory>
#include <new>
#include <string>

HWND MainWindow = nullptr;

namespace {

CControlLoop* g_app = nullptr;
// True while the Escape action was held at the last frame; Escape acts on its release.
bool g_escapeLatch = false;

const char kClassName[] = "VANTRO";
const char kCaption[] = "ControlLoop";
constexpr int kEscapeAction = 5;
constexpr int kAnyKeyAction = 15;
// The world indexes the front end (7) and the arena (8) directly.
constexpr unsigned kFewestSectors = 9;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

} // namespace

uint16_t ParseSectorCount(FILE* file)
{
    std::string text;
    int c;
    while ((c = std::fgetc(file)) != EOF && text.size() < 64)
        text.push_back(static_cast<char>(c));
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    unsigned long value = 0;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + static_cast<unsigned long>(text[i] - '0');
        if (value > 0xFFFF)
            return 0;
        ++i;
        ++digits;
    }
    return digits ? static_cast<uint16_t>(value) : 0;
}

namespace {

// True once the quit message is waiting to be taken.
bool QuitIsPosted()
{
    MSG message;
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

} // namespace

CControlLoop* GetApp()
{
    if (!g_app) {
        bool success = true;
        CControlLoop* app = new (std::nothrow) CControlLoop(&success);
        if (!app)
            return nullptr;
        if (!success) {
            delete app;
            return nullptr;
        }
        // Published only now: nothing built by the constructor may reach the application.
        g_app = app;
    }
    return g_app;
}

CControlLoop* BuiltApp()
{
    return g_app;
}

CWorld* GameWorld()
{
    CControlLoop* app = GetApp();
    return app ? app->world : nullptr;
}

void DestroyApp()
{
    delete g_app;
    g_app = nullptr;
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

CControlLoop::CControlLoop(bool* success)
    : icon(nullptr), world(nullptr), graphics(nullptr), input(nullptr), sound(nullptr),
      window(nullptr)
{
    if (!CreateMainWindow()) {
        *success = false;
        return;
    }
    uint16_t sectorCount = 0;
    if (!ReadWorldFile(&sectorCount)) {
        Fail(success);
        return;
    }
    try {
        graphics = CGraphics::Instance();
    } catch (const CGEError& error) {
        MessageBoxA(window, error.message, kCaption, MB_OK);
        graphics = nullptr;
        Fail(success);
        return;
    }
    input = CInput::Instance();
    if (!input) {
        Fail(success);
        return;
    }
    sound = CSoundSystem::Instance();
    if (!sound) {
        Fail(success);
        return;
    }
    world = new (std::nothrow) CWorld(sectorCount);
    if (!world)
        Fail(success);
}

// Opens and reads the world file; false (after its message box) when it is missing or names
// too few sectors for the world to work.
bool CControlLoop::ReadWorldFile(uint16_t* sectorCount)
{
    std::unique_ptr<FILE, FileCloser> file(GameFileOpen("GameData\\World.txt", "r"));
    if (!file) {
        MessageBoxA(window, "Unable to read World.txt", kCaption, MB_OK);
        return false;
    }
    *sectorCount = ParseSectorCount(file.get());
    if (*sectorCount < kFewestSectors) {
        MessageBoxA(window, "World.txt must name at least 9 sectors", kCaption, MB_OK);
        return false;
    }
    return true;
}

// Undoes the steps done so far, latest first, and reports failure.
void CControlLoop::Fail(bool* success)
{
    ReleaseAll();
    *success = false;
}

// Releases whatever is held, in the shut-down order: world, sound, input, renderer, window.
void CControlLoop::ReleaseAll()
{
    if (world) {
        delete world;
        world = nullptr;
    }
    if (sound) {
        sound->Shutdown();
        sound = nullptr;
    }
    if (input) {
        CInput::Shutdown();
        input = nullptr;
    }
    if (graphics) {
        graphics->Shutdown();
        delete graphics;
        graphics = nullptr;
    }
    if (window)
        DestroyMainWindow();
}

CControlLoop::~CControlLoop()
{
    ReleaseAll();
    if (g_app == this)
        g_app = nullptr;
}

bool CControlLoop::CreateMainWindow()
{
    HINSTANCE module = GetModuleHandleA(nullptr);
    icon = static_cast<HICON>(LoadImageA(nullptr, "Art Assests\\GameIcon.ico", IMAGE_ICON, 64, 64,
                                         LR_LOADFROMFILE | LR_SHARED));
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_OWNDC | CS_DBLCLKS;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = nullptr;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = kClassName;
    windowClass.hIconSm = nullptr;
    RegisterClassExA(&windowClass);

    // The full-screen device takes the screen over whatever size the settings name.
    window = CreateWindowExA(0, kClassName, "Vantro", WS_POPUP, 0, 0, 1024, 768, nullptr,
                             nullptr, module, nullptr);
    if (!window) {
        UnregisterClassA(kClassName, nullptr);
        if (icon) {
            DestroyIcon(icon);
            icon = nullptr;
        }
        return false;
    }
    MainWindow = window;
    ShowWindow(window, SW_SHOW);
    return true;
}

void CControlLoop::DestroyMainWindow()
{
    MainWindow = nullptr;
    if (icon) {
        DestroyIcon(icon);
        icon = nullptr;
    }
    if (window) {
        ReleaseDC(window, GetDC(window));
        DestroyWindow(window);
        window = nullptr;
    }
    UnregisterClassA(kClassName, nullptr);
}

bool CControlLoop::RunPass()
{
    MSG message;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            Sleep(1);
            return false;
        }
        // Keys are read through DirectInput: their messages still leave room for a frame.
        if (message.message != WM_KEYDOWN && message.message != WM_CHAR) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
            Sleep(1);
            return true;
        }
    }
    // Once the program is ending (the world may already have failed to load), no frame
    // runs; the quit message is taken on a later pass.
    if (!QuitIsPosted())
        RunFrame();
    Sleep(1);
    return true;
}

void CControlLoop::RunFrame()
{
    input->Poll();
    world->Update();
    if (graphics->IsDeviceReady())
        graphics->RenderFrame();
    else
        graphics->HandleLostDevice();

    if (input->IsActionDown(kEscapeAction)) {
        g_escapeLatch = true;
    } else if (g_escapeLatch) {
        g_escapeLatch = false;
        OnEscapeReleased();
    }

    // The pause page reads 3 once leaving has been confirmed, while the confirm page is
    // the current one.
    if (world->currentPage != -1 && world->pages[PausePage]->state == 3)
        PostQuitMessage(0);
}

void CControlLoop::OnEscapeReleased()
{
    switch (world->currentPage) {
    case -1:
        world->pages[PausePage]->state = 1;
        world->currentPage = PausePage;
        break;
    case DeathPage:
    case RestorePointPage:
        world->pages[world->currentPage]->state = 2;
        break;
    case CreditsPage:
        world->pages[CreditsPage]->state = -1;
        break;
    default:
        ShowMenuPage(-1);
        break;
    }
}

bool WaitMustEnd()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The main loop still has to see it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return true;
        }
        if (message.message == WM_KEYDOWN || message.message == WM_CHAR)
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return false;
}

void WaitForKeyOrTimeout(int ms)
{
    if (ms <= 0)
        return;
    DWORD start = GetTickCount();
    CInput* input = CInput::Instance();
    // Without devices no key can cut the wait short: the time is waited out.
    const bool keys = input && input->initialized;
    // A closed window must not be kept waiting.
    if (WaitMustEnd() || (keys && input->CaptureBinding(kAnyKeyAction)))
        return;
    // Elapsed time in unsigned arithmetic stays right across the tick counter's wrap.
    while (GetTickCount() - start < static_cast<DWORD>(ms)) {
        if (WaitMustEnd() || (keys && input->CaptureBinding(kAnyKeyAction)))
            return;
        // Off the core between looks, as the main loop; the scripted clock still runs out.
        Sleep(1);
    }
}
