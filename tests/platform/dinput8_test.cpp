// DirectInput stand-in: key codes, device set-up, focus rules and mouse accumulation.
#include "platform/core/internal.h"
#include "platform/core/testing.h"
#include "platform/dinput8/dinput8.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DirectInputKeyTableTest, ScancodesGiveTheCodesProfilesStore)
{
    struct Case {
        SDL_Scancode scancode;
        int dik;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},       {SDL_SCANCODE_1, 2},          {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_BACKSPACE, 14},   {SDL_SCANCODE_Q, 16},         {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_LCTRL, 29},       {SDL_SCANCODE_A, 30},         {SDL_SCANCODE_D, 32},
        {SDL_SCANCODE_GRAVE, 41},       {SDL_SCANCODE_BACKSLASH, 43}, {SDL_SCANCODE_M, 50},
        {SDL_SCANCODE_RSHIFT, 54},      {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56},
        {SDL_SCANCODE_SPACE, 57},       {SDL_SCANCODE_CAPSLOCK, 58},  {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70}, {SDL_SCANCODE_KP_7, 71},
        {SDL_SCANCODE_KP_MINUS, 74},    {SDL_SCANCODE_KP_PLUS, 78},   {SDL_SCANCODE_KP_0, 82},
        {SDL_SCANCODE_KP_PERIOD, 83},   {SDL_SCANCODE_F11, 87},       {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_KP_ENTER, 156},   {SDL_SCANCODE_RCTRL, 157},    {SDL_SCANCODE_KP_DIVIDE, 181},
        {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_RALT, 184},    {SDL_SCANCODE_PAUSE, 197},
        {SDL_SCANCODE_HOME, 199},       {SDL_SCANCODE_UP, 200},       {SDL_SCANCODE_PAGEUP, 201},
        {SDL_SCANCODE_LEFT, 203},       {SDL_SCANCODE_RIGHT, 205},    {SDL_SCANCODE_END, 207},
        {SDL_SCANCODE_DOWN, 208},       {SDL_SCANCODE_PAGEDOWN, 209}, {SDL_SCANCODE_INSERT, 210},
        {SDL_SCANCODE_DELETE, 211},     {SDL_SCANCODE_LGUI, 219},     {SDL_SCANCODE_RGUI, 220},
        {SDL_SCANCODE_APPLICATION, 221}, {SDL_SCANCODE_UNKNOWN, 0},
    };
    // On failure the message carries the scancode.
    for (const Case& c : cases) EXPECT_EQ(plat::DikFromScancode(c.scancode), c.dik) << c.scancode;

    // Every code from 1 to 83 is a key with a name, so every one must be reachable.
    std::set<int> reached;
    // Every SDL scancode must give a code in 0..255. The set gathers every code produced,
    // including 0 for unmapped keys.
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int dik = plat::DikFromScancode(scancode);
        EXPECT_GE(dik, 0);
        EXPECT_LE(dik, 255);
        reached.insert(dik);
    }
    // Each code from 1 to 83 must be produced by at least one scancode.
    for (int dik = 1; dik <= 83; ++dik) EXPECT_TRUE(reached.count(dik)) << dik;
}

// Every message goes to DefWindowProcA. The window only serves as the target of the cooperative
// levels.
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

class DirectInputDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ResetAll runs at both the start and the end of each test, so keys, focus and faults from
        // one test do not reach the next.
        plat::testing::ResetAll();
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = "VANTRO";
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        // A 1024 x 768 popup window that both devices bind their cooperative level to.
        window_ = CreateWindowExA(0, "VANTRO", "Vantro", WS_POPUP, 0, 0, 1024, 768, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
    }

    void TearDown() override
    {
        // Devices are released before the DirectInput object that created them.
        if (keyboard_) keyboard_->Release();
        if (mouse_) mouse_->Release();
        if (input_) input_->Release();
        plat::testing::ResetAll();
    }

    // The set-up the input manager performs.
    void OpenDevices()
    {
        // Keyboard set-up order: data format, cooperative level, buffer size, then Acquire. The
        // mouse follows with format, level and Acquire. Each ASSERT stops the test at the first
        // refused step.
        ASSERT_EQ(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                     reinterpret_cast<void**>(&input_), nullptr),
                  DI_OK);
        ASSERT_EQ(input_->CreateDevice(GUID_SysKeyboard, &keyboard_, nullptr), DI_OK);
        ASSERT_EQ(keyboard_->SetDataFormat(&c_dfDIKeyboard), DI_OK);
        ASSERT_EQ(keyboard_->SetCooperativeLevel(window_, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND |
                                                              DISCL_NOWINKEY),
                  DI_OK);
        DIPROPDWORD buffer{};
        buffer.diph.dwSize = sizeof(DIPROPDWORD);
        buffer.diph.dwHeaderSize = sizeof(DIPROPHEADER);
        buffer.diph.dwHow = DIPH_DEVICE;
        buffer.dwData = 16;
        // The size is set through a DIPROPDWORD with DIPH_DEVICE and a 16-entry buffer, before the
        // keyboard is acquired.
        ASSERT_EQ(keyboard_->SetProperty(DIPROP_BUFFERSIZE, &buffer.diph), DI_OK);
        ASSERT_EQ(keyboard_->Acquire(), DI_OK);
        ASSERT_EQ(input_->CreateDevice(GUID_SysMouse, &mouse_, nullptr), DI_OK);
        ASSERT_EQ(mouse_->SetDataFormat(&c_dfDIMouse), DI_OK);
        ASSERT_EQ(mouse_->SetCooperativeLevel(window_, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
        ASSERT_EQ(mouse_->Acquire(), DI_OK);
    }

    HWND window_ = nullptr;
    LPDIRECTINPUT8A input_ = nullptr;
    LPDIRECTINPUTDEVICE8A keyboard_ = nullptr;
    LPDIRECTINPUTDEVICE8A mouse_ = nullptr;
};

TEST_F(DirectInputDeviceTest, KeyboardReadsHeldKeysWithBit80)
{
    OpenDevices();
    plat::testing::KeyDown(DIK_SPACE);
    plat::testing::KeyDown(DIK_F12);
    BYTE keys[256];
    ASSERT_EQ(keyboard_->GetDeviceState(sizeof keys, keys), DI_OK);
    // A held key reads 0x80 and any other key reads 0. Releasing Space clears it on the next read.
    EXPECT_EQ(keys[DIK_SPACE], 0x80);
    EXPECT_EQ(keys[DIK_F12], 0x80);
    EXPECT_EQ(keys[DIK_A], 0);
    plat::testing::KeyUp(DIK_SPACE);
    ASSERT_EQ(keyboard_->GetDeviceState(sizeof keys, keys), DI_OK);
    EXPECT_EQ(keys[DIK_SPACE], 0);
    // A 128-byte buffer is rejected, because the keyboard format needs all 256 bytes.
    EXPECT_EQ(keyboard_->GetDeviceState(128, keys), DIERR_INVALIDPARAM);
}

TEST_F(DirectInputDeviceTest, MouseMotionAccumulatesUntilRead)
{
    OpenDevices();
    plat::testing::MouseMove(3, 4);
    plat::testing::MouseMove(2, -1);
    plat::testing::MouseButton(1, true);
    DIMOUSESTATE state{};
    ASSERT_EQ(mouse_->GetDeviceState(sizeof state, &state), DI_OK);
    // Motion adds up between reads: 3 + 2 = 5 and 4 - 1 = 3. Button 1 fills rgbButtons[1].
    EXPECT_EQ(state.lX, 5);
    EXPECT_EQ(state.lY, 3);
    EXPECT_EQ(state.rgbButtons[0], 0);
    EXPECT_EQ(state.rgbButtons[1], 0x80);
    ASSERT_EQ(mouse_->GetDeviceState(sizeof state, &state), DI_OK);
    // The read consumed the motion, so the next read reports 0 on both axes.
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lY, 0);
}

TEST_F(DirectInputDeviceTest, ReadsFailWithoutFocusUntilAcquiredAgain)
{
    OpenDevices();
    plat::testing::KeyDown(DIK_W);
    BYTE keys[256];
    keys[DIK_W] = 0x11;
    // With focus lost, reads and Acquire fail on the keyboard, and reads fail on the mouse.
    plat::testing::SetFocus(false);
    EXPECT_TRUE(FAILED(keyboard_->GetDeviceState(sizeof keys, keys)));
    EXPECT_EQ(keys[DIK_W], 0x11); // the buffer is left alone
    EXPECT_TRUE(FAILED(keyboard_->Acquire()));
    DIMOUSESTATE state{};
    EXPECT_TRUE(FAILED(mouse_->GetDeviceState(sizeof state, &state)));

    // Focus back: the old acquisition is gone until the game acquires again.
    plat::testing::SetFocus(true);
    // The key held since before the focus loss reads 0x80 once the keyboard is acquired again.
    EXPECT_EQ(keyboard_->GetDeviceState(sizeof keys, keys), DIERR_NOTACQUIRED);
    ASSERT_EQ(keyboard_->Acquire(), DI_OK);
    ASSERT_EQ(keyboard_->GetDeviceState(sizeof keys, keys), DI_OK);
    EXPECT_EQ(keys[DIK_W], 0x80);
}

TEST_F(DirectInputDeviceTest, SetUpErrorsAndFaults)
{
    // result points at itself, so finding it null after the failed call shows the out pointer was
    // cleared. The call uses a null instance and version 0x0700.
    LPVOID result = &result;
    EXPECT_TRUE(FAILED(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &result, nullptr)));
    EXPECT_EQ(result, nullptr);

    plat::testing::FailDirectInput(plat::testing::InputFault::Create);
    // The Create fault makes this otherwise valid call fail.
    EXPECT_TRUE(FAILED(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &result, nullptr)));

    plat::testing::FailDirectInput(plat::testing::InputFault::Mouse);
    // Under the Mouse fault, DirectInput8Create and the keyboard still succeed. Only the mouse
    // device creation fails, and it leaves mouse_ null.
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                 reinterpret_cast<void**>(&input_), nullptr),
              DI_OK);
    EXPECT_EQ(input_->CreateDevice(GUID_SysKeyboard, &keyboard_, nullptr), DI_OK);
    EXPECT_TRUE(FAILED(input_->CreateDevice(GUID_SysMouse, &mouse_, nullptr)));
    EXPECT_EQ(mouse_, nullptr);

    // The mouse format is rejected for the keyboard, which then has no format at all. So Acquire
    // fails and reads report DIERR_NOTACQUIRED.
    EXPECT_EQ(keyboard_->SetDataFormat(&c_dfDIMouse), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard_->Acquire(), DIERR_INVALIDPARAM); // no data format yet
    BYTE keys[256];
    EXPECT_EQ(keyboard_->GetDeviceState(sizeof keys, keys), DIERR_NOTACQUIRED);
    // Asking for exclusive and non-exclusive together is invalid.
    EXPECT_EQ(keyboard_->SetCooperativeLevel(window_, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE |
                                                          DISCL_FOREGROUND),
              DIERR_INVALIDPARAM);
}

} // namespace
