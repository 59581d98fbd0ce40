// Window, message queue and message box rules of the Win32 stand-in.
#include "platform/core/core.h"
#include "platform/core/testing.h"
#include "platform/win32/win32.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Every message MainProcedure receives, in order. It is cleared in SetUp.
std::vector<UINT> dispatched;

// WM_CLOSE posts the quit message and returns 1, the value DispatchMessageA is expected to pass
// back. It does not destroy the window, and all other messages go to DefWindowProcA.
LRESULT CALLBACK MainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    dispatched.push_back(message);
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class Win32MessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The platform is reset before and after each test, so windows, classes and queued
        // messages of one test do not reach the next.
        plat::testing::ResetAll();
        dispatched.clear();
    }
    void TearDown() override { plat::testing::ResetAll(); }

    HWND CreateMain()
    {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_OWNDC | CS_DBLCLKS;
        windowClass.lpfnWndProc = MainProcedure;
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        // Registered in upper case. The test that looks up "vantro" relies on class names matching
        // without regard to case.
        windowClass.lpszClassName = "VANTRO";
        EXPECT_NE(RegisterClassExA(&windowClass), 0);
        // The 1024 by 768 size is the client rectangle checked later, until the back buffer size
        // is changed.
        HWND window = CreateWindowExA(0, "VANTRO", "Vantro", WS_POPUP, 0, 0, 1024, 768, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        return window;
    }

    // SDL_PushEvent returns 1 when the event is queued. An ASSERT failure here returns only from
    // Push, and the test goes on.
    static void Push(const SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1); }
};

TEST_F(Win32MessageTest, QuitPostedBeforeAnyWindowIsTheFirstMessage)
{
    // The exit code 7 must come back as wParam even though no window exists yet.
    PostQuitMessage(7);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Win32MessageTest, CloseGoesThroughTheWindowProcedureBeforeQuit)
{
    HWND window = CreateMain();
    SDL_Event quit{};
    quit.type = SDL_QUIT; // what SIGINT and the window manager deliver
    Push(quit);

    MSG message;
    // An SDL quit becomes WM_CLOSE for the main window, not WM_QUIT directly, so the window
    // procedure decides.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_CLOSE);
    EXPECT_EQ(message.hwnd, window);
    EXPECT_EQ(DispatchMessageA(&message), 1);
    EXPECT_EQ(dispatched, std::vector<UINT>{WM_CLOSE});

    // WM_QUIT appears only because MainProcedure posted it while handling WM_CLOSE.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(FindWindowA("vantro", nullptr), window); // closing does not destroy it
}

TEST_F(Win32MessageTest, KeysBecomeOneMessageAtATimeAndQuitWaitsForThem)
{
    CreateMain();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    Push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "a\xc3\xa9"); // "a" and e-acute
    Push(text);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 5;
    // Pushed without Push's check. The final empty peek shows that it yields no message.
    SDL_PushEvent(&motion);
    // Posted after the SDL events, yet expected last, so the key and text events already queued
    // come out first.
    PostQuitMessage(0);

    struct Expected {
        UINT message;
        WPARAM wParam;
    };
    // The key gives one WM_KEYDOWN. The text gives one WM_CHAR per character, with the two-byte
    // e-acute arriving as the single value 0xE9.
    const Expected expected[] = {{WM_KEYDOWN, 30}, {WM_CHAR, 'a'}, {WM_CHAR, 0xE9}, {WM_QUIT, 0}};
    for (const Expected& e : expected) {
        MSG message;
        ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.message, e.message);
        EXPECT_EQ(message.wParam, e.wParam);
    }
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)); // no motion message
}

TEST_F(Win32MessageTest, WindowLookupClientSizeAndCreationFailure)
{
    HWND window = CreateMain();
    // A null title matches any title, while a wrong title or an unknown class finds nothing.
    EXPECT_EQ(FindWindowA("VANTRO", nullptr), window);
    EXPECT_EQ(FindWindowA("VANTRO", "Other"), nullptr);
    EXPECT_EQ(FindWindowA("NOCLASS", nullptr), nullptr);
    RECT rect{};
    ASSERT_TRUE(GetClientRect(window, &rect));
    EXPECT_EQ(rect.right, 1024);
    EXPECT_EQ(rect.bottom, 768);
    // The client size follows the back buffer size, not the size the window was created with.
    plat::SetBackBufferSize(800, 600);
    ASSERT_TRUE(GetClientRect(window, &rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 800);
    EXPECT_EQ(rect.bottom, 600);
    EXPECT_NE(plat::MainSdlWindow(), nullptr);

    HDC dc = GetDC(window);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    // Destroying the main window clears the SDL window and removes it from lookup.
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(plat::MainSdlWindow(), nullptr);
    EXPECT_EQ(FindWindowA("VANTRO", nullptr), nullptr);

    // Only the next creation is made to fail. The creation after it fails because "NOCLASS" was
    // never registered.
    plat::testing::FailNextWindowCreation();
    EXPECT_EQ(CreateWindowExA(0, "VANTRO", "Vantro", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    EXPECT_EQ(CreateWindowExA(0, "NOCLASS", "x", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    // The second unregister fails because the class is already gone.
    EXPECT_TRUE(UnregisterClassA("VANTRO", nullptr));
    EXPECT_FALSE(UnregisterClassA("VANTRO", nullptr));
}

TEST_F(Win32MessageTest, HeadlessMessageBoxPrintsAndReturnsAtOnce)
{
    ::testing::internal::CaptureStderr();
    // With no display, MessageBoxA returns IDOK at once. It writes "caption: text" and a newline
    // to stderr and records the same line without the newline.
    EXPECT_EQ(MessageBoxA(nullptr, "Unable to read World.txt", "ControlLoop", MB_OK), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ControlLoop: Unable to read World.txt\n");
    EXPECT_EQ(plat::testing::MessageBoxes(),
              std::vector<std::string>{"ControlLoop: Unable to read World.txt"});
}

TEST(Win32CodePageTest, ConvertsWindows1252ToWideCharacters)
{
    WCHAR wide[8] = {};
    // With no buffer it returns the size needed including the NUL: 3 characters + 1 = 4.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a\x80\xe9", -1, nullptr, 0), 4);
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "a\x80\xe9", -1, wide, 8), 4);
    EXPECT_EQ(wide[0], L'a');
    // Byte 0x80 maps to U+20AC in Windows-1252, while 0xE9 keeps its value.
    EXPECT_EQ(wide[1], static_cast<WCHAR>(0x20AC));
    EXPECT_EQ(wide[2], static_cast<WCHAR>(0xE9));
    EXPECT_EQ(wide[3], 0);
    // Three characters and a NUL need 4 places, so a buffer of 3 gives 0.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 3), 0); // no room for the NUL
}

} // namespace
